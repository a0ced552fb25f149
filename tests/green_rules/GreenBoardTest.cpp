#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzles/green/rules/GreenBoard.h"

namespace qt {
namespace {

GreenTreeState tree(float x, float y, float r, int kami) { return {{x, y}, r, kami, false}; }

// Five trees whose circles all hold the origin.
std::vector<GreenTreeState> starOf(int count, int kami) {
  std::vector<GreenTreeState> trees;
  for (int i = 0; i < count; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
    trees.push_back(tree(std::cos(a), std::sin(a), 1.6f, kami));
  }
  return trees;
}

struct DistributionCase {
  const char* name;
  std::vector<int> kami;   // per covering tree
  std::vector<int> sends;  // the sending trees, in order
  std::vector<int> left;   // kami left per tree
};

TEST(GreenBoardDistribution, KamiFlowOneFromEachThenFromTheLastDonorUpToFour) {
  const std::vector<DistributionCase> cases = {
      {"three and one empty both", {3, 1}, {0, 1, 0, 0}, {0, 0}},
      {"one and one", {1, 1}, {0, 1}, {0, 0}},
      {"two rounds fill the space", {5, 5}, {0, 1, 0, 1}, {3, 3}},
      {"four and one: the donor stops at four", {4, 1}, {0, 1, 0, 0}, {1, 0}},
      {"three trees of two keep one each", {2, 2, 2}, {0, 1, 2}, {1, 1, 1}},
      {"four trees of one", {1, 1, 1, 1}, {0, 1, 2, 3}, {0, 0, 0, 0}},
      {"four trees of three: one round only", {3, 3, 3, 3}, {0, 1, 2, 3}, {2, 2, 2, 2}},
      {"three trees, one of them single", {1, 3, 3}, {0, 1, 2}, {0, 2, 2}},
      {"five trees send nothing", {2, 2, 2, 2, 2}, {}, {2, 2, 2, 2, 2}},
  };
  for (const DistributionCase& c : cases) {
    std::vector<int> kami = c.kami;
    std::vector<int> close;
    for (size_t i = 0; i < kami.size(); ++i) close.push_back(static_cast<int>(i));
    const std::vector<int> sends = GreenBoard::distribute(close, kami);
    EXPECT_EQ(sends, c.sends) << c.name;
    EXPECT_EQ(kami, c.left) << c.name;
    EXPECT_LE(sends.size(), static_cast<size_t>(GreenBoard::SPACE_CAPACITY)) << c.name;
  }
}

TEST(GreenBoardPlacement, RefusesFewerThanTwoKamiHoldingTreesAndARepeatedSet) {
  // Trees 0 and 1 overlap around the origin; tree 2, empty, covers it too.
  GreenBoard board({tree(-0.8f, 0, 1.2f, 1), tree(0.8f, 0, 1.2f, 5), tree(0, 0.5f, 1.0f, 0)});
  EXPECT_EQ(board.closeTrees({0, 0}), (std::vector<int>{0, 1}));
  EXPECT_EQ(board.treesInRange({0, 0}), (std::vector<int>{0, 1, 2})) << "an empty tree still counts for the display";

  const GreenDropReport first = board.releaseAt({0, 0});
  ASSERT_TRUE(first.accepted);
  EXPECT_EQ(first.sends, (std::vector<int>{0, 1, 1, 1}));
  EXPECT_EQ(board.trees()[1].kami, 2);
  EXPECT_TRUE(board.trees()[0].retired);

  // Tree 1 alone (tree 0 emptied, tree 2 never held any) is one tree: refused.
  EXPECT_EQ(board.closeTrees({0, 0}), (std::vector<int>{1}));
  EXPECT_FALSE(board.releaseAt({0, 0}).accepted);
  EXPECT_EQ(board.currentPuzzleScore(), 1);
}

TEST(GreenBoardPlacement, TheSameCoveringSetAsAnEarlierSpaceIsRefusedWhileItsTreesHoldKami) {
  GreenBoard board({tree(-0.8f, 0, 1.2f, 5), tree(0.8f, 0, 1.2f, 5)});
  ASSERT_TRUE(board.releaseAt({0, 0.3f}).accepted);
  EXPECT_EQ(board.trees()[0].kami, 3);
  const GreenDropReport again = board.releaseAt({0, -0.3f});  // elsewhere in the same lens
  EXPECT_FALSE(again.accepted);
  EXPECT_EQ(board.currentPuzzleScore(), 1);
  EXPECT_FALSE(board.CheckPuzzleVictory());
}

TEST(GreenBoardPlacement, FiveCoveringTreesPlaceACountedSpaceWithoutKami) {
  GreenBoard board(starOf(5, 2));
  const GreenDropReport r = board.releaseAt({0, 0});
  ASSERT_TRUE(r.accepted);
  EXPECT_EQ(r.closeTrees.size(), 5u);
  EXPECT_TRUE(r.sends.empty());
  EXPECT_EQ(board.spaces()[0].kami, 0);
  EXPECT_EQ(board.currentPuzzleScore(), 1);
}

TEST(GreenBoardPlacement, TheCoverTestMeasuresFromTheDraggedSpacesDepth) {
  const GreenTreeState t = tree(0, 0, 1.0f, 1);
  const float inside = GreenBoard::coverRadius(1.0f) - 1e-3f;
  EXPECT_TRUE(GreenBoard::TreeIsCloseToBudan({inside, 0, GreenBoard::SPACE_DEPTH}, t));
  // Just inside the flat circle, yet outside once the space's depth counts.
  EXPECT_FALSE(GreenBoard::TreeIsCloseToBudan({0.999f, 0, GreenBoard::SPACE_DEPTH}, t));
  EXPECT_FALSE(GreenBoard::TreeIsCloseToBudan({1.0f, 0, 0}, t)) << "strictly inside";
}

TEST(GreenBoardPosition, TheSpaceSettlesInTheMiddleOfTheCommonArea) {
  struct Case {
    const char* name;
    std::vector<GreenTreeState> trees;
    Vector2 expected;
  };
  const std::vector<Case> cases = {
      // Tips at 0.2 (tree 0's rim) and -0.2 (tree 1's rim): the lens middle.
      {"equal pair", {tree(-1, 0, 1.2f, 1), tree(1, 0, 1.2f, 1)}, {0, 0}},
      // Tips at x = 1.5 and x = 2 - 1 = 1: the middle is 1.25.
      {"unequal pair", {tree(0, 0, 1.5f, 1), tree(2, 0, 1.0f, 1)}, {1.25f, 0}},
      // A ring over three trees averages six tips; symmetric trees give the centre.
      {"three in a triangle",
       {tree(0, 1, 1.5f, 1), tree(-0.866f, -0.5f, 1.5f, 1), tree(0.866f, -0.5f, 1.5f, 1)},
       {0, 0}},
  };
  for (const Case& c : cases) {
    const GreenBoard board(c.trees);
    std::vector<int> all;
    for (int i = 0; i < board.treeCount(); ++i) all.push_back(i);
    const Vector2 p = board.GetBudanPosition(all);
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.name;
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.name;
  }
  // Concentric trees have no line of centres; the space still gets a real position.
  const GreenBoard concentric({tree(1, 2, 1.0f, 1), tree(1, 2, 1.5f, 1)});
  const Vector2 p = concentric.GetBudanPosition({0, 1});
  EXPECT_FLOAT_EQ(p.x, 1);
  EXPECT_FLOAT_EQ(p.y, 2);
}

TEST(GreenBoardVictory, TheLastKamiWinsRetiresEveryEmptyTreeAndEndsPlay) {
  GreenBoard board({tree(-0.8f, 0, 1.2f, 1), tree(0.8f, 0, 1.2f, 1), tree(3, 0, 2.5f, 1)});
  const GreenDropReport a = board.releaseAt({0, 0.5f});  // trees 0 and 1 only
  ASSERT_TRUE(a.accepted);
  EXPECT_EQ(a.closeTrees, (std::vector<int>{0, 1}));
  EXPECT_EQ(a.retired, (std::vector<int>{0, 1}));
  EXPECT_FALSE(a.victory);
  EXPECT_FALSE(board.finished());

  // Where tree 1 and tree 2 overlap only tree 2 still holds kami: refused.
  EXPECT_FALSE(board.releaseAt({1.2f, 0}).accepted);
  EXPECT_EQ(board.unwinnableTrees(), (std::vector<int>{2}));
}

TEST(GreenBoardVictory, NoPlacementAfterTheWin) {
  GreenBoard board({tree(-0.8f, 0, 1.2f, 4), tree(0.8f, 0, 1.2f, 1), tree(0, 1.2f, 1.2f, 1)});
  const GreenDropReport r = board.releaseAt({0, -0.5f});
  ASSERT_EQ(r.closeTrees, (std::vector<int>{0, 1}));
  EXPECT_EQ(board.trees()[0].kami, 1);
  EXPECT_FALSE(r.victory);
  const GreenDropReport last = board.releaseAt({-0.5f, 0.6f});
  ASSERT_EQ(last.closeTrees, (std::vector<int>{0, 2}));
  ASSERT_TRUE(last.accepted);
  EXPECT_TRUE(last.victory);
  EXPECT_TRUE(board.finished());
  EXPECT_FALSE(board.releaseAt({-0.5f, 0.5f}).accepted);
  EXPECT_EQ(board.currentPuzzleScore(), 2);
}

}  // namespace
}  // namespace qt
