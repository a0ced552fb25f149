/*
 * Checks where the world and overview faces place their icons and buttons, using the positions in
 * the written game state instead of pixels. Each test starts a game, picks the face type, lets the
 * game settle and only then reads the state. The layout tests repeat this for each screen shape,
 * because the allowed width follows the box. The last test damages a world in memory and expects
 * the face to be drawn all the same.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/GameScene.h"
#include "box/BoxController.h"
#include "core/FaceSize.h"
#include "faces/world/WorldFace.h"
#include "platform/Json.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScreenShapes.h"

namespace qt {
namespace {

using test::SCREEN_SHAPES;
using test::ScreenShape;

// Returns a snapshot: after another createFace and settle it has to be called again.
Json faceState() {
  Json state;
  writeGameState(state);
  return state["face"];
}

// Every shipped world's map, at every supported screen shape: icons inside the
// face, clear of the name above and the hint texts below, and apart.
TEST(WorldFaceLayout, EveryShippedMapFitsEveryScreen) {
  for (const ScreenShape& size : SCREEN_SHAPES) {
    test::GameHarness h("layout", size.width, size.height);
    SaveData::runtime.settings.swipeTutorialDone = true;
    BoxController::Instance().setStartFaceType(FaceSelector::FaceType::World);
    const int worlds = static_cast<int>(Main::Instance().universes[0].worlds.size());
    for (int w = 0; w < worlds; ++w) {
      // The middle number picks the world, and it must be set before createFace builds the face
      // from it.
      SaveData::runtime.setSaveCache({0, w, 0});
      BoxController::Instance().createFace(Direction::down, FaceSelector::FaceType::World);
      h.settle();
      const Json face = faceState();
      ASSERT_EQ(face["kind"], "world");
      const float halfWidth = FaceSize::Instance().boxWidth() / 2;
      const Json& icons = face["icons"];
      EXPECT_EQ(icons.size(),
                static_cast<size_t>(Main::Instance().universes[0].worlds[static_cast<size_t>(w)]->elementCount()));
      for (size_t i = 0; i < icons.size(); ++i) {
        const float x = icons[i]["position"][0], y = icons[i]["position"][1];
        const std::string where = std::string(size.name) + " world " + std::to_string(w) + " icon " + std::to_string(i);
        // On a box 9 units wide an icon's centre may lie at most 4.5 - 0.5 = 4 units from the
        // middle.
        EXPECT_LE(std::fabs(x), halfWidth - 0.5f) << where;
        EXPECT_LE(std::fabs(y), 5.2f) << where << ": between the name and the hint texts";
        // Looking only at earlier icons tests each pair once and never an icon against itself.
        for (size_t j = 0; j < i; ++j) {
          const float dx = x - icons[j]["position"][0].get<float>(), dy = y - icons[j]["position"][1].get<float>();
          // Centres 0.4 and 0.5 apart pass at about 0.64; 0.4 and 0.4 fail at about 0.57.
          EXPECT_GT(std::sqrt(dx * dx + dy * dy), 0.6f) << where << " and " << j << " overlap";
        }
      }
    }
  }
}

TEST(WorldFaceLayout, OverviewButtonsSitInsideTheFace) {
  for (const ScreenShape& size : SCREEN_SHAPES) {
    test::GameHarness h("overview-layout", size.width, size.height);
    SaveData::runtime.settings.swipeTutorialDone = true;
    BoxController::Instance().setStartFaceType(FaceSelector::FaceType::Overview);
    h.settle();
    const Json face = faceState();
    ASSERT_EQ(face["kind"], "overview");
    const float halfWidth = FaceSize::Instance().boxWidth() / 2;
    for (const char* group : {"universes", "skies"})
      for (const auto& b : face[group]) {
        EXPECT_LE(std::fabs(b["position"][0].get<float>()), halfWidth - 0.4f) << group;
        EXPECT_LE(std::fabs(b["position"][1].get<float>()), 7.0f) << group;
      }
  }
}

// Bad content: the map draws what it can and nothing crashes.
TEST(WorldFaceContent, BrokenWorldsStillDraw) {
  test::GameHarness h("bad-content");
  SaveData::runtime.settings.swipeTutorialDone = true;
  WorldEditor& world = *Main::Instance().universes[0].worlds[0];
  // Only 1 is a usable link here; 40 and -3 lie outside the element list.
  world.elements[0].elementsNext = {1, 40, -3};
  // NaN fails every ordered comparison, so a plain range check can let it through.
  world.elements[1].buttonLocation = {std::numeric_limits<float>::quiet_NaN(), 1};
  // 1e32 is finite, but its square exceeds the largest float, so a length taken from it becomes
  // infinite.
  world.elements[2].buttonLocation = {1e32f, 1e32f};
  BoxController::Instance().setStartFaceType(FaceSelector::FaceType::World);
  h.settle();
  Json face = faceState();
  ASSERT_EQ(face["icons"].size(), world.elements.size());
  for (const auto& icon : face["icons"]) {
    EXPECT_TRUE(std::isfinite(icon["position"][0].get<float>()));
    EXPECT_TRUE(std::isfinite(icon["position"][1].get<float>()));
  }
  // The added elements are copies of the last one, location included. Of the 30, the face shows
  // 25.
  world.elements.resize(30, world.elements.back());
  BoxController::Instance().createFace(Direction::down, FaceSelector::FaceType::World);
  h.settle();
  EXPECT_EQ(faceState()["icons"].size(), 25u);
  // A world without elements still gets its face and name, just no icons.
  world.elements.clear();
  BoxController::Instance().createFace(Direction::down, FaceSelector::FaceType::World);
  h.settle();
  face = faceState();
  EXPECT_TRUE(face["icons"].empty());
  EXPECT_EQ(face["name"], "Night Sea");
}

}  // namespace
}  // namespace qt
