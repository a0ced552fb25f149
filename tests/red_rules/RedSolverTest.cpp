#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/Random.h"
#include "puzzles/red/rules/RedSolver.h"
#include "tests/red_rules/RedTestBoards.h"

namespace qt::test {
namespace {

// Calls visit with every simple path from every start (a path of one start
// included), each extended in turn by every unused neighbour.
void forEachSimplePath(const RedBoard& board, const std::function<void(const std::vector<int>&)>& visit) {
  std::vector<int> path;
  std::vector<char> used(static_cast<size_t>(board.size()), 0);
  std::function<void(int)> walk = [&](int t) {
    visit(path);
    for (int u : board.neighbours(t)) {
      if (used[static_cast<size_t>(u)]) continue;
      used[static_cast<size_t>(u)] = 1;
      path.push_back(u);
      walk(u);
      path.pop_back();
      used[static_cast<size_t>(u)] = 0;
    }
  };
  for (int t = 0; t < board.size(); ++t)
    if (board.type(t) == RedTriangleType::Start) {
      used.assign(used.size(), 0);
      used[static_cast<size_t>(t)] = 1;
      path = {t};
      walk(t);
    }
}

// Every simple path from every start, through the rules: the best score of
// a release that solves, or -1.
int bruteForceMinimum(const RedBoard& board) {
  int best = -1;
  forEachSimplePath(board, [&](const std::vector<int>& path) {
    if (path.size() >= 2 && board.replay(path).solved) {
      const int score = static_cast<int>(path.size()) - 2;
      if (best < 0 || score < best) best = score;
    }
  });
  return best;
}

// A grid of 2 x cols x rows triangles with the given letters.
RedBoard grid(int cols, int rows, const std::string& letters) {
  std::vector<TriangleSetup> s;
  size_t k = 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const float x = static_cast<float>(c) * 40, y = static_cast<float>(r) * 40;
      s.push_back(tri(std::string(1, letters[k++ % letters.size()]), x, y, x + 40, y, x, y + 40));
      s.push_back(tri(std::string(1, letters[k++ % letters.size()]), x + 40, y, x + 40, y + 40, x, y + 40));
    }
  return RedBoard::fromSetups(s);
}

TEST(RedSolver, FindsTheProvenMinimumAndAPathTheRulesAccept) {
  const RedSolveResult r = RedSolver::solve(strip("spme"));
  ASSERT_TRUE(r.solvable);
  EXPECT_TRUE(r.complete);
  EXPECT_EQ(r.minimumScore, 2);
  EXPECT_EQ(r.path, upTo(4));
  EXPECT_EQ(RedSolver::solve(strip("se")).minimumScore, 0);
  EXPECT_FALSE(RedSolver::solve(strip("spe")).solvable);
  EXPECT_FALSE(RedSolver::solve(strip("ppe")).solvable);  // no start
}

TEST(RedSolver, AgreesWithEveryPathOnRandomSmallBoards) {
  Random::seed(1234);
  const char letters[] = {'s', 'e', 'p', 'm', 'q', 'z', 'p', 'm'};
  for (int round = 0; round < 60; ++round) {
    std::string types;
    for (int i = 0; i < 12; ++i) types += letters[Random::range(0, 8)];
    const RedBoard board = grid(3, 2, types);
    const RedSolveResult r = RedSolver::solve(board);
    const int expected = bruteForceMinimum(board);
    ASSERT_TRUE(r.complete) << types;
    EXPECT_EQ(r.minimumScore, expected) << types;
    EXPECT_EQ(r.solvable, expected >= 0) << types;
    if (r.solvable) {
      const RedRelease replayed = board.replay(r.path);
      EXPECT_TRUE(replayed.solved) << types;
      EXPECT_EQ(replayed.score, r.minimumScore) << types;
    }
  }
}

TEST(RedSolver, TheObviousShortPathArrivesWrongSoTheBestIsLonger) {
  // Six triangles round a centre: start 0, then 1 (plus) to the end 2 is
  // the short way and arrives with 2; the long way 0, 5, 4 swaps twice and
  // reaches the other end 3 with 1.
  const char* types = "speeqq";
  std::vector<TriangleSetup> s;
  float px[6], py[6];
  for (int i = 0; i < 6; ++i) {
    px[i] = 200 + 80 * std::cos(static_cast<float>(i) * 1.04719755f);
    py[i] = 200 + 80 * std::sin(static_cast<float>(i) * 1.04719755f);
  }
  for (int i = 0; i < 6; ++i)
    s.push_back(tri(std::string(1, types[i]), 200, 200, px[i], py[i], px[(i + 1) % 6], py[(i + 1) % 6]));
  const RedBoard board = RedBoard::fromSetups(s);
  EXPECT_FALSE(board.replay({0, 1, 2}).solved);
  const RedSolveResult r = RedSolver::solve(board);
  EXPECT_TRUE(r.complete);
  EXPECT_EQ(r.minimumScore, 2);
  EXPECT_EQ(r.path, (std::vector<int>{0, 5, 4, 3}));
  EXPECT_EQ(bruteForceMinimum(board), 2);
}

// Six triangles round a centre, as in the test above: start 0, plus 1,
// ends 2 and 3, swaps 4 and 5.
RedBoard hexagon(const char* types) {
  std::vector<TriangleSetup> s;
  float px[6], py[6];
  for (int i = 0; i < 6; ++i) {
    px[i] = 200 + 80 * std::cos(static_cast<float>(i) * 1.04719755f);
    py[i] = 200 + 80 * std::sin(static_cast<float>(i) * 1.04719755f);
  }
  for (int i = 0; i < 6; ++i)
    s.push_back(tri(std::string(1, types[i]), 200, 200, px[i], py[i], px[(i + 1) % 6], py[(i + 1) % 6]));
  return RedBoard::fromSetups(s);
}

TEST(RedSolver, EffortCountsEveryRoadOfTheBestLengthTheShapeAllows) {
  struct Case {
    const char* name;
    RedBoard board;
    int minimumScore;
    uint64_t effort;
  };
  const Case cases[] = {
      {"start next to the gate", strip("se"), 0, 1},
      {"one road, no choice", strip("spme"), 2, 3},
      // 0-1, 1-2, 2-3 and 0-5, 5-4, 4-3: both ways round are tried in full.
      {"two ways round, the short one a trap", hexagon("speeqq"), 2, 6},
      // With only one move to spare, the long way round is out of reach.
      {"the short way only", hexagon("seeqqq"), 0, 1},
      {"unsolvable", strip("spe"), -1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RedSolver::effort(c.board, c.minimumScore), c.effort) << c.name;
}

TEST(RedSolver, EffortIsTheSameWhateverTheTypesOffTheShape) {
  // The count sees the shape, not the numbers: retyping the middle leaves it,
  // a longer best path raises it.
  const RedBoard a = grid(3, 2, "spmpmpmpmpme");
  const RedBoard b = grid(3, 2, "sqzqzqzqzqze");
  EXPECT_EQ(RedSolver::effort(a, 4), RedSolver::effort(b, 4));
  EXPECT_LT(RedSolver::effort(a, 4), RedSolver::effort(a, 6));
  EXPECT_EQ(RedSolver::effort(a, 6, 3), 3u);  // the limit stops the count
}

// Every simple path from a start to an end with the fewest triangles, through
// the rules: {triangles, routes, routes that solve}.
RedShortestRoutes bruteForceShortest(const RedBoard& board) {
  RedShortestRoutes out;
  forEachSimplePath(board, [&](const std::vector<int>& path) {
    if (path.size() >= 2 && board.type(path.back()) == RedTriangleType::End) {
      const int n = static_cast<int>(path.size());
      if (out.triangles < 0 || n < out.triangles) out = {n, 0, 0};
      if (n == out.triangles) {
        ++out.routes;
        if (board.replay(path).solved) ++out.winning;
      }
    }
  });
  return out;
}

TEST(RedSolver, ShortestRoutesSayWhetherTheNumbersMatter) {
  struct Case {
    const char* name;
    RedBoard board;
    int triangles;
    uint64_t routes, winning;
    bool allWin;
  };
  const Case cases[] = {
      {"start next to the gate", strip("se"), 2, 1, 1, true},
      {"one road that adds up", strip("spme"), 4, 1, 1, true},
      {"one road that does not", strip("spe"), 3, 1, 0, false},
      // The short way reaches end 2 with 2; the long way to end 3 is longer.
      {"the short way is a trap", hexagon("speeqq"), 3, 1, 0, false},
      // Two ways round to the one end: plus-swap arrives with -2, swap-swap with 1.
      {"one of two ways adds up", hexagon("spqeqq"), 4, 2, 1, false},
      {"both ways add up", hexagon("sqqeqq"), 4, 2, 2, true},
      {"no start", strip("ppe"), -1, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RedShortestRoutes r = RedSolver::shortestRoutes(c.board);
    EXPECT_EQ(r.triangles, c.triangles);
    EXPECT_EQ(r.routes, c.routes);
    EXPECT_EQ(r.winning, c.winning);
    EXPECT_EQ(r.allWin(), c.allWin);
  }
}

TEST(RedSolver, ShortestRoutesAgreeWithEveryPathOnRandomSmallBoards) {
  Random::seed(4321);
  const char letters[] = {'s', 'e', 'p', 'm', 'q', 'z', 'p', 'm'};
  for (int round = 0; round < 80; ++round) {
    std::string types;
    for (int i = 0; i < 12; ++i) types += letters[Random::range(0, 8)];
    const RedBoard board = grid(3, 2, types);
    const RedShortestRoutes r = RedSolver::shortestRoutes(board), expected = bruteForceShortest(board);
    EXPECT_EQ(r.triangles, expected.triangles) << types;
    EXPECT_EQ(r.routes, expected.routes) << types;
    EXPECT_EQ(r.winning, expected.winning) << types;
  }
}

TEST(RedSolver, RandomWalksPerfectAsOftenAsTheBoardAllows) {
  struct Case {
    const char* name;
    RedBoard board;
    int ideal;
    double low, high;
  };
  const Case cases[] = {
      {"start next to the gate", strip("se"), 0, 1.0, 1.0},
      {"the only road arrives wrong", strip("spe"), 1, 0.0, 0.0},
      // From the start, half the walks turn to the trap's end and stop there.
      {"half the walks take the trap", hexagon("speeqq"), 2, 0.45, 0.55},
      {"the winning way is longer than the ideal", hexagon("speeqq"), 1, 0.0, 0.0},
      {"no start", strip("ppe"), 0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double share = RedSolver::randomPerfectShare(c.board, c.ideal, 4000, 7);
    EXPECT_GE(share, c.low);
    EXPECT_LE(share, c.high);
    EXPECT_EQ(share, RedSolver::randomPerfectShare(c.board, c.ideal, 4000, 7)) << "the same seed, the same share";
  }
}

TEST(RedSolver, ANodeLimitEndsTheSearchWithoutAProof) {
  const RedBoard board = strip("sppmme");
  ASSERT_TRUE(RedSolver::solve(board).complete);
  EXPECT_FALSE(RedSolver::solve(board, 0).complete);
}

}  // namespace
}  // namespace qt::test
