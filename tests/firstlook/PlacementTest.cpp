// Small pieces that must stay where the screen shows them whole.
#include <gtest/gtest.h>

#include <cmath>

#include "core/FaceSize.h"
#include "faces/overview/OverviewFaceManager.h"
#include "platform/Json.h"
#include "tests/support/GameHarness.h"

namespace qt {
namespace {

using test::GameHarness;
using FaceType = FaceSelector::FaceType;

TEST(Placement, TheOverviewsWaterLinesStayOnTheFace) {
  for (const auto& [width, height] : {std::pair{600, 800}, std::pair{1536, 2048}, std::pair{1200, 1700}}) {
    GameHarness g("water-lines", width, height);
    SaveData::runtime.settings.swipeTutorialDone = true;
    g.settle();
    g.key("Right");
    g.settle();
    ASSERT_EQ(g.face(), FaceType::Overview);
    auto* lines = g.box().newFace()->getComponentInChildren<OverviewLineManager>(true);
    ASSERT_NE(lines, nullptr);
    ASSERT_FALSE(lines->waterLinePool.empty()) << width << "x" << height;
    const float half = FaceSize::Instance().boxWidth() / 2;
    float widest = 0;
    // Lines grow, shrink and start again elsewhere: watch many of them.
    for (int frame = 0; frame < 1200; frame += 10) {
      g.step(10);
      for (const auto& line : lines->waterLinePool) {
        const float x = line.trans->localPosition().x;
        const float reach = std::fabs(x) + std::fabs(line.trans->localScale().x) / 2;
        widest = std::max(widest, reach);
        EXPECT_LE(reach, half) << width << "x" << height << ": a line at " << x << " pokes past the edge";
      }
    }
    EXPECT_GT(widest, half - 1.0f) << "the lines still reach the margin";
  }
}

// At 20 frames a second, as on a slow tablet, the top arrow has come down
// wholly onto the screen within a second, as it does at 60.
TEST(Placement, TheTopArrowArrivesInTheSameTimeAtAnyFrameRate) {
  for (const float fps : {60.0f, 20.0f}) {
    GameHarness g("top-arrow", 1536, 2048);
    SaveData::runtime.settings.swipeTutorialDone = true;
    g.settle();
    g.key("Right");
    g.settle();
    ASSERT_EQ(g.face(), FaceType::Overview);
    g.swipes().topSwipe().setAllowed(true);
    test::stepFrames(g.scene, static_cast<int>(fps), 1.0f / fps);
    Json state;
    writeGameState(state);
    const Json& top = state["swipes"]["top"]["indicator"];
    ASSERT_FALSE(top.is_null()) << fps;
    EXPECT_LE(top["max"][1].get<float>(), 8.0f) << "at " << fps << " fps the arrow is still partly off the top";
    EXPECT_GE(top["min"][1].get<float>(), 7.0f) << fps;
  }
}

}  // namespace
}  // namespace qt
