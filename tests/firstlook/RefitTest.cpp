// A window resized (or a tablet turned) refits the box at once, not only
// with the next turn: the face in front is built again for the new width, a
// puzzle in play with its moves (tests/puzzle_framework/ResizeInPlayTest.cpp).
#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "core/BoxEvents.h"
#include "core/FaceSize.h"
#include "platform/Json.h"
#include "tests/support/GameHarness.h"

namespace qt {
namespace {

using test::GameHarness;

// Starts from the current launch options so that only the size changes. Nothing is rebuilt here as
// far as the tests rely on it: they step frames afterwards and then look at the box.
void resizeScreen(int width, int height) {
  LaunchOptions o = Application::options();
  o.width = width;
  o.height = height;
  Application::setupForTests(o);
}

TEST(Refit, AResizedScreenRefitsTheMapInFrontAtOnce) {
  GameHarness g("refit-world", 1536, 2048);
  g.settle();
  // Universe, world and element are set before the face is created, so the map comes up on world
  // 0.
  SaveData::runtime.setSaveCache({0, 0, 0});
  g.box().createFace(Direction::up, FaceSelector::FaceType::World);
  g.settle();
  ASSERT_EQ(g.face(), FaceSelector::FaceType::World);
  // Kept only to compare addresses after the resize; don't read through it once the face has been
  // rebuilt.
  const SceneObject* before = g.box().newFace();
  ASSERT_FLOAT_EQ(FaceSize::Instance().boxWidth(), 12.0f);

  // The view is 16 units high, so the width is 1080 / 2400 * 16 = 7.2, down from 1536 / 2048 * 16
  // = 12.
  resizeScreen(1080, 2400);  // 9:20, a face 7.2 wide
  g.step(3);
  EXPECT_NEAR(FaceSize::Instance().boxWidth(), 7.2f, 1e-4f) << "the box follows without a turn";
  EXPECT_FALSE(BoxEvents::Instance().faceChanging());
  EXPECT_NE(g.box().newFace(), before) << "the face in front was built again";
  EXPECT_EQ(g.face(), FaceSelector::FaceType::World);
  // The front face stands half a box width towards the camera: 7.2 / 2 = 3.6.
  EXPECT_NEAR(g.box().newFace()->transform().position().z, -3.6f, 1e-4f);
  const Json state = test::gameState();
  ASSERT_TRUE(state.contains("face"));
  // Without this an empty icon list would let the loop below pass unchecked.
  ASSERT_FALSE(state["face"]["icons"].empty());
  for (const Json& icon : state["face"]["icons"])
    EXPECT_LE(std::abs(icon["position"][0].get<float>()), 3.6f) << "an icon beyond the narrower face";
  for (const Json& text : state["texts"]) {
    EXPECT_GE(text["min"][0].get<float>(), -3.6f) << text["key"];
    EXPECT_LE(text["max"][0].get<float>(), 3.6f) << text["key"];
  }

  // A turn afterwards works as ever.
  g.box().createFace(Direction::right, FaceSelector::FaceType::Overview);
  g.settle();
  EXPECT_EQ(g.face(), FaceSelector::FaceType::Overview);
}

TEST(Refit, APuzzleInPlayIsBuiltAgainForTheNewWidthAndKeepsItsMoves) {
  // This case widens instead: 1080 / 1920 * 16 = 9 units grow to 12.
  GameHarness g("refit-puzzle", 1080, 1920);
  g.settle();
  SaveData::runtime.setSaveCache({0, 0, 1});
  g.box().createFace(Direction::down, FaceSelector::FaceType::Puzzle);
  g.settle();
  const SceneObject* before = g.box().newFace();
  resizeScreen(1536, 2048);
  g.step(3);
  EXPECT_FLOAT_EQ(FaceSize::Instance().boxWidth(), 12.0f);
  EXPECT_NE(g.box().newFace(), before) << "built again for the wider face";
  EXPECT_EQ(g.face(), FaceSelector::FaceType::Puzzle);
  // Nothing was drawn before the resize, so the rebuilt puzzle must not come back with moves of
  // its own.
  EXPECT_TRUE(test::gameState()["face"]["moves"].empty()) << "no move was made";
  EXPECT_FALSE(BoxEvents::Instance().faceChanging());
}

}  // namespace
}  // namespace qt
