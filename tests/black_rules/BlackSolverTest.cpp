#include <gtest/gtest.h>

#include <random>

#include "puzzles/black/rules/BlackSolver.h"
#include "tests/black_rules/BlackTestLevels.h"

namespace qt {
namespace {

using blacktest::makeLevel;

struct MinimumCase {
  const char* name;
  BlackLevel level;
  int minimum;
};

TEST(BlackSolver, ProvesTheMinimumOfSmallBoards) {
  const MinimumCase cases[] = {
      {"one moon", makeLevel({{{0, 0}, 1}}), 1},
      {"growing chain", makeLevel({{{-2, 3}, 1}, {{0, 1}, 1}, {{2, 3}, 2}}), 1},
      // Equal moons cannot form one chain: the second stop would hold more.
      {"three equal moons", makeLevel({{{-2, 3}, 1}, {{0, 1}, 1}, {{2, 3}, 1}}), 2},
      // The big moon must come last, so the small ones flow into it.
      {"small into big", makeLevel({{{0, 3}, 4}, {{-2, 0}, 1}, {{2, 0}, 1}}), 2},
      // The dancer's two drops swap to moon 1 after the first line, which
      // lets moon 1 take the chain 2 -> 0 -> 1 that it could not take before.
      {"dancer makes room", makeLevel({{{-2, 2}, 1}, {{2, 2}, 1}, {{0, 4.5f}, 1}}, 1, {{0, 1, 2}}), 1},
  };
  for (const MinimumCase& c : cases) {
    const BlackSolveResult result = BlackSolver::solve(c.level);
    ASSERT_TRUE(result.solvable) << c.name;
    EXPECT_TRUE(result.complete) << c.name;
    EXPECT_EQ(result.minimumScore, c.minimum) << c.name;
    BlackBoard end;
    ASSERT_TRUE(BlackSolver::replay(BlackBoard::fromLevel(c.level), result.solution, &end)) << c.name;
    EXPECT_EQ(end.currentPuzzleScore(), c.minimum) << c.name;
    EXPECT_GT(result.nodes, 0u) << c.name;
  }
}

TEST(BlackSolver, ReportsAnUnsolvableBoard) {
  // Moon 0 is too big to go onto moon 1 and, once moon 1 has joined it,
  // its way to the ocean runs straight through moon 1.
  const BlackSolveResult result = BlackSolver::solve(makeLevel({{{0, 0}, 3}, {{0, -3}, 1}}));
  EXPECT_FALSE(result.solvable);
  EXPECT_TRUE(result.complete);
}

TEST(BlackSolver, GivesUpAtTheNodeLimit) {
  BlackSolverOptions options;
  options.nodeLimit = 1;
  const BlackLevel level = makeLevel({{{-2, 3}, 1}, {{0, 1}, 1}, {{2, 3}, 1}, {{0, -2}, 2}});
  const BlackSolveResult result = BlackSolver::solve(level, {}, options);
  EXPECT_FALSE(result.complete);
  EXPECT_FALSE(result.solvable);
}

TEST(BlackSolver, ReplayRefusesBadSequences) {
  const BlackBoard board = BlackBoard::fromLevel(makeLevel({{{-2, 3}, 1}, {{0, 1}, 1}, {{2, 3}, 2}}));
  const int ocean = board.oceanIndex();
  EXPECT_TRUE(BlackSolver::replay(board, {{0, 1}, {1, 2}, {2, ocean}}));
  EXPECT_FALSE(BlackSolver::replay(board, {{0, 1}, {1, 2}})) << "no victory";
  EXPECT_FALSE(BlackSolver::replay(board, {{2, 1}, {1, ocean}})) << "3 onto 1 refused";
  EXPECT_FALSE(BlackSolver::replay(board, {{0, 1}, {1, 2}, {2, ocean}, {2, ocean}})) << "steps after victory";
}

// The chance that a random play perfects the board, worked out exactly over
// every line the rules accept at each step, each equally likely.
double exactPerfectChance(const BlackBoard& board, int ideal) {
  if (board.won()) return board.currentPuzzleScore() <= ideal ? 1.0 : 0.0;
  std::vector<std::pair<int, int>> open;
  for (int from = 0; from < board.oceanIndex(); ++from)
    for (int to = 0; to <= board.oceanIndex(); ++to)
      if (board.lineIsValid(from, to)) open.emplace_back(from, to);
  double sum = 0;
  for (const auto& [from, to] : open) {
    BlackBoard next = board;
    next.tryLine(from, to);
    sum += exactPerfectChance(next, ideal);
  }
  return open.empty() ? 0.0 : sum / static_cast<double>(open.size());
}

TEST(BlackSolver, RandomPlaysPerfectAsOftenAsTheRulesAllow) {
  struct Case {
    const char* name;
    BlackLevel level;
    int ideal;
  };
  const Case cases[] = {
      {"one moon, one line", makeLevel({{{0, 2}, 1}}), 1},
      {"a chain that needs the right order", makeLevel({{{-2, 3}, 1}, {{0, 1}, 1}, {{2, 3}, 2}}), 1},
      {"the same chain, any win will do", makeLevel({{{-2, 3}, 1}, {{0, 1}, 1}, {{2, 3}, 2}}), 3},
      {"three in a row above the sea", makeLevel({{{-2, 3}, 1}, {{0, 1}, 1}, {{2, 3}, 1}, {{0, -2}, 2}}), 1},
      {"no play wins with no start moon", makeLevel({{{0, 2}, 1}}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BlackBoard board = BlackBoard::fromLevel(c.level);
    const double exact = exactPerfectChance(board, c.ideal);
    const double share = BlackSolver::randomPerfectShare(board, c.ideal, 20000, 5);
    EXPECT_NEAR(share, exact, 0.015);
    EXPECT_EQ(share, BlackSolver::randomPerfectShare(board, c.ideal, 20000, 5)) << "the same seed, the same share";
  }
  const BlackBoard chain = BlackBoard::fromLevel(makeLevel({{{-2, 3}, 1}, {{0, 1}, 1}, {{2, 3}, 2}}));
  EXPECT_GT(exactPerfectChance(chain, 1), 0.0);
  EXPECT_LT(exactPerfectChance(chain, 1), exactPerfectChance(chain, 3)) << "a fixture where the order matters";
}

TEST(BlackSolver, CountsWinningSequences) {
  // Two equal moons: either may go first, then the other into the ocean.
  const BlackBoard board = BlackBoard::fromLevel(makeLevel({{{-2, 2}, 1}, {{2, 2}, 1}}));
  const BlackSolutionCount counts = BlackSolver::countSolutions(board, 1);
  EXPECT_TRUE(counts.complete);
  EXPECT_EQ(counts.all, 2u);
  EXPECT_EQ(counts.perfect, 2u);
  // Three equal moons cannot be won with one start moon at all.
  const BlackBoard three = BlackBoard::fromLevel(makeLevel({{{-2, 3}, 1}, {{0, 1}, 1}, {{2, 3}, 1}}));
  const BlackSolutionCount threeCounts = BlackSolver::countSolutions(three, 1);
  EXPECT_GT(threeCounts.all, 0u);
  EXPECT_EQ(threeCounts.perfect, 0u);
}

// The move table is the solver's shortcut past the line test; on every board
// reached by random play it must agree with the rules exactly.
TEST(BlackMoveTable, AgreesWithTheRulesOnRandomPlay) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-3.5f, 3.5f);
  std::uniform_real_distribution<float> y(-4.5f, 5.0f);
  int compared = 0;
  for (int level = 0; level < 12; ++level) {
    BlackLevel authored;
    authored.idealPuzzleScore = 1;
    const int moonCount = 5 + level % 6;
    for (int i = 0; i < moonCount; ++i)
      authored.moons.push_back({{x(random), y(random)}, 1 + static_cast<int>(random() % 4)});
    if (level % 2 == 1) authored.dancers.push_back({0, 1, 1 + static_cast<int>(random() % 3)});
    BlackBoard board = BlackBoard::fromLevel(authored);
    const BlackMoveTable table(board);
    while (!board.won()) {
      const BlackMoveTable::LineSet lines = BlackMoveTable::lineSet(board);
      std::vector<BlackSolutionStep> valid;
      for (int from = 0; from < static_cast<int>(board.moons().size()); ++from) {
        for (int to = 0; to < static_cast<int>(board.moons().size()); ++to) {
          const bool rules = board.lineIsValid(from, to);
          ASSERT_EQ(table.allows(board, from, to, lines), rules) << "level " << level << ": " << from << "->" << to;
          ++compared;
          if (rules) valid.push_back({from, to});
        }
      }
      if (valid.empty()) break;
      const BlackSolutionStep step = valid[random() % valid.size()];
      ASSERT_TRUE(board.tryLine(step.from, step.to).accepted);
    }
  }
  EXPECT_GT(compared, 1000);
}

}  // namespace
}  // namespace qt
