/*
 * Checks how the box looks: the material, tint and texture scale of its faces, the glow of its
 * edges during a turn, and the steady motion of its decorations. The face tests put made-up worlds
 * into Main, pick the current place through SaveData, create a face and inspect the first
 * MeshRenderer under the new side. The motion tests advance a scene by a fixed number of frames
 * and compare angles, offsets and counts with speed times time. Sizes are derived from FaceSize
 * where they depend on the screen, so it must be read after the harness has set the screen up.
 */
#include <gtest/gtest.h>

#include "box/BoxVisuals.h"
#include "box/Decorations.h"
#include "box/EdgeController.h"
#include "core/FaceSize.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Renderer.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestGame.h"

namespace qt {
namespace {

using namespace test;
using FaceType = FaceSelector::FaceType;

TEST(BoxVisuals, FacesWearTheirWorldsMaterial) {
  GameHarness g("materials");
  WorldSpec red = chain(2);
  red.type = WorldEditor::WorldType::Red;
  // The first element is a story page, so a Narrative face created at the start of the save has an
  // element of its own kind.
  red.narrative = {true, false};
  Main::Instance().universes = {Universe{{makeWorld(g.scene, red)}, nullptr}};
  SaveData::runtime.settings.swipeTutorialDone = true;
  g.settle();
  const float w = FaceSize::Instance().boxWidth();
  // The texture repeats by size, not per face: paper each 5 units, lacquer each 10. On the 16-unit
  // height that is 3.2 and 1.6 repeats; a face 9 wide would get 1.8 and 0.9 across.
  const struct {
    FaceType face;
    const char* material;
    Vector2 scale;
  } cases[] = {{FaceType::Narrative, "paperRed", {w / 5, 3.2f}}, {FaceType::World, "shikkiRed", {w / 10, 1.6f}}};
  for (const auto& c : cases) {
    g.box().createFace(Direction::down, c.face);
    MeshRenderer* background = g.box().newBoxSide()->getComponentInChildren<MeshRenderer>(true);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->material()->shader(), MaterialLibrary::get(c.material)->shader()) << c.material;
    EXPECT_NEAR(background->material()->mainTextureScale().x, c.scale.x, 1e-4f);
    EXPECT_NEAR(background->material()->mainTextureScale().y, c.scale.y, 1e-4f);
    EXPECT_EQ(background->transform().localScale(), Vector3(w, 16, 1)) << "the background covers the face";
    // The new face is allowed to finish before the next one is created in the same direction.
    g.settle();
  }
}

// A world's own colours tint its map, its puzzles and (as paper) its story
// pages; a puzzle of another kind in the same world, or a world without
// colours, wears the kind's own lacquer.
TEST(BoxVisuals, FacesWearTheirWorldsOwnColours) {
  GameHarness g("palette");
  WorldSpec spec = chain(3);
  spec.narrative = {false, true, false};
  WorldEditor* coloured = makeWorld(g.scene, spec);
  WorldEditor* plain = makeWorld(g.scene, chain(1), "Plain");
  plain->worldType = WorldEditor::WorldType::Red;
  // The last value scales the lacquer's pattern: 2 halves the repeats, so a face 9 wide gets 0.45
  // across instead of 0.9. Paper keeps w / 5 whatever the value.
  const WorldPalette palette{{0.1f, 0.2f, 0.4f}, {0.02f, 0.04f, 0.08f}, {0.8f, 0.85f, 0.9f}, 2.0f};
  coloured->palette = palette;
  // An element's kind follows its definition's path, so this puzzle wears green lacquer and
  // ignores the palette of the world it stands in.
  coloured->elements[2].definition = "Levels/Green/elsewhere";  // a sky's mix of kinds
  Main::Instance().universes = {Universe{{coloured, plain}, nullptr}};
  SaveData::runtime.settings.swipeTutorialDone = true;
  g.settle();
  const float w = FaceSize::Instance().boxWidth();
  const struct {
    const char* name;
    int world, element;
    FaceType face;
    const char* material;
    Color colour;
    float textureScaleX;
  } cases[] = {
      {"map", 0, 0, FaceType::World, "shikkiBlack", palette.lacquer, w / 10 / palette.pattern},
      {"puzzle", 0, 0, FaceType::Puzzle, "shikkiBlack", palette.lacquer, w / 10 / palette.pattern},
      {"story", 0, 1, FaceType::Narrative, "paperBlack", palette.paper, w / 5},
      {"otherKind", 0, 2, FaceType::Puzzle, "shikkiGreen", MaterialLibrary::get("shikkiGreen")->getColor("_Color"),
       w / 10},
      {"uncoloured", 1, 0, FaceType::World, "shikkiRed", MaterialLibrary::get("shikkiRed")->getColor("_Color"), w / 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // createFace is told just a direction and a face type; which world and element it dresses
    // comes from this cache, so the cache is set first.
    SaveData::runtime.setSaveCache({0, c.world, c.element});
    g.box().createFace(Direction::down, c.face);
    MeshRenderer* background = g.box().newBoxSide()->getComponentInChildren<MeshRenderer>(true);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->material()->shader(), MaterialLibrary::get(c.material)->shader());
    EXPECT_EQ(background->material()->getColor("_Color"), c.colour);
    // The deep colour belongs to the world's own lacquer, so paper and the faces in a kind's own
    // colours are left out.
    if (c.face != FaceType::Narrative && c.colour == palette.lacquer) {
      EXPECT_EQ(background->material()->getColor("_DeepColor"), palette.deep);
    }
    EXPECT_NEAR(background->material()->mainTextureScale().x, c.textureScaleX, 1e-4f);
    g.settle();
  }
}

TEST(BoxVisuals, EdgesFollowTheFaceWidthAndGlowMidTurn) {
  // A 3:4 screen gives a face 12 wide at height 16, so the left edge sits at half of that, -6,
  // both sideways and towards the viewer.
  GameHarness g("edges", 1536, 2048);
  g.settle();
  auto* edges = g.scene.findFirst<EdgeController>();
  ASSERT_NE(edges, nullptr);
  EXPECT_EQ(edges->edgeLeft->transform().localPosition(), Vector3(-6, 0, -6));
  EXPECT_EQ(edges->edgeUp->transform().localScale(), Vector3(0.2f, 12, 1));

  // The glow is a triangle over the middle half of the turn: zero up to 0.25, one at 0.5, zero
  // again from 0.75. At 0.375 it is half-way up the slope, so 0.5.
  const std::pair<float, float> glow[] = {{0, 0}, {0.25f, 0}, {0.375f, 0.5f}, {0.5f, 1}, {0.75f, 0}, {1, 0}};
  for (const auto& [lerp, expected] : glow) EXPECT_NEAR(EdgeController::glowAt(lerp), expected, 1e-5f) << lerp;

  SaveData::runtime.settings.swipeTutorialDone = true;
  g.key("Right");
  for (int i = 0; i < 24; ++i) g.step();  // about half-way
  // A lower bound is enough here, since the frame count is just near the middle; the opposite
  // edge, in contrast, must be exactly dark.
  const float tint = edges->edgeRight->material()->getColor("_TintColor").a;
  EXPECT_GT(tint, 0.08f) << "the seam of a right turn glows";
  EXPECT_FLOAT_EQ(edges->edgeLeft->material()->getColor("_TintColor").a, 0.0f);
  // Once the turn is over the glow has to be gone, or a lit seam would stay on a resting box.
  g.settle();
  EXPECT_FLOAT_EQ(edges->edgeRight->material()->getColor("_TintColor").a, 0.0f);
}

TEST(BoxVisuals, RotatorTurnsSevenDegreesASecond) {
  for (const auto& [mode, perSecond] :
       {std::pair{GameMode::Release, 7.8f}, std::pair{GameMode::StorePreviews, 15.6f}}) {
    TestGame game("rotator", {chain(1)}, mode);
    // With the gyroscope off, the steady turn is the one motion left to measure.
    SaveData::runtime.settings.gyroscopeEnabled = false;
    auto* rotator = game.scene.createObject("rotator")->addComponent<BoxRotator>();
    stepFrames(game.scene, 60);
    // The angle runs downward from 360, so after 60 frames, one second, y = 352.2 means 7.8
    // degrees turned. Store previews turn twice as fast.
    const float turned = 360.0f - rotator->transform().localEulerAngles().y;
    EXPECT_NEAR(turned, perSecond, 0.05f);
  }
}

TEST(Decorations, SkyScrollAndDots) {
  // No game is started here: these components need just an environment and a scene to be stepped.
  TestEnvironment env("decorations");
  Scene scene;
  SceneObject* o = scene.createObject("decor");
  auto* sky = o->addComponent<MoveSkybox>();
  sky->skyMaterial = Material::create("Unlit/Color");
  o->addComponent<MeshRenderer>()->mesh = Mesh::quad();
  auto* scroll = o->addComponent<TextureOffsetAnimator>();
  // The offset is added per frame, not per second, so 240 frames come to 2.4.
  scroll->offsetSpeed = {0.01f, 0};
  auto* loading = o->addComponent<LoadingVisuals>();
  for (int i = 0; i < 3; ++i) loading->dots.push_back(scene.createObject("dot", &o->transform()));

  std::vector<int> shown;
  for (int second = 0; second < 4; ++second) {
    // One second at a time, because the dots change once a second: one more appears each time, and
    // after the third all go dark together.
    stepFrames(scene, 60);
    int active = 0;
    for (SceneObject* d : loading->dots) active += d->activeSelf();
    shown.push_back(active);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 0}));
  EXPECT_NEAR(scroll->currentOffset.x, 240 * 0.01f, 1e-3f) << "0.6 a second at 60 frames per second";
  // The sky turns 50 degrees a second, which makes 200 after these four seconds.
  EXPECT_NEAR(sky->curRot, 240 * 50.0f / 60.0f, 1e-2f);
  stepFrames(scene, 432 - 240);  // 7.2 s in all: a full turn
  // A full turn may end just short of 360 or just past 0; taking the shorter way round makes
  // 359.98 count as 0.02.
  EXPECT_LT(std::min(sky->curRot, 360.0f - sky->curRot), 0.05f);
  EXPECT_NEAR(sky->skyMaterial->getFloat("_Rotation"), sky->curRot, 1e-5f);
}

}  // namespace
}  // namespace qt
