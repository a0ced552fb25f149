// Seeded random small levels, played by both the model and the game's rules:
// every target a release can pick, every line's legality and effect, the
// score, victory and the proven minimum must agree. Moons sit on a quarter
// grid so that exact boundaries (three moons on a line, ties between two
// moons, a moon 0.25 from a line, the edge of the ocean's strip) come up often.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "puzzles/black/rules/BlackSolver.h"
#include "tests/oracle_black/Compare.h"

namespace {

namespace ob = oracle_black;

// Both moon bounds are inclusive: {2, 5, 0, false, false} gives two to five moons and no dancers.
struct Shape {
  int minMoons, maxMoons, maxDancers;
  bool nearOcean;  // some moons in or beside the ocean's strip
  bool offGrid;    // anywhere, not on the quarter grid
};

ob::Level randomLevel(std::mt19937& rng, const Shape& shape) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  ob::Level level;
  const int n = pick(shape.minMoons, shape.maxMoons);
  for (int i = 0; i < n; ++i) {
    ob::Moon m;
    // Off the grid, each moon draws its own unit between 0.225 and 0.275 and uses it for x and y,
    // so a pick of 12 lands between 2.7 and 3.3 instead of on 3.
    const double unit = shape.offGrid ? 0.25 * std::uniform_real_distribution<double>(0.9, 1.1)(rng) : 0.25;
    m.x = pick(-12, 12) * unit;
    // Near the ocean about one moon in three takes y from -6.5 to -4 on the grid; the others lie
    // between -4 and 5.
    m.y = (shape.nearOcean && pick(0, 2) == 0 ? pick(-26, -16) : pick(-16, 20)) * unit;
    m.drops = pick(0, 4);
    level.moons.push_back(m);
  }
  // A dancer needs two different moons; with one moon the draw for b would have the invalid range
  // 0 to -1.
  const int dancers = n >= 2 ? pick(0, shape.maxDancers) : 0;
  for (int d = 0; d < dancers; ++d) {
    const int a = pick(0, n - 1);
    int b = pick(0, n - 2);
    // Shifting past a keeps the two moons distinct and the choice even: with four moons and a = 1,
    // draws 0, 1, 2 become 0, 2, 3.
    if (b >= a) ++b;
    level.dancers.push_back({a, b, pick(0, 2)});
  }
  // The ideal is drawn without regard to the real minimum, so a win may or may not be perfect.
  level.ideal = pick(1, 3);
  return level;
}

// Written into the trace so that a failing level can be rebuilt by hand. The stream prints six
// significant digits, so off-grid coordinates appear rounded.
std::string describe(const ob::Level& level, double width) {
  std::ostringstream out;
  out << "width " << width << " moons";
  for (const ob::Moon& m : level.moons) out << " (" << m.x << "," << m.y << ":" << m.drops << ")";
  out << " dancers";
  for (const ob::Dancer& d : level.dancers) out << " " << d.a << "-" << d.b << ":" << d.drops;
  return out.str();
}

const double WIDTHS[] = {6.0, 7.5, 9.0, 12.0};

TEST(BlackRandomAgainstModel, PickingLegalityEffectsAndScoreAgreeOverRandomPlay) {
  // The fixed seed repeats the same levels on each run with one standard library; another library
  // may map the same generator to different ones, as the distributions are not specified exactly.
  std::mt19937 rng(20261224);
  const Shape shapes[] = {{2, 5, 0, false, false},
                          {3, 6, 2, false, false},
                          {2, 6, 2, true, false},
                          {5, 8, 3, true, false},
                          {3, 7, 2, true, true}};
  int levels = 0, lines = 0, refusals = 0, wins = 0;
  for (int round = 0; round < 5000; ++round) {
    const Shape& shape = shapes[round % 5];
    const ob::Level level = randomLevel(rng, shape);
    const double width = WIDTHS[rng() % 4];
    const ob::Board board{width, 16, 1.3};
    SCOPED_TRACE(describe(level, width));
    qt::BlackBoard game = qt::BlackBoard::fromLevel(ob::toGame(level), ob::toGame(board));
    ob::State s = ob::start(level, board);
    ASSERT_EQ(ob::difference(game, s), "") << "at load";
    ++levels;
    const int n = static_cast<int>(s.moons.size());

    for (int from = 0; from < n; ++from)
      for (int to = 0; to < n; ++to)
        ASSERT_EQ(ob::reachable(s, board, from, to), game.releasePointFor(from, to).has_value())
            << "can a release pick " << to << " from " << from;

    // Random play, moves drawn from every pair so that refusals are tried too.
    for (int step = 0; step < 3 * n && !s.won; ++step) {
      const int from = static_cast<int>(rng() % static_cast<unsigned>(n));
      const int to = static_cast<int>(rng() % static_cast<unsigned>(n));
      SCOPED_TRACE("line " + std::to_string(from) + " -> " + std::to_string(to));
      const ob::Verdict v = ob::judgeReachable(s, from, to);
      // The game is asked before either side moves. A refused line is then played on neither, and
      // the difference check below also shows that asking left the game's board unchanged.
      ASSERT_EQ(ob::accepted(v), game.lineIsValid(from, to)) << "model says " << ob::name(v);
      if (ob::accepted(v)) {
        // These values must be taken before play changes s. A line is expected to move the whole
        // count of its first moon, so sent is that full count.
        const int sent = s.count[from];
        const bool wasStart = !s.in[from];
        const bool oceanWasClosed = s.out[s.ocean()];
        int aliveBefore = 0;
        for (const ob::DancerState& d : s.dancers) aliveBefore += d.alive ? 1 : 0;
        ob::play(s, from, to);
        int aliveAfter = 0;
        for (const ob::DancerState& d : s.dancers) aliveAfter += d.alive ? 1 : 0;
        const qt::BlackLineReport r = game.tryLine(from, to);
        ASSERT_TRUE(r.accepted);
        EXPECT_EQ(r.movedDrops, sent);
        EXPECT_EQ(r.becameStartMoon, wasStart);
        // The report flags only the line that turns the ocean from closed to open, not later lines
        // while it stays open.
        EXPECT_EQ(r.oceanOpened, oceanWasClosed && !s.out[s.ocean()]);
        EXPECT_EQ(static_cast<int>(r.killedDancers.size()), aliveBefore - aliveAfter);
        // Each dancer still alive changes sides after a line, except after the winning one, which
        // reports no toggles.
        EXPECT_EQ(static_cast<int>(r.toggles.size()), s.won ? 0 : aliveAfter);
        EXPECT_EQ(r.victory, s.won);
        if (s.won) EXPECT_EQ(r.perfected, ob::perfected(s, level.ideal));
        ++lines;
      } else {
        ++refusals;
      }
      ASSERT_EQ(ob::difference(game, s), "");
    }
    wins += s.won ? 1 : 0;
  }
  // Guards against a run that agrees because little happened: some levels must be won, and
  // accepted and refused lines must each average more than one per level.
  EXPECT_GT(wins, 0);
  EXPECT_GT(lines, levels);
  EXPECT_GT(refusals, levels);
}

TEST(BlackRandomAgainstModel, BothSolversProveTheSameMinimum) {
  std::mt19937 rng(7);
  const Shape shapes[] = {{2, 5, 1, false, false}, {3, 6, 2, true, false}, {3, 6, 2, true, true}};
  int solvable = 0;
  for (int round = 0; round < 3000; ++round) {
    const ob::Level level = randomLevel(rng, shapes[round % 3]);
    const double width = WIDTHS[rng() % 4];
    const ob::Board board{width, 16, 1.3};
    SCOPED_TRACE(describe(level, width));
    const ob::SolveResult mine = ob::solve(level, board);
    const qt::BlackSolveResult theirs = qt::BlackSolver::solve(ob::toGame(level), ob::toGame(board));
    // A search that stopped early proves neither a minimum nor that no win exists, so completeness
    // is required before the answers are compared.
    ASSERT_TRUE(theirs.complete);
    ASSERT_EQ(mine.minimum.has_value(), theirs.solvable);
    // Agreeing that a level cannot be won is a full result; skipping here also keeps the empty
    // minimum from being dereferenced below.
    if (!theirs.solvable) continue;
    ++solvable;
    EXPECT_EQ(*mine.minimum, theirs.minimumScore);
    // Each side's best play wins on the other side with that score.
    qt::BlackBoard game = qt::BlackBoard::fromLevel(ob::toGame(level), ob::toGame(board));
    for (const auto& [from, to] : mine.moves) ASSERT_TRUE(game.tryLine(from, to).accepted);
    EXPECT_EQ(game.currentPuzzleScore(), *mine.minimum);
    ob::State s = ob::start(level, board);
    for (const qt::BlackSolutionStep& step : theirs.solution)
      ASSERT_TRUE(ob::accepted(ob::play(s, step.from, step.to)));
    EXPECT_TRUE(s.won);
    EXPECT_EQ(s.finalScore, theirs.minimumScore);
  }
  // Without enough solvable levels among the 3000, the minimum and the replays would hardly be
  // tested.
  EXPECT_GT(solvable, 100);
}

}  // namespace
