#include <gtest/gtest.h>

#include <cmath>

#include "puzzles/red/rules/RedBoard.h"
#include "tests/red_rules/RedTestBoards.h"

namespace qt::test {
namespace {

// Each case drags the whole strip from its first triangle and releases on its last.
struct PathCase {
  const char* types;
  int number;
  bool solved;
};

TEST(RedBoard, TheNumberFollowsEachTypeAndOnlyOneOnAnEndSolves) {
  const PathCase cases[] = {
      {"se", 1, true},    {"spme", 1, true}, {"sqe", -1, false},  {"szpe", 1, true},  {"spe", 2, false},
      {"sze", 0, false},  {"spse", 1, true}, {"smmqe", 1, true},  {"sepme", 1, true}, {"spmp", 2, false},
      {"sepe", 2, false}, {"xe", 1, true},   {"sppmme", 1, true},
  };
  for (const PathCase& c : cases) {
    const std::string types = c.types;
    const RedBoard board = strip(types);
    const RedRelease r = board.replay(upTo(static_cast<int>(types.size())));
    EXPECT_EQ(r.number, c.number) << types;
    EXPECT_EQ(r.solved, c.solved) << types;
    EXPECT_EQ(r.score, static_cast<int>(types.size()) - 2) << types;
  }
}

TEST(RedBoard, AReplayWhosePathBreaksOffSolvesNothing) {
  const RedBoard board = strip("spme");
  const struct {
    const char* name;
    std::vector<int> path;
    int number;
  } cases[] = {{"a jump over a triangle", {0, 2, 3}, 1}, {"a jump after a plus", {0, 1, 3}, 2}};
  for (const auto& c : cases) {
    const RedRelease r = board.replay(c.path);
    EXPECT_FALSE(r.solved) << c.name;
    EXPECT_FALSE(r.released) << c.name;
    EXPECT_EQ(r.number, c.number) << c.name << ": the number where the path broke off";
    EXPECT_EQ(r.score, -1) << c.name;
  }
}

TEST(RedBoard, AnUnknownOrMissingLetterMakesAStartTriangle) {
  for (const char* letter : {"", "x", "S", "start", "ee"}) {
    const RedBoard board = RedBoard::fromSetups({tri(letter, 0, 0, 40, 0, 20, 40)});
    EXPECT_EQ(board.type(0), RedTriangleType::Start) << '"' << letter << '"';
  }
}

TEST(RedBoard, APathMayPassThroughTheEndAndOnlyTheReleaseTriangleCounts) {
  RedBoard board = strip("sepme");
  ASSERT_EQ(board.pathDragStart(0), RedPathChange::Started);
  EXPECT_EQ(board.pathDragOver(1), RedPathChange::Extended);
  EXPECT_EQ(board.pathDragOver(2), RedPathChange::Extended);
  EXPECT_EQ(board.number(), 2);
  EXPECT_EQ(board.pathDragOver(3), RedPathChange::Extended);
  EXPECT_EQ(board.pathDragOver(4), RedPathChange::Extended);
  const RedRelease r = board.pathDragEnd();
  EXPECT_TRUE(r.solved);
  EXPECT_EQ(r.score, 3);
  EXPECT_EQ(board.path(), upTo(5));  // the solved path stays
  EXPECT_TRUE(board.isSolved());
  EXPECT_FALSE(board.isPuzzleWinnable());
}

TEST(RedBoard, MovingBackRemovesTheLastTriangleAndTheNumberFollows) {
  RedBoard board = strip("sppqe");
  board.pathDragStart(0);
  board.pathDragOver(1);
  board.pathDragOver(2);
  board.pathDragOver(3);
  EXPECT_EQ(board.number(), -3);
  EXPECT_EQ(board.pathDragOver(2), RedPathChange::Shortened);
  EXPECT_EQ(board.path(), upTo(3));
  EXPECT_EQ(board.number(), 3);
  EXPECT_EQ(board.pathDragOver(1), RedPathChange::Shortened);
  EXPECT_EQ(board.number(), 2);
  EXPECT_EQ(board.pathDragOver(0), RedPathChange::Shortened);
  EXPECT_EQ(board.number(), 1);
  // Back on the start alone there is nothing left to remove.
  EXPECT_EQ(board.pathDragOver(0), RedPathChange::None);
  // Far triangles are not neighbours of the start.
  EXPECT_EQ(board.pathDragOver(3), RedPathChange::None);
  EXPECT_EQ(board.path(), upTo(1));
}

// Six triangles round one centre vertex: a ring where the path can come back
// to a triangle it already holds.
RedBoard hexagon(const std::string& types) {
  std::vector<TriangleSetup> s;
  const float cx = 200, cy = 200, r = 80;
  float px[6], py[6];
  for (int i = 0; i < 6; ++i) {
    // Exact repeated numbers: each corner is computed once.
    px[i] = cx + r * std::cos(static_cast<float>(i) * 1.04719755f);
    py[i] = cy + r * std::sin(static_cast<float>(i) * 1.04719755f);
  }
  s.reserve(s.size() + 6);
  for (int i = 0; i < 6; ++i)
    s.push_back(
        tri(std::string(1, types[static_cast<size_t>(i)]), cx, cy, px[i], py[i], px[(i + 1) % 6], py[(i + 1) % 6]));
  return RedBoard::fromSetups(s);
}

TEST(RedBoard, NoTriangleTwice) {
  RedBoard board = hexagon("spppme");
  board.pathDragStart(0);
  for (int i = 1; i < 6; ++i) ASSERT_EQ(board.pathDragOver(i), RedPathChange::Extended) << i;
  EXPECT_TRUE(board.areNeighbours(5, 0));
  EXPECT_EQ(board.pathDragOver(0), RedPathChange::None);
  EXPECT_EQ(board.path().size(), 6u);
  EXPECT_EQ(board.edges().size(), 12u);  // six spokes, six rim edges: shared spokes are one edge each
}

TEST(RedBoard, TrianglesTouchingAtOneVertexAreNotNeighbours) {
  // Opposite triangles of the hexagon meet only at the centre.
  const RedBoard board = hexagon("spppmp");
  EXPECT_FALSE(board.areNeighbours(0, 3));
  EXPECT_FALSE(board.areNeighbours(0, 2));
  EXPECT_TRUE(board.areNeighbours(0, 1));
  // Corner-to-corner squares' triangles, and vertices only nearly equal.
  const RedBoard apart = RedBoard::fromSetups({tri("s", 0, 0, 40, 0, 20, 40), tri("e", 40, 0, 80, 0, 60, 40)});
  EXPECT_FALSE(apart.areNeighbours(0, 1));
  const RedBoard near = RedBoard::fromSetups({tri("s", 0, 0, 40, 0, 20, 40), tri("e", 40.01f, 0, 60, 40, 20, 40)});
  EXPECT_FALSE(near.areNeighbours(0, 1));
  const RedBoard same = RedBoard::fromSetups({tri("s", 0, 0, 40, 0, 20, 40), tri("e", 40, 0, 60, 40, 20, 40)});
  EXPECT_TRUE(same.areNeighbours(0, 1));
  EXPECT_EQ(RedMath::sharedVertexCount(same.cells()[0].p, same.cells()[1].p), 2);
}

TEST(RedBoard, AnotherStartTriangleResetsTheNumber) {
  RedBoard board = strip("sppse");
  board.pathDragStart(0);
  board.pathDragOver(1);
  board.pathDragOver(2);
  EXPECT_EQ(board.number(), 3);
  board.pathDragOver(3);
  EXPECT_EQ(board.number(), 1);
  board.pathDragOver(4);
  EXPECT_TRUE(board.pathDragEnd().solved);
}

TEST(RedBoard, AWrongReleaseAbandonsThePathAndTheBoardStaysPlayable) {
  for (const char* types : {"sze", "spe", "sqe"}) {
    RedBoard board = strip(types);
    board.pathDragStart(0);
    board.pathDragOver(1);
    board.pathDragOver(2);
    const RedRelease r = board.pathDragEnd();
    EXPECT_FALSE(r.solved) << types;
    EXPECT_TRUE(board.path().empty()) << types;
    EXPECT_FALSE(board.isDragging()) << types;
    EXPECT_EQ(board.number(), 1) << types;
    EXPECT_TRUE(board.isPuzzleWinnable()) << types;
    EXPECT_EQ(board.pathDragStart(0), RedPathChange::Started) << types;
  }
  // Releasing on a triangle that is not an end, even with 1.
  RedBoard board = strip("spme");
  board.pathDragStart(0);
  board.pathDragOver(1);
  board.pathDragOver(2);
  EXPECT_FALSE(board.pathDragEnd().solved);
}

TEST(RedBoard, APressOutsideAStartDoesNotBeginAPathEvenWhenDraggedOverOne) {
  RedBoard board = strip("pse");
  EXPECT_EQ(board.pathDragStart(0), RedPathChange::None);
  EXPECT_EQ(board.pathDragOver(1), RedPathChange::None);
  EXPECT_EQ(board.pathDragOver(2), RedPathChange::None);
  EXPECT_FALSE(board.isDragging());
  EXPECT_FALSE(board.pathDragEnd().solved);
  EXPECT_EQ(board.pathDragStart(-1), RedPathChange::None);
  EXPECT_EQ(board.pathDragStart(99), RedPathChange::None);
}

TEST(RedBoard, TheHitTestFindsTheFirstTriangleInFileOrder) {
  const RedBoard board = strip("spe");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(board.triangleAt(board.cells()[static_cast<size_t>(i)].center()), i);
  EXPECT_EQ(board.triangleAt({-4.9f, -6.9f}), -1);
  // Two triangles on the same place: the first wins.
  const RedBoard twice = RedBoard::fromSetups({tri("p", 0, 0, 40, 0, 20, 40), tri("s", 0, 0, 40, 0, 20, 40)});
  EXPECT_EQ(twice.triangleAt(twice.cells()[1].center()), 0);
}

TEST(RedBoard, TheGateStandsOnTheLongestFreeEdgeTheFirstOfATie) {
  // The end triangle (1) of a strip has one edge shared with 0 and two free
  // edges of equal length: the first in P1-P2, P2-P3, P3-P1 order wins.
  const RedBoard board = strip("se");
  const RedCell& end = board.cells()[1];
  const std::array<bool, 3> free = board.freeEdges(1);
  int firstFree = -1;
  for (int i = 0; i < 3; ++i)
    if (free[static_cast<size_t>(i)] && firstFree < 0) firstFree = i;
  ASSERT_GE(firstFree, 0);
  const auto gate = board.gateEdge(1);
  EXPECT_TRUE(RedMath::sameVertex(gate.first, end.p[static_cast<size_t>(firstFree)]));
  EXPECT_TRUE(RedMath::sameVertex(gate.second, end.p[static_cast<size_t>((firstFree + 1) % 3)]));
  // A triangle with no free edge gets two zero points.
  const RedBoard hex = hexagon("ssssss");
  const auto none = RedMath::longestFreeEdge(hex.cells()[0].p, {false, false, false});
  EXPECT_EQ(none.first, Vector2::zero());
  EXPECT_EQ(none.second, Vector2::zero());
}

TEST(RedBoard, PathEdgesAreEveryEdgeOfAPathTriangleOnce) {
  RedBoard board = strip("spme");
  board.pathDragStart(0);
  board.pathDragOver(1);
  EXPECT_EQ(board.pathEdges().size(), 5u);  // two triangles, one shared edge
}

}  // namespace
}  // namespace qt::test
