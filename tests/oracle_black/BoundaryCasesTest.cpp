// The exact boundaries of the line rules, each judged by the model and by the
// game's rules on one small board: the game must accept a line exactly when
// the model does, and the model's reading is pinned by `expected`.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzles/black/rules/BlackBoard.h"
#include "puzzles/black/rules/BlackLevel.h"
#include "tests/oracle_black/Compare.h"

namespace {

namespace ob = oracle_black;

struct Case {
  const char* name;
  std::vector<ob::Moon> moons;
  std::vector<std::pair<int, int>> before;  // lines drawn first, all accepted
  std::pair<int, int> line;
  bool expected;
};

const std::vector<Case> CASES = {
    {"equal drops are enough", {{-2, 2, 3}, {2, 2, 3}, {0, -2, 1}}, {}, {0, 1}, true},
    {"one drop short is refused", {{-2, 2, 3}, {2, 2, 2}, {0, -2, 1}}, {}, {0, 1}, false},
    {"a moon exactly 0.25 off the line is not closer", {{-2, 0, 1}, {2, 0, 1}, {0, 0.25, 1}}, {}, {0, 1}, true},
    {"a moon 0.2 off the line blocks it", {{-2, 0, 1}, {2, 0, 1}, {0, 0.2, 1}}, {}, {0, 1}, false},
    // The line from (0.5, 4.25) to (0.75, -4.75) leans so that moon 2 sits
    // 0.24990 from it: closer than 0.25 by far more than any float noise.
    {"a moon 0.2499 off a leaning line blocks it",
     {{0.75, -4.75, 4}, {0.5, 4.25, 4}, {0.5, -4.75, 2}},
     {},
     {1, 0},
     false},
    {"collinear lines never cross", {{-3, 0, 1}, {-1, 0, 1}, {1, 0, 1}, {3, 0, 1}}, {{0, 1}}, {2, 3}, true},
    // Moon 0's line to moon 1 starts on moon 1's centre: the rim offsets
    // leave it no length, and a line of no length crosses nothing.
    {"a line of no length crosses nothing",
     {{-0.25, -5.5, 3}, {-0.5, -5.5, 2}, {-3, -3, 1}, {-3.5, -5.5, 1}},
     {{2, 1}, {0, 1}},
     {3, 1},
     true},
    {"a crossing line is refused", {{-2, 2, 1}, {2, -2, 1}, {-2, -2, 1}, {2, 2, 1}}, {{0, 1}}, {2, 3}, false},
    {"head to tail is allowed", {{-2, 2, 1}, {2, 2, 1}, {0, 4, 2}}, {{0, 1}}, {1, 2}, true},
    {"two lines may end at one moon", {{-2, 2, 1}, {2, 2, 1}, {0, 0, 2}}, {{0, 2}}, {1, 2}, true},
    {"a sent moon is closed as a target", {{-2, 2, 2}, {2, 2, 0}, {0, 0, 2}}, {{2, 0}}, {1, 2}, false},
    {"the ocean is closed while two moons hold drops", {{-2, 2, 1}, {2, 2, 1}}, {}, {0, 2}, false},
    {"the ocean opens when one moon is left", {{-2, 2, 1}, {2, 2, 1}}, {{0, 1}}, {1, 2}, true},
    {"a moon within the ocean's strip is reached from its edge", {{0, -5, 2}, {0, 2, 1}}, {}, {1, 0}, true},
    {"a moon 1.3 below the strip cannot be picked", {{0, -5.8, 2}, {0, 2, 1}}, {}, {1, 0}, false},
    {"a moon just under 1.3 below the strip can", {{0, -5.79, 2}, {0, 2, 1}}, {}, {1, 0}, true},
    {"a strip moon whose only spot is a tie with the start",
     {{-0.75, -5, 3}, {-0.25, -5, 1}, {0, -4.25, 1}, {0, 3, 0}},
     {},
     {0, 1},
     false},
    {"a moon on the start moon's spot can never be picked", {{1, 1, 1}, {1, 1, 1}, {-2, 2, 0}}, {}, {0, 1}, false},
};

TEST(BlackBoundariesAgainstModel, GameAndModelDecideEveryBoundaryAlike) {
  const ob::Board board{9, 16, 1.3};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    ob::Level level;
    level.moons = c.moons;
    level.ideal = 1;
    qt::BlackBoard game = qt::BlackBoard::fromLevel(ob::toGame(level), ob::toGame(board));
    ob::State s = ob::start(level, board);
    for (const auto& [from, to] : c.before) {
      ASSERT_TRUE(ob::accepted(ob::play(s, from, to)));
      ASSERT_TRUE(game.tryLine(from, to).accepted);
    }
    const ob::Verdict v = ob::judgeReachable(s, c.line.first, c.line.second);
    EXPECT_EQ(ob::accepted(v), c.expected) << "model: " << ob::name(v);
    EXPECT_EQ(game.lineIsValid(c.line.first, c.line.second), c.expected) << "game";
  }
}

TEST(BlackBoundariesAgainstModel, ReleasePointsSnapAlike) {
  ob::Level level;
  level.moons = {{-1, 0, 1}, {1, 0, 1}, {0, 3, 1}};
  const ob::Board board{9, 16, 1.3};
  const qt::BlackBoard game = qt::BlackBoard::fromLevel(ob::toGame(level), ob::toGame(board));
  const ob::State s = ob::start(level, board);
  struct Release {
    double x, y;
    std::optional<int> picks;  // from moon 2
  } releases[] = {
      {0, 0, 0},       // tie between 0 and 1: the earlier moon
      {1.3, 0, 1},     // 0.3 from moon 1
      {2.3, 0, {}},    // exactly 1.3 from moon 1: not closer
      {0, -4.5, {}},   // on the strip's top edge and near nothing
      {0, -4.51, 3},   // just inside the strip: the ocean
      {1.75, -6, {}},  // on the strip's side edge
      {1.74, -6, 3},   // inside it
      {0, 2.5, {}},    // nearest is the start moon itself
  };
  for (const Release& r : releases) {
    SCOPED_TRACE(std::to_string(r.x) + ", " + std::to_string(r.y));
    EXPECT_EQ(ob::pickAt(s, board, 2, r.x, r.y), r.picks) << "model";
    int found = 2;
    qt::BlackLineState line = game.beginLine(2);
    const bool touches = qt::BlackBoard::LineTouchesMoon(qt::Vector2(static_cast<float>(r.x), static_cast<float>(r.y)),
                                                         found, game.moons(), line, 1.3f);
    EXPECT_EQ(touches ? std::optional<int>(found) : std::nullopt, r.picks) << "game";
  }
}

TEST(BlackBoundariesAgainstModel, TheLargestLevelLoadsAndPlaysAlike) {
  // 31 moons and the ocean fill the solver's table; every drop count at its limit.
  ob::Level level;
  for (int i = 0; i < 31; ++i) {
    const int row = i / 8;
    const int column = i % 8;
    level.moons.push_back({-3.5 + column, -4 + 2.5 * row, 99});
  }
  level.dancers.push_back({0, 1, 99});
  level.ideal = 1;
  const ob::Board board{6, 16, 1.3};
  qt::BlackBoard game = qt::BlackBoard::fromLevel(ob::toGame(level), ob::toGame(board));
  ob::State s = ob::start(level, board);
  ASSERT_EQ(ob::difference(game, s), "");
  for (int from = 0; from < 31; ++from) {
    const int to = (from * 7 + 3) % 32;
    ASSERT_EQ(ob::accepted(ob::judgeReachable(s, from, to)), game.lineIsValid(from, to)) << from << " -> " << to;
    if (ob::accepted(ob::play(s, from, to))) ASSERT_TRUE(game.tryLine(from, to).accepted);
    ASSERT_EQ(ob::difference(game, s), "");
  }
}

TEST(BlackBoundariesAgainstModel, MalformedLevelFilesAreRefusedWithAReason) {
  const char* bad[] = {
      "",
      "not json",
      "[]",
      R"({"moons": [{"position": [0, 0]}]})",
      R"({"idealPuzzleScore": 0, "moons": [{"position": [0, 0]}]})",
      R"({"idealPuzzleScore": 1, "moons": []})",
      R"({"idealPuzzleScore": 1, "moons": [{"position": [0]}]})",
      R"({"idealPuzzleScore": 1, "moons": [{"position": [0, 0], "dropCount": -1}]})",
      R"({"idealPuzzleScore": 1, "moons": [{"position": [0, 0], "dropCount": 100}]})",
      R"({"idealPuzzleScore": 1, "moons": [{"position": [0, 0]}], "dancers": [{"startMoon": 0, "endMoon": 1}]})",
      R"({"idealPuzzleScore": 1, "moons": [{"position": [0, 0]}], "dancers": [{"startMoon": -1, "endMoon": 0}]})",
  };

  for (const char* text : bad) {
    SCOPED_TRACE(text);
    const qt::BlackLevelResult r = qt::parseBlackLevel(text);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
  }
}

}  // namespace

namespace {

struct Reach {
  const char* name;
  std::vector<ob::Moon> moons;
  int from, to;
  bool expected;
};

// Whether any release picks the target: in the ocean's strip a moon is
// reached only from outside it, in the part of the face where it is nearest.
const std::vector<Reach> REACH = {
    {"a strip moon with room above the strip", {{0, 3, 0}, {0, -5, 1}}, 0, 1, true},
    {"a strip moon 1.3 below the strip", {{0, 3, 0}, {0, -5.8, 1}}, 0, 1, false},
    // Moon 2 is reachable only right of the strip, in a sliver below the
    // border it shares with the earlier moon 1 just beside it.
    {"a strip moon reached in a sliver beside a close neighbour",
     {{0, 2, 0}, {1.16327, -6.04898, 0}, {1.06204, -6.10671, 4}},
     0,
     2,
     true},
    // Right of the strip moon 0 is nearest only at (1.75, -6), where it ties
    // with moons 3 and 4 and wins as the earliest.
    {"a strip moon reached only at a tie it wins",
     {{1, -5.75, 1}, {-1.25, -4, 2}, {1.25, -4.75, 3}, {1, -6.25, 3}, {1.5, -5.25, 2}},
     1,
     0,
     true},
    {"a strip moon reached on the strip's edge where it wins a tie",
     {{-0.5, -6.5, 4}, {-3, -6.5, 3}, {3, -4.5, 0}},
     2,
     0,
     true},
    // On the strip's top edge moon 2 wins its tie with the later moon 3, but
    // at the point of that edge nearest to it the earlier moon 1 ties too.
    {"a strip moon reached along the strip's edge past a three-way tie",
     {{-0.75, -5.75, 2}, {1.25, -4.5, 3}, {0.5, -5.25, 2}, {0.5, -3.75, 4}},
     0,
     2,
     true},
    {"a strip moon whose only spot ties with the start moon",
     {{-0.75, -5, 3}, {-0.25, -5, 1}, {0, -4.25, 1}},
     0,
     1,
     false},
};

TEST(BlackBoundariesAgainstModel, ReleasesThatCanPickAStripMoon) {
  const ob::Board board{9, 16, 1.3};
  for (const Reach& c : REACH) {
    SCOPED_TRACE(c.name);
    ob::Level level;
    level.moons = c.moons;
    level.ideal = 1;
    const qt::BlackBoard game = qt::BlackBoard::fromLevel(ob::toGame(level), ob::toGame(board));
    const ob::State s = ob::start(level, board);
    EXPECT_EQ(ob::reachable(s, board, c.from, c.to), c.expected) << "model";
    const std::optional<qt::Vector2> p = game.releasePointFor(c.from, c.to);
    EXPECT_EQ(p.has_value(), c.expected) << "game";
    if (p) EXPECT_EQ(ob::pickAt(s, board, c.from, p->x, p->y), std::optional<int>(c.to)) << "the game's point";
  }
}

}  // namespace
