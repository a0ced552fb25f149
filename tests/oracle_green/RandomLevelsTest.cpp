// Seeded random small boards, played by the game's rules and by the model side
// by side: the cells a space can reach, every release, the proven minimum.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "puzzles/green/rules/GreenArrangement.h"
#include "puzzles/green/rules/GreenBoard.h"
#include "puzzles/green/rules/GreenSolver.h"
#include "puzzles/rules/PuzzleScoring.h"
#include "tests/oracle_green/GreenOracle.h"

namespace {

namespace og = oracle_green;

struct Pair {
  og::Level model;
  qt::GreenLevel game;
};

// How a batch of random boards is drawn. Values are floats first so both sides
// start from the very same numbers.
struct Shape {
  const char* name;
  int minTrees, maxTrees, maxKami;
  float minRadius, maxRadius;
  float grid;  // positions and radii snapped to this step (0: not snapped)
  int levels;
};

const Shape SHAPES[] = {
    // Trees on a 6 x 6 field with radii that make them overlap often.
    {"scattered", 2, 5, 3, 0.8f, 2.6f, 0, 2500},
    // On a half-unit grid rims touch, trees stand twice on one spot and three
    // rims meet in one point: the degenerate boards.
    {"on a half-unit grid", 2, 5, 3, 0.5f, 2.5f, 0.5f, 2500},
    // As many trees as a level may have, crowded together.
    {"eight crowded", 6, 8, 2, 1.2f, 2.8f, 0, 150},
};

Pair randomLevel(std::mt19937& rng, const Shape& shape) {
  std::uniform_int_distribution<int> count(shape.minTrees, shape.maxTrees), kami(1, shape.maxKami);
  std::uniform_real_distribution<float> pos(-3.0f, 3.0f), radius(shape.minRadius, shape.maxRadius);
  const auto snap = [&](float v) { return shape.grid > 0 ? std::round(v / shape.grid) * shape.grid : v; };
  Pair p;
  const int n = count(rng);
  for (int i = 0; i < n; ++i) {
    qt::GreenLevelTree t;
    t.treePosition = {snap(pos(rng)), snap(pos(rng))};
    t.treeRadius = snap(radius(rng));
    t.kamis = kami(rng);
    p.game.trees.push_back(t);
    p.model.trees.push_back({t.treePosition.x, t.treePosition.y, t.treeRadius, t.kamis});
  }
  p.game.idealPuzzleScore = p.model.ideal = std::uniform_int_distribution<int>(1, 4)(rng);
  return p;
}

og::TreeSet maskOf(const std::vector<int>& list) {
  og::TreeSet m = 0;
  for (int i : list) m |= og::TreeSet{1} << i;
  return m;
}

// Distance from the point to the nearest rim a dragged space sees.
double rimClearance(const og::Level& level, double x, double y) {
  double best = 1e9;
  for (const og::Tree& t : level.trees)
    best = std::min(
        best, std::fabs(std::sqrt((x - t.x) * (x - t.x) + (y - t.y) * (y - t.y) + level.depth * level.depth) - t.r));
  return best;
}

TEST(RandomGreenLevels, BothSidesFindTheSameCells) {
  for (const Shape& shape : SHAPES) {
    SCOPED_TRACE(shape.name);
    std::mt19937 rng(20261224);
    for (int k = 0; k < shape.levels; ++k) {
      const Pair p = randomLevel(rng, shape);
      std::vector<og::TreeSet> mine;
      for (og::TreeSet c : og::reachableCells(p.model))
        if (og::popcount(c) >= 2) mine.push_back(c);
      std::vector<og::TreeSet> theirs;
      const qt::GreenBoard board = qt::GreenBoard::fromLevel(p.game);
      for (const qt::GreenCell& c : qt::GreenArrangement::cells(board.trees())) {
        theirs.push_back(c.trees);
        // The game's point for a cell lies in that cell by the model's test too.
        EXPECT_EQ(og::coveredAt(p.model, c.point.x, c.point.y), c.trees) << "level " << k;
      }
      std::sort(theirs.begin(), theirs.end());
      EXPECT_EQ(mine, theirs) << "level " << k;
    }
  }
}

TEST(RandomGreenLevels, BothSolversProveTheSameMinimum) {
  for (const Shape& shape : SHAPES) {
    SCOPED_TRACE(shape.name);
    std::mt19937 rng(7);
    for (int k = 0; k < shape.levels; ++k) {
      const Pair p = randomLevel(rng, shape);
      const og::SolveResult mine = og::solve(p.model, 16);
      const qt::GreenSolveResult theirs = qt::GreenSolver::solve(p.game);
      ASSERT_TRUE(theirs.complete) << "level " << k;
      ASSERT_EQ(mine.minimum.has_value(), theirs.solvable) << "level " << k;
      if (!theirs.solvable) continue;
      EXPECT_EQ(*mine.minimum, theirs.minimumScore) << "level " << k;
      // The game's perfect solution is a legal play for the model too.
      og::State s = og::start(p.model);
      for (const qt::GreenSolutionStep& step : theirs.solution.cells) {
        const og::TreeSet close = og::closeAt(p.model, s, step.point.x, step.point.y);
        EXPECT_EQ(close, maskOf(step.trees)) << "level " << k;
        EXPECT_EQ(og::drop(s, close), og::Verdict::Placed) << "level " << k;
      }
      EXPECT_TRUE(og::solved(s)) << "level " << k;
      EXPECT_EQ(s.score(), theirs.minimumScore) << "level " << k;
    }
  }
}

// Random releases, mostly on cells so that most are accepted, some anywhere.
TEST(RandomGreenLevels, EveryReleaseHasTheSameVerdictAndEffect) {
  for (const Shape& shape : SHAPES) {
    SCOPED_TRACE(shape.name);
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> anywhere(-5.0f, 5.0f);
    int releases = 0, accepted = 0, wins = 0;
    for (int k = 0; k < shape.levels; ++k) {
      const Pair p = randomLevel(rng, shape);
      qt::GreenBoard board = qt::GreenBoard::fromLevel(p.game);
      const std::vector<qt::GreenCell> cells = qt::GreenArrangement::cells(board.trees(), 1);
      og::State s = og::start(p.model);
      std::uniform_int_distribution<std::size_t> pick(0, cells.size() + 2);
      for (int move = 0; move < 14; ++move) {
        const std::size_t c = pick(rng);
        const qt::Vector2 at = c < cells.size() ? cells[c].point : qt::Vector2(anywhere(rng), anywhere(rng));
        // Floats and doubles may part within a hair of a rim; no finger is that exact.
        if (rimClearance(p.model, at.x, at.y) < 1e-4) continue;
        SCOPED_TRACE("level " + std::to_string(k) + " move " + std::to_string(move));
        const og::TreeSet close = og::closeAt(p.model, s, at.x, at.y);
        const std::vector<int> gameClose = board.closeTrees(at);
        ASSERT_EQ(maskOf(gameClose), close);
        const bool fresh = std::find(s.spaces.begin(), s.spaces.end(), close) == s.spaces.end();
        EXPECT_EQ(board.CheckBudanAreaFree(gameClose), og::popcount(close) >= 2 && fresh);
        const qt::GreenDropReport report = board.releaseAt(at);
        const og::Verdict v = og::drop(s, close);
        ++releases;
        ASSERT_EQ(report.accepted, v == og::Verdict::Placed);
        if (report.accepted) {
          ++accepted;
          EXPECT_EQ(static_cast<int>(report.sends.size()), s.spaceKami.back());
          const auto [x, y] = og::settlePoint(p.model, close);
          EXPECT_NEAR(report.position.x, x, 1e-4);
          EXPECT_NEAR(report.position.y, y, 1e-4);
          // Every empty tree leaves play with the space that emptied it.
          for (std::size_t i = 0; i < s.kami.size(); ++i)
            EXPECT_EQ(board.trees()[i].retired, s.kami[i] == 0) << "tree " << i;
        }
        for (std::size_t i = 0; i < s.kami.size(); ++i) ASSERT_EQ(board.trees()[i].kami, s.kami[i]) << "tree " << i;
        ASSERT_EQ(board.currentPuzzleScore(), s.score());
        ASSERT_EQ(board.finished(), og::solved(s));
        ASSERT_EQ(report.victory, v == og::Verdict::Placed && og::solved(s));
        EXPECT_EQ(board.finished() && qt::puzzleScorePerfects(board.currentPuzzleScore(), p.game.idealPuzzleScore),
                  og::perfected(s, p.model.ideal));
        if (og::solved(s)) {
          ++wins;
          break;
        }
      }
    }
    // The generator must exercise both outcomes and reach the end often.
    EXPECT_GT(accepted, releases / 20);
    EXPECT_LT(accepted, releases);
    EXPECT_GT(wins, shape.levels / 10) << wins;
  }
}

}  // namespace
