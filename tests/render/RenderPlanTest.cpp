/*
 * Checks how a scene becomes camera passes, sorted items and draw calls, by reading the planned
 * data and not pixels. The fixture fills a scene and builds it into one frame plan, whose passes,
 * vertices and counters the tests then inspect. Sorting and layer ranks are tested on their own,
 * without a scene. The material tests cover what batching leans on: equal values count as equal
 * content, and a renderer's private copy leaves the shared material alone.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/RenderPlan.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

class RenderPlanTest : public ::testing::Test {
 protected:
  // This body runs after the member initialisers below, so the scene already exists and the
  // nullptr given to camera does not overwrite what is set here. From z -10 the camera faces the
  // quads near z 0, and a larger z is farther away.
  RenderPlanTest() {
    SceneObject* cam = scene.createObject("Camera");
    cam->transform().setLocalPosition({0, 0, -10});
    camera = cam->addComponent<Camera>();
  }
  MeshRenderer* quad(const std::string& name, const MaterialPtr& material, const Vector3& at,
                     const std::string& layer = "Default") {
    SceneObject* o = scene.createObject(name);
    o->setLayer(layer);
    o->transform().setLocalPosition(at);
    auto* r = o->addComponent<MeshRenderer>();
    r->mesh = sharedQuad;
    r->setSharedMaterial(material);
    return r;
  }
  // The reference points into the fixture's frame, which the next build refills, so read it before
  // planning again. Pass 0 is the fixture's camera only while no other camera sorts ahead of it; a
  // test with several cameras calls the planner itself.
  const CameraPass& plan() {
    planner.build(scene, 100, 100, frame);
    return frame.passes.at(0);
  }

  // Declared before the scene, so it is set up first and outlives everything in it.
  test::TestEnvironment env{"renderplan", 100, 100};
  Scene scene;
  Camera* camera = nullptr;
  MeshPtr sharedQuad = Mesh::quad();
  RenderPlanner planner;
  FramePlan frame;
};

// The order items are drawn in, as names.
std::vector<std::string> order(std::vector<RenderItem> items, const std::vector<std::string>& names) {
  // The items came by value, so the caller's list keeps its order. Each item's sequence doubles as
  // its index into names, and the two lists must be numbered alike.
  sortRenderItems(items);
  std::vector<std::string> out;
  for (const RenderItem& i : items) out.push_back(names[i.sequence]);
  return out;
}

TEST(RenderItemSort, OpaqueFirstThenSkyThenTransparentByQueueLayerOrderAndFarToNear) {
  const MaterialPtr opaque = Material::create("Unlit/Color");
  const MaterialPtr sky = Material::create("Quarterturn/Sky");
  const MaterialPtr glass = Material::create("Unlit/Transparent Color");
  const MaterialPtr late = Material::create("Unlit/Transparent Color");
  late->setRenderQueue(3100);
  auto item = [](const MaterialPtr& m, int layer, int order, int64_t depth, uint32_t seq) {
    RenderItem i;
    i.material = m.get();
    i.queue = m->renderQueue();
    i.layer = layer;
    i.order = order;
    // A larger depth is farther: the glass at 50 is drawn before the glass at 10.
    i.depth = depth;
    i.sequence = seq;
    return i;
  };
  const int lower = renderLayerOrder("lower"), middle = renderLayerOrder("middle"), def = renderLayerOrder("Default");
  const std::vector<std::string> names = {"glassNear",   "glassFar",   "opaqueNear", "late", "lowerGlass",
                                          "middleGlass", "glassOnTop", "opaqueFar",  "sky"};
  // Each item tempts a wrong rule. The sky has the lower layer but still follows the opaque quad
  // in Default, so queue outranks layer. glassOnTop is farthest of the Default glass at 99, yet
  // its order 2 puts it after both others, and late's queue of 3100 puts it behind even that.
  const std::vector<RenderItem> items = {
      item(glass, def, 0, 10, 0), item(glass, def, 0, 50, 1),    item(opaque, def, 0, 5, 2),
      item(late, def, 0, 99, 3),  item(glass, lower, 0, 1, 4),   item(glass, middle, 0, 1, 5),
      item(glass, def, 2, 99, 6), item(opaque, lower, 0, 80, 7), item(sky, lower, 0, 900, 8),
  };
  // The sky after every opaque surface (the depth test then skips what they cover), under every blended one.
  EXPECT_EQ(order(items, names),
            (std::vector<std::string>{"opaqueFar", "opaqueNear", "sky", "lowerGlass", "middleGlass", "glassFar",
                                      "glassNear", "glassOnTop", "late"}));
}

TEST(RenderLayers, LowerAndMiddleDrawBeneathDefault) {
  EXPECT_LT(renderLayerOrder("lower"), renderLayerOrder("middle"));
  EXPECT_LT(renderLayerOrder("middle"), renderLayerOrder("Default"));
  EXPECT_LT(renderLayerOrder("Default"), renderLayerOrder("UI"));
}

TEST_F(RenderPlanTest, AFaceOfHundredsOfSmallObjectsNeedsADrawCallPerMaterial) {
  const MaterialPtr gold = MaterialLibrary::get("goldSmall");
  const MaterialPtr silver = MaterialLibrary::get("silverSmall");
  for (int i = 0; i < 300; ++i) {
    const int row = i / 20;
    // Every third icon is silver, which makes 100 silver and 200 gold, mixed in creation order.
    // Drawing them in that order would switch material again and again, so few calls come out only
    // if equal materials are gathered.
    quad("icon", i % 3 == 0 ? silver : gold,
         {static_cast<float>(i % 20) * 0.4f - 4, static_cast<float>(row) * 0.5f - 4, 0});
  }
  // Private copies that say the same thing batch with each other.
  for (int i = 0; i < 50; ++i) {
    MeshRenderer* r = quad("dot", Material::create("Unlit/Color"), {0, 0, 0});
    r->material()->setColor(Color{0.2f, 0.4f, 0.6f, 1});
  }
  const CameraPass& pass = plan();
  EXPECT_EQ(frame.renderers, 350);
  // One call each for gold, silver and the 50 dots.
  EXPECT_EQ(pass.calls.size(), 3u);
  int objects = 0;
  for (const DrawCall& c : pass.calls) objects += c.objects;
  EXPECT_EQ(objects, 350);
  // Batched quads are written out in full, 4 vertices and 6 indices each: 1400 and 2100 in all.
  EXPECT_EQ(frame.vertices.size(), 350u * 4u);
  EXPECT_EQ(frame.indices.size(), 350u * 6u);
}

TEST_F(RenderPlanTest, BatchedVerticesArePlacedInTheWorld) {
  MeshRenderer* r = quad("q", MaterialLibrary::get("unlit"), {3, 2, 1});
  r->transform().setLocalScale({2, 2, 2});
  plan();
  ASSERT_EQ(frame.vertices.size(), 4u);
  const RenderVertex& v = frame.vertices[0];  // the quad's (-0.5, -0.5) corner
  // Scale first, then position: -0.5 * 2 + 3 = 2 in x, -0.5 * 2 + 2 = 1 in y, and 0 * 2 + 1 = 1 in
  // z.
  EXPECT_FLOAT_EQ(v.position[0], 2.0f);
  EXPECT_FLOAT_EQ(v.position[1], 1.0f);
  EXPECT_FLOAT_EQ(v.position[2], 1.0f);
  EXPECT_FLOAT_EQ(v.local[0], -0.5f);  // patterns and clipping see the mesh's own space
  // The normal faces the camera and keeps length 1 despite the scale of 2.
  EXPECT_FLOAT_EQ(v.normal[2], -1.0f);
}

TEST_F(RenderPlanTest, DifferentValuesLargeMeshesAndInterleavedDepthsSplitBatches) {
  MeshRenderer* a = quad("a", Material::create("Unlit/Color"), {0, 0, 0});
  MeshRenderer* b = quad("b", Material::create("Unlit/Color"), {1, 0, 0});
  a->material()->setColor(Color::red());
  b->material()->setColor(Color::white());
  MeshRenderer* big = quad("big", MaterialLibrary::get("unlit"), {0, 0, 0});
  // Too large to be copied into the batch, the disc is drawn from its own mesh. Its 400 triangles
  // give the 1200 indices expected below.
  big->mesh = Mesh::disc(1, 400);
  const CameraPass& pass = plan();
  ASSERT_EQ(pass.calls.size(), 3u);
  int own = 0;
  // A call's mesh is set only when it draws an object's own mesh; the two quads' calls leave it
  // null.
  for (const DrawCall& c : pass.calls)
    if (c.mesh) {
      ++own;
      EXPECT_EQ(c.mesh, big->mesh.get());
      EXPECT_EQ(c.indexCount, 1200u);
    }
  EXPECT_EQ(own, 1);
}

TEST_F(RenderPlanTest, OnlyEnabledRenderersOnActiveObjectsInTheCameraMaskAreDrawn) {
  const MaterialPtr m = MaterialLibrary::get("unlit");
  quad("shown", m, {0, 0, 0});
  quad("hidden", m, {0, 0, 0})->gameObject().setActive(false);
  quad("disabled", m, {0, 0, 0})->setEnabled(false);
  quad("lower", m, {0, 0, 0}, "lower");
  SceneObject* parent = scene.createObject("parent");
  MeshRenderer* child = quad("child", m, {0, 0, 0});
  // The child stays active itself and is left out only because its parent is not.
  child->transform().setParent(&parent->transform());
  parent->setActive(false);
  plan();
  // "shown" and "lower" remain, since the camera's mask lets both layers through until it is
  // narrowed.
  EXPECT_EQ(frame.renderers, 2);
  camera->cullingMask = {"lower"};
  plan();
  EXPECT_EQ(frame.renderers, 1);
}

TEST_F(RenderPlanTest, CamerasDrawInDepthOrderWithRenderTexturesFirst) {
  quad("q", MaterialLibrary::get("unlit"), {0, 0, 0});
  // The first camera made gets the higher depth of the two that draw to the screen, so creation
  // order cannot pass for depth order. The mirror, at 9, must still come first because the others
  // may show its texture.
  camera->depth = 5;
  SceneObject* second = scene.createObject("Overlay camera");
  auto* overlay = second->addComponent<Camera>();
  overlay->depth = 1;
  overlay->clearFlags = CameraClearFlags::Depth;
  SceneObject* third = scene.createObject("Mirror camera");
  auto* mirror = third->addComponent<Camera>();
  mirror->depth = 9;
  mirror->targetTexture = RenderTexture::create(32, 16);
  planner.build(scene, 100, 100, frame);
  ASSERT_EQ(frame.passes.size(), 3u);
  EXPECT_EQ(frame.passes[0].camera, mirror);
  EXPECT_EQ(frame.passes[0].width, 32);
  EXPECT_EQ(frame.passes[1].camera, overlay);
  EXPECT_EQ(frame.passes[2].camera, camera);
  EXPECT_EQ(frame.passes[2].width, 100);
}

TEST_F(RenderPlanTest, ALineIsDrawnWithItsDefaultMaterial) {
  auto* line = scene.createObject("line")->addComponent<LineRenderer>();
  line->positions = {{-1, 0, 0}, {1, 0, 0}};
  const CameraPass& pass = plan();
  ASSERT_EQ(pass.calls.size(), 1u);
  EXPECT_TRUE(pass.calls[0].material->isTransparent());
  // Two points make one segment, a strip of 4 vertices.
  EXPECT_EQ(frame.vertices.size(), 4u);
}

TEST(MaterialValues, DefaultsInstancesAndSharedContent) {
  Material m("Quarterturn/Text");
  // Nothing has been set yet, so these values come from the shader's defaults.
  EXPECT_FLOAT_EQ(m.getFloat("_MaskWipeControl"), 0.0f);
  EXPECT_FLOAT_EQ(m.getVector("_ClipRect").z, 32767.0f);
  m.setFloat("_MaskWipeControl", 1);
  m.setTextureOffset("_MainTex", {0.25f, 0.5f});
  EXPECT_FLOAT_EQ(m.getFloat("_MaskWipeControl"), 1.0f);
  EXPECT_EQ(m.getTextureScale("_MainTex"), Vector2(1, 1));
  EXPECT_EQ(m.getTextureOffset("_MainTex"), Vector2(0.25f, 0.5f));
  EXPECT_TRUE(m.isTransparent());

  MaterialPtr copy = m.clone();
  EXPECT_TRUE(copy->sameContent(m));
  copy->setFloat("_MaskWipeControl", 0.5f);
  EXPECT_FALSE(copy->sameContent(m));
  // The same values set in another order are the same material.
  Material a("Unlit/Color"), b("Unlit/Color");
  a.setColor(Color::red());
  a.setFloat("_Extra", 2);
  b.setFloat("_Extra", 2);
  b.setColor(Color::red());
  // The hash must not depend on the order of setting, or materials with the same content could be
  // told apart by it.
  EXPECT_EQ(a.contentHash(), b.contentHash());
  EXPECT_TRUE(a.sameContent(b));

  // The capture has to exist before the material does, as the message is logged during
  // construction.
  LogCapture log;
  Material unknown("No/Such Shader");
  EXPECT_EQ(unknown.shader(), Shader::error());
  EXPECT_TRUE(log.contains("[Shader]"));
}

TEST_F(RenderPlanTest, RendererMaterialIsAPrivateCopyOfTheSharedOne) {
  const MaterialPtr shared = MaterialLibrary::get("goldBig");
  MeshRenderer* a = quad("a", shared, {0, 0, 0});
  MeshRenderer* b = quad("b", shared, {0, 0, 0});
  // Asking for material() swaps a's shared material for a copy, so the colour reaches neither b
  // nor the library's entry.
  a->material()->setColor(Color::red());
  EXPECT_EQ(b->sharedMaterial(), shared);
  EXPECT_NE(a->sharedMaterial(), shared);
  EXPECT_NE(shared->color(), Color::red());
  EXPECT_EQ(a->material(), a->material());  // copied once
  EXPECT_EQ(MaterialLibrary::get("goldBig"), shared);
}

}  // namespace
}  // namespace qt
