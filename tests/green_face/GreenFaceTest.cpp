/*
 * Plays green levels end to end through simulated presses and drags, then compares several views
 * of the outcome: the face component, its board, the saved element progress and the JSON state
 * snapshot. GreenFaceWorld opens the game on one chosen element and gives access to the face and
 * the board behind it. Drag targets come from the board's own geometry or from a depth-first
 * search over its cells, so no level coordinates are written into the tests. Save data and box
 * controller are process-wide objects, which is why each world sets them before it lets the game
 * settle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "box/BoxController.h"
#include "core/Main.h"
#include "platform/Log.h"
#include "progress/SaveData.h"
#include "puzzles/common/PuzzleReplayContainer.h"
#include "puzzles/common/PuzzleVocabularyContainer.h"
#include "puzzles/green/PuzzleGreenFace.h"
#include "puzzles/green/PuzzleGreenSpace.h"
#include "puzzles/green/PuzzleGreenTree.h"
#include "puzzles/green/rules/GreenSolver.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScreenShapes.h"

namespace qt {
namespace {

using test::SCREEN_SHAPES;
using test::ScreenShape;

// The real game, headless, resting on a green face whose trees have grown.
struct GreenFaceWorld {
  test::GameHarness h;
  GreenFaceWorld(const std::string& name, int world, int element, const ScreenShape& shape = SCREEN_SHAPES[0])
      : h(name + "-" + shape.name, shape.width, shape.height) {
    SaveData::runtime.settings.swipeTutorialDone = true;
    // The cache picks the world and element to open, so it and the start face type have to be set
    // before settle() runs the game. The 120 steps that follow are two seconds at the 60 steps per
    // second that seconds() assumes.
    SaveData::runtime.setSaveCache({0, world, element});
    BoxController::Instance().setStartFaceType(FaceSelector::FaceType::Puzzle);
    h.settle();
    h.step(120);
  }
  // Looked up on each call, not cached. The result is null when the current face carries no
  // PuzzleGreenFace, as on a story page, so check it before using board(), which dereferences it.
  PuzzleGreenFace* face() { return BoxController::Instance().newFace()->getComponent<PuzzleGreenFace>(); }
  const GreenBoard& board() { return face()->getBoard(); }
  // Falls back to index 0 when every tree is retired, so space() still has an index to press on a
  // finished board.
  int firstLiveTree() {
    for (int i = 0; i < board().treeCount(); ++i)
      if (!board().trees()[static_cast<size_t>(i)].retired) return i;
    return 0;
  }
  // A press on a live tree, a drag in steps and a release at `to` (face units).
  void space(const Vector2& to) {
    h.drag(board().trees()[static_cast<size_t>(firstLiveTree())].position, to, 8);
    h.step(3);
  }
  // Adding 0.5 rounds to the nearest step where the cast alone would cut down: 4.5 seconds gives
  // 270.5, hence 270 steps.
  void seconds(float s) { h.step(static_cast<int>(s * 60 + 0.5f)); }
  // The face object of a --state snapshot.
  static Json stateFace() {
    Json state;
    writeGameState(state);
    return state["face"];
  }
};

void playTheLens(GreenFaceWorld& w);

// A failed ASSERT returns only from the function it stands in. With the play in its own void
// function, a failing shape ends there and the loop still tries the next shape.
TEST(GreenFace, ADraggedSpaceOnTheLensWinsPerfectlyAndShowsTheWordCard) {
  for (const ScreenShape& shape : SCREEN_SHAPES) {
    SCOPED_TRACE(shape.name);
    GreenFaceWorld w("green-face-win", 1, 0, shape);
    playTheLens(w);
  }
}

void playTheLens(GreenFaceWorld& w) {
  ASSERT_NE(w.face(), nullptr);
  ASSERT_EQ(w.board().treeCount(), 2);
  const Json before = GreenFaceWorld::stateFace();
  EXPECT_EQ(before["scoreIcons"]["allowed"], w.face()->getIdealPuzzleScore());
  EXPECT_EQ(before["scoreIcons"]["filled"], 0);
  EXPECT_TRUE(before["card"].is_null());
  EXPECT_TRUE(before["hintButton"].is_null()) << "the green puzzle has no hint button";
  // The middle of the area shared by trees 0 and 1. Two covering trees that hold kami are the
  // least a release needs, and here one kami from each empties the board.
  w.space(w.board().GetBudanPosition({0, 1}));
  EXPECT_EQ(w.face()->getCurrentPuzzleScore(), 1);
  EXPECT_EQ(GreenFaceWorld::stateFace()["scoreIcons"]["filled"], 1);
  EXPECT_EQ(GreenFaceWorld::stateFace()["currentScore"], 1);
  EXPECT_TRUE(w.face()->isPuzzleFinished());
  EXPECT_EQ(SaveData::runtime.getCurrentElementProgress(), Element::Progress::Perfected);
  ASSERT_EQ(w.face()->spaceList.size(), 1u);
  EXPECT_EQ(w.face()->spaceList[0]->getKamiCount(), 2) << "both kami fly to the space";

  // A press on a tree after the victory starts nothing.
  w.h.press(w.board().trees()[0].position.x, w.board().trees()[0].position.y);
  EXPECT_FALSE(w.face()->isDragging());
  w.h.release();
  EXPECT_EQ(w.face()->getCurrentPuzzleScore(), 1);

  w.seconds(4.5f);
  EXPECT_NE(BoxController::Instance().newFace()->getComponentInChildren<PuzzleVocabularyContainer>(true), nullptr);
  EXPECT_EQ(GreenFaceWorld::stateFace()["card"], "vocabulary");
}

TEST(GreenFace, ARefusedReleaseRemovesTheSpaceAndKeepsTheScore) {
  GreenFaceWorld w("green-face-refused", 1, 1);
  ASSERT_NE(w.face(), nullptr);
  const GreenTreeState& t0 = w.board().trees()[0];
  const GreenTreeState& t1 = w.board().trees()[1];
  // Just inside tree 0, on the side away from tree 1.
  const Vector2 away = t0.position + (t0.position - t1.position).normalized() * (t0.radius * 0.6f);
  // The target is 0.6 of tree 0's radius from its centre, and further from tree 1 than that centre
  // is. One covering tree is too few, so the release must leave score, space list and kami as they
  // were.
  w.space(away);
  EXPECT_EQ(w.face()->getCurrentPuzzleScore(), 0);
  EXPECT_TRUE(w.face()->spaceList.empty());
  EXPECT_FALSE(w.face()->isDragging());
  EXPECT_EQ(w.board().trees()[0].kami, 3);
}

// Any play of exactly `count` spaces that wins, by a depth-first walk over the cells.
std::vector<Vector2> winningPlay(const GreenBoard& start, int count) {
  // Each cell carries one point inside a region shared by at least two trees, so the walk branches
  // over regions, not over coordinates.
  const std::vector<GreenCell> cells = GreenArrangement::cells(start.trees());
  std::vector<Vector2> plan;
  // Shared by the whole walk, so it limits the total number of boards expanded, not the depth. A
  // search that runs out without a find returns an empty plan, just like a level that has no such
  // play.
  int budget = 200000;
  // The lambda is handed itself as `self`, because a lambda stored in an auto variable cannot name
  // that variable inside its own body.
  const auto find = [&](auto&& self, const GreenBoard& b, int left) -> bool {
    // An early win is a failure here: a board finished with a space still left to place does not
    // use exactly `count` spaces.
    if (b.finished()) return left == 0;
    if (left == 0 || --budget < 0) return false;
    for (const GreenCell& cell : cells) {
      // Every try plays on its own copy, so going back only means popping the plan; `b` is
      // unchanged for the next cell.
      GreenBoard next = b;
      if (!next.releaseAt(cell.point).accepted) continue;
      plan.push_back(cell.point);
      if (self(self, next, left - 1)) return true;
      plan.pop_back();
    }
    return false;
  };
  return find(find, start, count) ? plan : std::vector<Vector2>{};
}

// One space more than the ideal: the element is only completed and the
// replay card follows. Played on the first shipped level that allows it.
TEST(GreenFace, OneSpaceMoreThanTheIdealOnlyCompletes) {
  // The 3 only lets the loop start. The real element count is known once a world is open, and
  // replaces it in the first pass.
  for (int element = 2, count = 3; element < count; ++element) {
    GreenFaceWorld w("green-face-completed", 1, element);
    count = Main::Instance().getWorldEditor().elementCount();
    if (!w.face() || w.board().treeCount() == 0) continue;  // a story page between the puzzles
    const int ideal = w.face()->getIdealPuzzleScore();
    const std::vector<Vector2> plan = winningPlay(w.board(), ideal + 1);
    if (plan.empty()) continue;
    // As when reached from the map: only an unlocked element can be completed.
    SaveData::runtime.setCurrentElementProgress(Element::Progress::Unlocked);
    for (const Vector2& p : plan) w.space(p);
    EXPECT_TRUE(w.face()->isPuzzleFinished());
    EXPECT_EQ(w.face()->getCurrentPuzzleScore(), ideal + 1);
    EXPECT_EQ(SaveData::runtime.getCurrentElementProgress(), Element::Progress::Completed);
    const Json over = GreenFaceWorld::stateFace();
    EXPECT_EQ(over["scoreIcons"]["allowed"], ideal);
    EXPECT_EQ(over["scoreIcons"]["overflow"], 1) << "the space over the ideal shows beyond the row";
    w.seconds(4.5f);
    EXPECT_NE(BoxController::Instance().newFace()->getComponentInChildren<PuzzleReplayContainer>(true), nullptr);
    EXPECT_EQ(GreenFaceWorld::stateFace()["card"], "replay");
    return;
  }
  // Reached only when the elements run out, since the first level with a plan returns from inside
  // the loop.
  FAIL() << "no shipped level of world 1 can be won with one space over its ideal";
}

TEST(GreenFace, TheTreesStandWhereTheBoardHasThemOnEveryScreenShape) {
  for (const ScreenShape& shape : SCREEN_SHAPES) {
    GreenFaceWorld w("green-face-trees", 1, 3, shape);
    ASSERT_NE(w.face(), nullptr);
    const std::vector<GreenTreeState>& trees = w.board().trees();
    // Tree objects and board trees are paired by index below, so unequal sizes must stop the test
    // before the loop reads past the shorter list.
    ASSERT_EQ(w.face()->treeList.size(), trees.size()) << shape.name;
    ASSERT_GT(trees.size(), 2u);
    for (size_t i = 0; i < trees.size(); ++i) {
      const Vector3 at = w.face()->treeList[i]->transform().localPosition();
      EXPECT_NEAR(at.x, trees[i].position.x, 1e-5f) << shape.name << " tree " << i;
      EXPECT_NEAR(at.y, trees[i].position.y, 1e-5f) << shape.name << " tree " << i;
      EXPECT_NEAR(w.face()->treeList[i]->transform().localScale().x, trees[i].radius * PuzzleGreenFace::treeScaleFactor,
                  1e-5f);
      // Fitted onto the face: inside its width.
      EXPECT_LT(std::fabs(trees[i].position.x) + trees[i].radius, FaceSize::Instance().boxWidth() * 0.5f + 1e-3f)
          << shape.name << " tree " << i;
    }
  }
}

TEST(GreenFace, TheStateReportsTreesAndSpacesInFaceUnits) {
  GreenFaceWorld w("green-face-state", 1, 0);
  w.space(w.board().GetBudanPosition({0, 1}));
  Json face = Json::object();
  w.face()->writeState(face);
  EXPECT_EQ(face["kind"], "green");
  ASSERT_EQ(face["trees"].size(), 2u);
  // Tree 0 gave its only kami to the space, and an emptied tree is retired. The two kami reported
  // for the space are one from each tree.
  EXPECT_EQ(face["trees"][0]["kamiLeft"], 0);
  EXPECT_EQ(face["trees"][0]["retired"], true);
  ASSERT_EQ(face["spaces"].size(), 1u);
  EXPECT_EQ(face["spaces"][0]["trees"], Json::array({0, 1}));
  EXPECT_EQ(face["spaces"][0]["kami"], 2);
}

}  // namespace
}  // namespace qt
