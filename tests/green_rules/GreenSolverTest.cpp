#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzles/green/rules/GreenArrangement.h"
#include "puzzles/green/rules/GreenSolver.h"

namespace qt {
namespace {

GreenTreeState tree(float x, float y, float r, int kami) { return {{x, y}, r, kami, false}; }

std::vector<GreenTreeState> square(float radius, int kami) {
  // Side 2: neighbours overlap for radius > 1, the centre is shared by all four above √2.
  return {tree(-1, -1, radius, kami), tree(1, -1, radius, kami), tree(1, 1, radius, kami), tree(-1, 1, radius, kami)};
}

struct SolverCase {
  const char* name;
  std::vector<GreenTreeState> trees;
  bool solvable;
  int minimum;
};

// Minimums worked out by hand from the rules.
TEST(GreenSolver, ProvesTheFewestSpacesOnHandMadeBoards) {
  const std::vector<SolverCase> cases = {
      {"a pair of three and one: one space takes all four", {tree(-0.8f, 0, 1.2f, 3), tree(0.8f, 0, 1.2f, 1)}, true, 1},
      {"two and one: one each, then the donor", {tree(-0.8f, 0, 1.2f, 2), tree(0.8f, 0, 1.2f, 1)}, true, 1},
      {"a chain of one, four, one needs both lenses",
       {tree(-1.6f, 0, 1.0f, 1), tree(0, 0, 1.0f, 4), tree(1.6f, 0, 1.0f, 1)},
       true,
       2},
      {"a ring of four without a common centre: two opposite lenses", square(1.2f, 1), true, 2},
      {"the same four sharing the centre: one space for all", square(1.6f, 1), true, 1},
      {"five and five: the lens is used up after one space",
       {tree(-0.8f, 0, 1.2f, 5), tree(0.8f, 0, 1.2f, 5)},
       false,
       0},
      {"circles that never meet", {tree(-2, 0, 1.0f, 1), tree(2, 0, 1.0f, 1)}, false, 0},
      // No drag can start, so nothing is ever won: not "minimum 0".
      {"no tree holds a kami", {tree(-0.8f, 0, 1.2f, 0), tree(0.8f, 0, 1.2f, 0)}, false, 0},
  };
  for (const SolverCase& c : cases) {
    const GreenBoard board(c.trees);
    const GreenSolveResult r = GreenSolver::solve(board);
    EXPECT_TRUE(r.complete) << c.name;
    EXPECT_EQ(r.solvable, c.solvable) << c.name;
    EXPECT_EQ(r.noKami, std::string(c.name) == "no tree holds a kami") << c.name;
    if (!c.solvable) continue;
    EXPECT_EQ(r.minimumScore, c.minimum) << c.name;
    EXPECT_EQ(r.solution.score, c.minimum) << c.name;
    EXPECT_TRUE(GreenSolver::replay(board, r.solution)) << c.name << ": the solution replays through the rules";
  }
}

TEST(GreenSolver, RandomPlaysPerfectOnlyWhatTheRulesLetThem) {
  struct Case {
    const char* name;
    std::vector<GreenTreeState> trees;
    int ideal;
    double share;
  };
  const std::vector<Case> cases = {
      {"one lens takes all four kami", {tree(-0.8f, 0, 1.2f, 3), tree(0.8f, 0, 1.2f, 1)}, 1, 1.0},
      {"a chain needs both lenses, in either order",
       {tree(-1.6f, 0, 1.0f, 1), tree(0, 0, 1.0f, 4), tree(1.6f, 0, 1.0f, 1)},
       2,
       1.0},
      {"the chain within one space", {tree(-1.6f, 0, 1.0f, 1), tree(0, 0, 1.0f, 4), tree(1.6f, 0, 1.0f, 1)}, 1, 0.0},
      {"circles that never meet", {tree(-2, 0, 1.0f, 1), tree(2, 0, 1.0f, 1)}, 4, 0.0},
      {"no tree holds a kami", {tree(-0.8f, 0, 1.2f, 0), tree(0.8f, 0, 1.2f, 0)}, 1, 0.0},
  };
  for (const Case& c : cases) {
    const GreenBoard board(c.trees);
    EXPECT_EQ(GreenSolver::randomPerfectShare(board, c.ideal, 200, 3), c.share) << c.name;
  }
  // Four trees sharing the centre: one space there perfects, any lens first
  // costs more, so some plays do and some do not.
  const GreenBoard centre(square(1.6f, 1));
  const double share = GreenSolver::randomPerfectShare(centre, 1, 2000, 3);
  EXPECT_GT(share, 0.0);
  EXPECT_LT(share, 1.0);
  EXPECT_EQ(share, GreenSolver::randomPerfectShare(centre, 1, 2000, 3)) << "the same seed, the same share";
}

// Three circles in general position make seven regions, four of them shared
// by two trees or more; a nested pair adds an annulus and a core.
TEST(GreenArrangement, FindsEveryCellWithAPointInsideIt) {
  const std::vector<GreenTreeState> three = {tree(0, 1, 1.5f, 1), tree(-0.9f, -0.5f, 1.5f, 1),
                                             tree(0.9f, -0.5f, 1.5f, 1)};
  const std::vector<GreenCell> cells = GreenArrangement::cells(three);
  std::vector<uint32_t> masks;
  for (const GreenCell& c : cells) {
    masks.push_back(c.trees);
    EXPECT_EQ(GreenArrangement::coverMask(three, c.point), c.trees);
    EXPECT_GT(c.clearance, 0.1f);
  }
  EXPECT_EQ(masks, (std::vector<uint32_t>{0b011, 0b101, 0b110, 0b111}));

  // A small circle inside a large one crosses no rim; a third tree crosses both.
  const std::vector<GreenTreeState> nested = {tree(0, 0, 3.0f, 1), tree(0, 0, 1.0f, 1), tree(2.5f, 0, 1.0f, 1)};
  std::vector<uint32_t> nestedMasks;
  for (const GreenCell& c : GreenArrangement::cells(nested, 1)) nestedMasks.push_back(c.trees);
  EXPECT_EQ(nestedMasks, (std::vector<uint32_t>{0b001, 0b011, 0b100, 0b101}));
}

TEST(GreenSolver, ReplayRejectsAStepOnTheWrongTreesOrShortOfVictory) {
  const GreenBoard board({tree(-1.6f, 0, 1.0f, 1), tree(0, 0, 1.0f, 4), tree(1.6f, 0, 1.0f, 1)});
  GreenSolution wrong;
  wrong.score = 2;
  // A step is a point plus the indices of the trees it touches. Both points lie inside trees 0 and
  // 1 and outside tree 2, which therefore keeps its kami.
  wrong.cells = {{{-0.8f, 0}, {0, 1}}, {{-0.8f, 0.1f}, {0, 1}}};
  EXPECT_FALSE(GreenSolver::replay(board, wrong)) << "the same lens twice";
  GreenSolution shortOf;
  shortOf.score = 1;
  shortOf.cells = {{{-0.8f, 0}, {0, 1}}};
  EXPECT_FALSE(GreenSolver::replay(board, shortOf));
  GreenSolution right = shortOf;
  right.cells.push_back({{0.8f, 0}, {1, 2}});
  EXPECT_TRUE(GreenSolver::replay(board, right));
}

}  // namespace
}  // namespace qt
