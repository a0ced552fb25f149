/*
 * Checks the row of score icons on a puzzle face: where the icons stand, when they appear and how
 * moves change them. Row builds a game resting on a puzzle face and sets the row up for a given
 * ideal score; the tests then report moves and let game time pass in frames. A move changes an
 * icon's status at once, while growing, gliding and shrinking need stepped time, so those checks
 * depend on the seconds run before them. Moves fill the allowed icons first, and moves beyond the
 * ideal add overflow icons at the right end.
 */
#include <gtest/gtest.h>

#include "core/FaceSize.h"
#include "core/Prefabs.h"
#include "platform/Log.h"
#include "puzzles/common/PuzzleScoreManager.h"
#include "puzzles/common/ScoreIcon.h"
#include "tests/puzzle_framework/PuzzleTestWorld.h"
#include "tests/support/FaceChange.h"

namespace qt {
namespace {

using namespace test;
using Status = ScoreIcon::Status;

// The world is declared before the row because the row is added to the box's face, which exists
// only once the world is built. A second world is there for the test that switches to it.
struct Row {
  PuzzleTestWorld w;
  PuzzleScoreManager* row = nullptr;
  Row(const std::string& name, int ideal, int width = 1080, int height = 1920)
      : w(name, {chain(3), chain(2)}, 0, 0, width, height) {
    row = BoxController::Instance().newFace()->addComponent<PuzzleScoreManager>();
    row->setup(ideal, Prefabs::Instance().puzzleBlackScoreIcon);
  }
  // Overflow icons stand right of the allowed ones, so listing them last gives the positions from
  // left to right.
  std::vector<float> xs() const {
    std::vector<float> out;
    for (ScoreIcon* i : row->icons_allowed) out.push_back(i->transform().localPosition().x);
    for (ScoreIcon* i : row->icons_overflow) out.push_back(i->transform().localPosition().x);
    return out;
  }
};

void expectXs(const std::vector<float>& actual, const std::vector<float>& expected) {
  // The size check has to come first, as the loop indexes actual by the length of expected. A
  // failed ASSERT leaves only this helper, not the calling test.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "icon " << i;
}

TEST(ScoreRow, AllowedIconsAreCentredAndPopInLeftToRight) {
  Row r("row-three", 3);
  ASSERT_EQ(r.row->icons_allowed.size(), 3u);
  // Icons stand 0.45 apart around x = 0, so an even count leaves the middle free: two icons take
  // -0.225 and 0.225.
  expectXs(r.xs(), {-0.45f, 0, 0.45f});
  for (ScoreIcon* i : r.row->icons_allowed) {
    EXPECT_FLOAT_EQ(i->transform().localPosition().y, 6.5f);
    EXPECT_EQ(i->status, Status::AllowedPreview);
    EXPECT_EQ(i->gameObject().name(), "Icon_Allowed");
    EXPECT_TRUE(i->allowedPreview->activeSelf());
    EXPECT_FALSE(i->allowedPerfect->activeSelf());
  }
  // 0.08 s apart: after 0.1 s only the first has started to grow, after 0.18 s the second too.
  r.w.seconds(0.1f);
  EXPECT_GT(r.row->icons_allowed[0]->transform().localScale().x, 0);
  EXPECT_FLOAT_EQ(r.row->icons_allowed[1]->transform().localScale().x, 0);
  // Time is cut to whole frames: 0.1 s gives 6 and 0.08 s gives 5, so 11 frames or about 0.183 s
  // have passed, between the second start at 0.16 s and the third at 0.24 s.
  r.w.seconds(0.08f);
  EXPECT_GT(r.row->icons_allowed[1]->transform().localScale().x, 0);
  EXPECT_FLOAT_EQ(r.row->icons_allowed[2]->transform().localScale().x, 0);
  r.w.seconds(2.0f);
  EXPECT_NEAR(r.row->icons_allowed[2]->transform().localScale().x, 1, 0.01f);
}

TEST(ScoreRow, TallNarrowScreensLowerTheRow) {
  Row r("row-tall", 2, 1080, 2340);
  ASSERT_TRUE(FaceSize::Instance().isIPhoneX());
  EXPECT_FLOAT_EQ(r.row->icons_allowed[0]->transform().localPosition().y, 6.2f);
}

TEST(ScoreRow, MovesFillTheIconsFromTheLeft) {
  Row r("row-fill", 3);
  // No frame is stepped in this test, so the checks read the state right after the two moves. In
  // the first world the point passed in leaves the icons where they are.
  r.row->addAllowedIcon({1, 1, 0});
  r.row->addAllowedIcon({1, 1, 0});
  EXPECT_EQ(r.row->icons_allowed[0]->status, Status::AllowedPerfect);
  EXPECT_EQ(r.row->icons_allowed[1]->status, Status::AllowedPerfect);
  EXPECT_EQ(r.row->icons_allowed[2]->status, Status::AllowedPreview);
  EXPECT_TRUE(r.row->icons_allowed[0]->allowedPerfect->activeSelf());
  EXPECT_FALSE(r.row->icons_allowed[0]->allowedPreview->activeSelf());
  EXPECT_FLOAT_EQ(r.row->icons_allowed[0]->currentScale, 1.5f) << "a used icon pops";
  EXPECT_TRUE(r.row->icons_overflow.empty());
  expectXs(r.xs(), {-0.45f, 0, 0.45f});
}

TEST(ScoreRow, InTheSecondWorldAUsedIconFliesFromItsMoon) {
  Row r("row-fly", 2);
  // Set after the row is built, so the icons start in their usual places and the move is what sees
  // the second world.
  SaveData::runtime.setCurrentWorld(1);
  r.row->addAllowedIcon({2, -3, 0});
  ScoreIcon* icon = r.row->icons_allowed[0];
  // The icon jumps to the given point at once, then needs stepped time to reach its own place,
  // -0.225 for the left one of two.
  EXPECT_FLOAT_EQ(icon->transform().localPosition().x, 2);
  r.w.seconds(2.2f);
  EXPECT_NEAR(icon->transform().localPosition().x, -0.225f, 1e-3f);
  EXPECT_NEAR(icon->transform().localPosition().y, 6.5f, 1e-3f);
}

TEST(ScoreRow, IdealZeroMakesTheFirstMoveAnExtraIconInTheMiddle) {
  Row r("row-zero", 0);
  EXPECT_TRUE(r.row->icons_allowed.empty());
  LogCapture log;
  // With no allowed icon to fill, even the first move takes the overflow path.
  r.row->addAllowedIcon({});
  EXPECT_TRUE(log.contains("Create new OverflowIcons!"));
  ASSERT_EQ(r.row->icons_overflow.size(), 1u);
  EXPECT_EQ(r.row->icons_overflow[0]->status, Status::AllowedAdditional);
  EXPECT_EQ(r.row->icons_overflow[0]->gameObject().name(), "Icon_Overflow");
  expectXs(r.xs(), {0});
}

TEST(ScoreRow, AMoveBeyondTheIdealAddsAnIconAndTheRowGlidesToRecentre) {
  Row r("row-overflow", 3);
  r.w.seconds(1.0f);
  // Three moves use up the allowed icons and the fourth makes the extra one.
  for (int i = 0; i < 4; ++i) r.row->addAllowedIcon({});
  ASSERT_EQ(r.row->icons_overflow.size(), 1u);
  ScoreIcon* extra = r.row->icons_overflow[0];
  // This is already the extra icon's final place, since four centred icons reach 1.5 * 0.45 =
  // 0.675. The other three glide left by 0.225.
  EXPECT_FLOAT_EQ(extra->transform().localPosition().x, 0.675f) << "half a step right of the old centre";
  r.w.seconds(0.5f);
  EXPECT_TRUE(extra->inStartDelay) << "waits 0.56 s before showing";
  r.w.seconds(0.1f);
  EXPECT_FALSE(extra->inStartDelay);
  r.w.seconds(2.0f);
  expectXs(r.xs(), {-0.675f, -0.225f, 0.225f, 0.675f});
  r.row->addAllowedIcon({});
  r.w.seconds(2.7f);
  expectXs(r.xs(), {-0.9f, -0.45f, 0, 0.45f, 0.9f});
}

TEST(ScoreRow, KillEverythingShrinksAllIconsAfterTheDelay) {
  Row r("row-kill", 2);
  r.row->addAllowedIcon({});
  r.row->addAllowedIcon({});
  r.row->addAllowedIcon({});
  r.w.seconds(1.0f);
  // The allowed icons must still live 0.9 s on; by 1.1 s they and the extra one are killed.
  r.row->killEverything(1.0f);
  r.w.seconds(0.9f);
  for (ScoreIcon* i : r.row->icons_allowed) EXPECT_FALSE(i->killed);
  r.w.seconds(0.2f);
  for (ScoreIcon* i : r.row->icons_allowed) EXPECT_TRUE(i->killed);
  EXPECT_TRUE(r.row->icons_overflow[0]->killed);
  r.w.seconds(3.0f);
  EXPECT_LT(r.row->icons_allowed[0]->transform().localScale().x, 0.01f);
  // Both allowed icons are used, so this move adds a second overflow icon, which must pop although
  // the row was killed before.
  r.row->addAllowedIcon({});
  EXPECT_FLOAT_EQ(r.row->icons_overflow.back()->currentScale, 1.5f) << "a new icon is not killed";
}

TEST(ScoreRow, IconsWaitWhileTheBoxTurns) {
  Row r("row-turning", 1);
  // Announced before a frame runs on the new row, so the icon's start is held from the beginning.
  // Without a turn, 0.1 s is enough for a first icon to start growing.
  test::announceFaceChange();
  r.w.seconds(1.0f);
  EXPECT_TRUE(r.row->icons_allowed[0]->inStartDelay);
  EXPECT_FLOAT_EQ(r.row->icons_allowed[0]->transform().localScale().x, 0);
  test::cancelFaceChange();
  r.w.seconds(0.2f);
  EXPECT_GT(r.row->icons_allowed[0]->transform().localScale().x, 0);
}

TEST(ScoreRow, AnInvalidStatusShowsNothing) {
  Row r("row-invalid", 1);
  ScoreIcon* icon = r.row->icons_allowed[0];
  LogCapture log;
  // The icon was showing its preview, so an unknown status must switch that off as well as log.
  icon->change(static_cast<Status>(7), {});
  EXPECT_TRUE(log.contains("ScoreIcon task impossible!"));
  for (Status s : {Status::OverflowPreview, Status::OverflowPerfect, Status::AllowedPreview, Status::AllowedPerfect,
                   Status::AllowedAdditional})
    EXPECT_FALSE(icon->visualOf(s)->activeSelf());
}

}  // namespace
}  // namespace qt
