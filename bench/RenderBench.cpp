// The CPU cost of drawing a face: a face of 500 objects (icons, lines,
// particle systems and texts) stepped and planned each frame, as the GL
// backend gets it. The rasteriser is not part of it.
#include <benchmark/benchmark.h>

#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderPlan.h"
#include "platform/text/TextMesh.h"

namespace qt {
namespace {

// Handed from buildFace to the benchmark: the root, so that the whole face can be turned as one,
// and the number of objects hung under it for the report.
struct Face {
  SceneObject* root = nullptr;
  int objects = 0;
};

// The camera stays outside the face's root, so turning the root never moves the view. The count
// covers what hangs under the root: 1 background + 349 icons + 80 lines + 41 sparkles + 29 labels
// = 500.
Face buildFace(Scene& scene) {
  SceneObject* cam = scene.createObject("Camera");
  cam->transform().setLocalPosition({0, 0, -20});
  cam->addComponent<Camera>();

  Face face;
  face.root = scene.createObject("Face");
  Transform* parent = &face.root->transform();
  MeshPtr quad = Mesh::quad();
  MeshPtr disc = Mesh::disc(0.5f, 24);
  auto background = scene.createObject("background", parent)->addComponent<MeshRenderer>();
  background->mesh = quad;
  background->setSharedMaterial(MaterialLibrary::get("shikkiBlack"));
  background->transform().setLocalScale({9, 16, 1});
  face.objects = 1;
  // Icons: gold and silver shared, some with private copies of equal value.
  for (int i = 0; i < 349; ++i) {
    SceneObject* o = scene.createObject("icon", parent);
    // Nineteen icons to a row: the last, i = 348, lands in row 18, column 6. The grid spans x -4.2
    // to 3.9 and y -7.5 to 6.9, inside the 9 by 16 background.
    const int row = i / 19;
    // The camera looks from z -20, so a smaller z is nearer: icons, lines, labels and sparkles
    // each get a layer of their own in front of the background.
    o->transform().setLocalPosition(
        {static_cast<float>(i % 19) * 0.45f - 4.2f, static_cast<float>(row) * 0.8f - 7.5f, -0.01f});
    o->transform().setLocalScale({0.3f, 0.3f, 0.3f});
    auto* r = o->addComponent<MeshRenderer>();
    r->mesh = i % 2 ? disc : quad;
    r->setSharedMaterial(MaterialLibrary::get(i % 3 ? "goldSmall" : "silverSmall"));
    // Every tenth icon, 35 in all, gets its own material this way.
    if (i % 10 == 0) r->material()->setColor(Color{0.9f, 0.7f, 0.3f, 1});
    ++face.objects;
  }
  for (int i = 0; i < 80; ++i) {
    auto* line = scene.createObject("line", parent)->addComponent<LineRenderer>();
    // The points count from the line's own object, which hangs under the root, so the lines turn
    // with the face.
    line->useWorldSpace = false;
    for (int k = 0; k < 6; ++k)
      line->positions.push_back({static_cast<float>(k) * 0.6f - 1.5f, static_cast<float>(i) * 0.19f - 7.5f, -0.02f});
    line->setWidth(0.03f, 0.05f);
    ++face.objects;
  }
  for (int i = 0; i < 41; ++i) {
    SceneObject* o = scene.createObject("sparkles", parent);
    const int row = i / 7;
    o->transform().setLocalPosition({static_cast<float>(i % 7) - 3.0f, static_cast<float>(row) * 2.0f - 6.0f, -0.05f});
    auto* ps = o->addComponent<ParticleSystem>();
    // At 20 a second and about one second of life, each system holds some 20 particles once it is
    // steady.
    ps->rateOverTime = 20;
    ps->startLifetime = {0.8f, 1.2f};
    ps->startSpeed = {0.1f, 0.4f};
    ps->startSize = {0.05f, 0.12f};
    ps->driftStrength = 0.1f;
    ps->fadeOut = 0.5f;
    ++face.objects;
  }
  for (int i = 0; i < 29; ++i) {
    SceneObject* o = scene.createObject("label", parent);
    o->transform().setLocalPosition({0, static_cast<float>(i) * 0.5f - 7.0f, -0.03f});
    auto* t = o->addComponent<TextMesh>();
    t->fontSize = 0.3f;
    t->rectSize = {8, 1};
    // The first label exercises wrapping and a colour tag, the others short lines that mix Latin
    // letters with kana.
    t->text = i == 0 ? "A paragraph of a story page, long enough to wrap over several lines of the text rectangle, "
                       "with a <color=#AAAAAA>quoted remark</color> in the middle and more words after it."
                     : "Level " + std::to_string(i) + " · ひらがな";
    ++face.objects;
  }
  return face;
}

void setup() {
  LaunchOptions o;
  o.headless = true;
  o.width = 1080;
  o.height = 1920;
#ifdef QT_ASSETS_DIR
  o.assetsDir = QT_ASSETS_DIR;
#endif
  Application::setupForTests(o);
}

// A steady face: step the frame (particles move) and plan it.
void BM_FaceFrame(benchmark::State& state) {
  setup();
  Scene scene;
  const Face face = buildFace(scene);
  const bool turning = state.range(0) != 0;
  RenderPlanner planner;
  FramePlan plan;
  // 90 steps are 1.5 s, more than the longest particle life of 1.2 s.
  for (int i = 0; i < 90; ++i) scene.step(1.0f / 60);  // the sparkles reach their steady count
  float angle = 0;
  for (auto _ : state) {
    // Half a degree a frame, so a full turn takes 720 iterations.
    if (turning) face.root->transform().setLocalEulerAngles({0, angle += 0.5f, 0});
    scene.step(1.0f / 60);
    planner.build(scene, 1080, 1920, plan);
    benchmark::DoNotOptimize(plan.vertices.data());
  }
  state.counters["objects"] = face.objects;
  // The counters are read after the loop and describe the last plan built.
  state.counters["drawCalls"] = plan.drawCalls();
  state.counters["vertices"] = static_cast<double>(plan.vertices.size());
}
BENCHMARK(BM_FaceFrame)->Arg(0)->Arg(1)->ArgName("turning")->Unit(benchmark::kMicrosecond);

// Planning alone, without the frame step.
void BM_PlanFace(benchmark::State& state) {
  setup();
  Scene scene;
  buildFace(scene);
  RenderPlanner planner;
  FramePlan plan;
  // The scene is not stepped again after this, so each iteration plans the same state.
  for (int i = 0; i < 90; ++i) scene.step(1.0f / 60);
  for (auto _ : state) {
    planner.build(scene, 1080, 1920, plan);
    benchmark::DoNotOptimize(plan.vertices.data());
  }
}
BENCHMARK(BM_PlanFace)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qt
