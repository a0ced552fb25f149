/*
 * Checks when two puzzles count as the same. The red, green and black boards are each turned into
 * a labelled PuzzleGraph, and samePuzzleGraph searches for a mapping of the nodes that keeps
 * labels and edges. The first test exercises that search on hand-made graphs, including its
 * budget; the others feed it mirrored, renumbered and slightly altered boards. A changed board
 * must differ in its graph, while a mere change of drawing or numbering must not.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "puzzles/black/rules/BlackBoard.h"
#include "puzzles/common/PuzzleSameness.h"
#include "puzzles/green/rules/GreenBoard.h"
#include "puzzles/red/rules/RedBoard.h"

namespace qt {
namespace {

// A ring of n nodes, numbered from `first` on, in a graph of its own or added to `g`.
void ring(PuzzleGraph& g, int n) {
  const int first = g.size();
  for (int i = 0; i < n; ++i) g.add("n");
  // The modulo closes the ring within its own nodes: a second ring of three starts at 3 and links
  // 3-4, 4-5 and 5-3, never touching nodes 0 to 2.
  for (int i = 0; i < n; ++i) g.link(first + i, first + (i + 1) % n);
}

TEST(PuzzleSameness, GraphsAreTheSameOnlyUnderAMappingOfEveryEdge) {
  PuzzleGraph six, twoThrees, sixRenumbered, sixLabelled, pathToSea, pathFromSea;
  ring(six, 6);
  ring(twoThrees, 3);
  ring(twoThrees, 3);
  for (int i = 0; i < 6; ++i) sixRenumbered.add("n");
  const int order[] = {3, 0, 5, 1, 4, 2};  // the same ring, visited in another order
  for (int i = 0; i < 6; ++i) sixRenumbered.link(order[i], order[(i + 1) % 6]);
  ring(sixLabelled, 6);
  // Changed after the ring was built, so this graph differs from the plain ring in one label and
  // in no edge.
  sixLabelled.labels[2] = "m";
  // a -> b against b -> a: the ends' labels give the direction.
  for (PuzzleGraph* g : {&pathToSea, &pathFromSea}) {
    g->add("moon");
    g->add("sea");
  }
  // The last two arguments label the edge at its first and second end. Swapping them turns the
  // edge round, and as "moon" and "sea" differ, no renumbering can undo that.
  pathToSea.link(0, 1, 1, 2);
  pathFromSea.link(0, 1, 2, 1);
  struct Case {
    const char* name;
    const PuzzleGraph& a;
    const PuzzleGraph& b;
    bool same;
  };
  const Case cases[] = {
      {"a ring and itself renumbered", six, sixRenumbered, true},
      // Every node has two neighbours in both: only the search tells them apart.
      {"one ring of six against two of three", six, twoThrees, false},
      {"one node labelled otherwise", six, sixLabelled, false},
      {"an edge read the other way", pathToSea, pathFromSea, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as true so that the check below proves the search wrote false, and did not just leave
    // the variable alone.
    bool undecided = true;
    EXPECT_EQ(samePuzzleGraph(c.a, c.b, 200000, &undecided), c.same);
    EXPECT_FALSE(undecided);
    // Checked in one direction only: graphs that are the same must share the invariant, but an
    // equal invariant does not prove them the same.
    if (c.same) EXPECT_EQ(puzzleGraphInvariant(c.a), puzzleGraphInvariant(c.b));
  }
  // With a budget of 0 even equal graphs give false, so a caller must read `undecided` before
  // taking false to mean different.
  bool undecided = false;
  EXPECT_FALSE(samePuzzleGraph(six, sixRenumbered, 0, &undecided)) << "no budget, no answer";
  EXPECT_TRUE(undecided);
}

TriangleSetup tri(const char* type, float x1, float y1, float x2, float y2, float x3, float y3) {
  TriangleSetup t;
  t.type = type;
  t.p1x = x1, t.p1y = y1, t.p2x = x2, t.p2y = y2, t.p3x = x3, t.p3y = y3;
  return t;
}

// A strip of triangles typed by the letters, each sharing an edge with the next.
std::vector<TriangleSetup> strip(const std::string& types) {
  std::vector<TriangleSetup> out;
  for (size_t i = 0; i < types.size(); ++i) {
    // Pairs of triangles share an offset: 0 and 1 use k = 0, 2 and 3 use k = 40. Triangle 0 and 1
    // meet along (40, 0)-(20, 40), and triangle 1 and 2 along (40, 0)-(60, 40).
    const float k = static_cast<float>(i - i % 2) * 20.0f;
    const std::string letter(1, types[i]);
    if (i % 2 == 0)
      out.push_back(tri(letter.c_str(), k, 0, k + 40, 0, k + 20, 40));
    else
      out.push_back(tri(letter.c_str(), k + 40, 0, k + 60, 40, k + 20, 40));
  }
  return out;
}

// The same triangles mirrored left to right and listed in reverse.
std::vector<TriangleSetup> mirroredReversed(std::vector<TriangleSetup> cells) {
  // Only x changes, so 0 becomes 400 and 40 becomes 360. Edges shared before are still shared, as
  // both triangles move their common corners alike.
  for (TriangleSetup& t : cells) t.p1x = 400 - t.p1x, t.p2x = 400 - t.p2x, t.p3x = 400 - t.p3x;
  std::reverse(cells.begin(), cells.end());
  return cells;
}

TEST(PuzzleSameness, RedBoardsAreTheSameUnderMirrorAndRenumbering) {
  const RedBoard board = RedBoard::fromSetups(strip("spqmpe"));
  struct Case {
    const char* name;
    RedBoard other;
    bool same;
  };
  const Case cases[] = {
      {"itself", RedBoard::fromSetups(strip("spqmpe")), true},
      {"mirrored and listed backwards", RedBoard::fromSetups(mirroredReversed(strip("spqmpe"))), true},
      {"two triangles swapped in the road", RedBoard::fromSetups(strip("sqpmpe")), false},
      {"one triangle more", RedBoard::fromSetups(strip("spqmppe")), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(samePuzzleGraph(redPuzzleGraph(board), redPuzzleGraph(c.other)), c.same) << c.name;
}

GreenTreeState tree(float x, float y, float r, int kami) { return {{x, y}, r, kami, false}; }

TEST(PuzzleSameness, GreenBoardsAreTheSameUnderMirrorScaleAndRenumberedTrees) {
  // Neighbouring circles overlap, their centres being about 1.63 apart with radii of 1. The outer
  // two are 3.2 apart and stay clear of each other until the radius passes 1.6, as the 1.7 of the
  // last case does.
  const std::vector<GreenTreeState> chain = {tree(-1.6f, 0, 1, 1), tree(0, 0.3f, 1, 4), tree(1.6f, 0, 1, 2)};
  struct Case {
    const char* name;
    std::vector<GreenTreeState> other;
    bool same;
  };
  // The first case flips x, scales by 1.2 and moves by (2, 1.24): the tree at (1.6, 0) with 2 kami
  // lands at (0.08, 1.24). Swapping the outer kami is also the same puzzle, since the chain is its
  // own mirror image.
  const Case cases[] = {
      {"mirrored, larger, moved and renumbered",
       {tree(2, 1.6f, 1.2f, 4), tree(0.08f, 1.24f, 1.2f, 2), tree(3.92f, 1.24f, 1.2f, 1)},
       true},
      {"the kami of two trees swapped", {tree(-1.6f, 0, 1, 2), tree(0, 0.3f, 1, 4), tree(1.6f, 0, 1, 1)}, true},
      {"another count of kami", {tree(-1.6f, 0, 1, 1), tree(0, 0.3f, 1, 3), tree(1.6f, 0, 1, 2)}, false},
      // The outer circles now meet too: a cell of all three appears.
      {"wider circles that all meet", {tree(-1.6f, 0, 1.7f, 1), tree(0, 0.3f, 1.7f, 4), tree(1.6f, 0, 1.7f, 2)}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(samePuzzleGraph(greenPuzzleGraph(chain), greenPuzzleGraph(c.other)), c.same) << c.name;
}

BlackLevel blackLevel(std::vector<BlackLevelMoon> moons, std::vector<BlackLevelDancer> dancers = {}) {
  BlackLevel level;
  level.moons = std::move(moons);
  level.dancers = std::move(dancers);
  return level;
}

TEST(PuzzleSameness, BlackBoardsAreTheSameUnderMirrorAndRenumberedMoons) {
  const BlackBoard board =
      BlackBoard::fromLevel(blackLevel({{{-2, 2}, 1}, {{2, 2}, 1}, {{0, 4}, 2}, {{0, -2}, 2}}, {{0, 2, 1}}));
  struct Case {
    const char* name;
    BlackLevel other;
    bool same;
  };
  // The moons stand symmetrically, so the mirror shows only in the dancer. It went from (-2, 2) to
  // (0, 4), moons 0 and 2; mirrored it goes from (2, 2) to (0, 4), which the new list numbers 3
  // and 0.
  const Case cases[] = {
      {"mirrored, the moons listed otherwise",
       blackLevel({{{0, 4}, 2}, {{0, -2}, 2}, {{-2, 2}, 1}, {{2, 2}, 1}}, {{3, 0, 1}}), true},
      {"the dancer going the other way",
       blackLevel({{{-2, 2}, 1}, {{2, 2}, 1}, {{0, 4}, 2}, {{0, -2}, 2}}, {{2, 0, 1}}), false},
      {"a moon with another drop count",
       blackLevel({{{-2, 2}, 1}, {{2, 2}, 1}, {{0, 4}, 3}, {{0, -2}, 2}}, {{0, 2, 1}}), false},
      // The lower moon no longer stands between the top one and the sea.
      {"a moon moved out of another's way",
       blackLevel({{{-2, 2}, 1}, {{2, 2}, 1}, {{0, 4}, 2}, {{3, -2}, 2}}, {{0, 2, 1}}), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(samePuzzleGraph(blackPuzzleGraph(board), blackPuzzleGraph(BlackBoard::fromLevel(c.other))), c.same)
        << c.name;
}

}  // namespace
}  // namespace qt
