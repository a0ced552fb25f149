/*
 * Checks the two text readers of the green puzzle, one for levels and one for solutions, against
 * data written inline. A level with bad values still parses: the values are repaired or cut to a
 * limit, and only text that is not JSON fails here. Solutions get no such repair, and one bad cell
 * refuses the whole text. Where log lines matter, a LogCapture is opened before the parse and
 * lines are counted by their bracketed tag, so adding or dropping a message in a reader breaks
 * these tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Log.h"
#include "puzzles/green/rules/GreenLevel.h"

namespace qt {
namespace {

TEST(GreenLevel, ReadsTreesAndWritesThemBack) {
  const std::string text = R"({"idealPuzzleScore": 2, "tutorialText": "tutorial_green_0", "widthFactor": 0.9,
    "trees": [{"treePosition": [-1, 0.5], "treeRadius": 1.5, "kamis": 3}, {"treePosition": [1, 0], "treeRadius": 2}]})";
  const GreenLevelResult r = parseGreenLevel(text);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r.problems.empty());
  ASSERT_EQ(r.level.trees.size(), 2u);
  EXPECT_EQ(r.level.idealPuzzleScore, 2);
  EXPECT_EQ(r.level.tutorialText, "tutorial_green_0");
  EXPECT_FLOAT_EQ(r.level.trees[0].treePosition.y, 0.5f);
  EXPECT_EQ(r.level.trees[1].kamis, 1) << "one kami by default";
  // The second parse reads what the writer produced, so a value lost in writing shows up here.
  // widthFactor is checked only after this round trip.
  const GreenLevelResult again = parseGreenLevel(greenLevelToJson(r.level));
  ASSERT_TRUE(again);
  EXPECT_FLOAT_EQ(again.level.widthFactor, 0.9f);
  EXPECT_FLOAT_EQ(again.level.trees[1].treeRadius, 2.0f);
}

// Bad data is repaired where it stands, with one log line per repair, so the
// face can still show the rest.
TEST(GreenLevel, RepairsBadTreesWithOneLogLineEach) {
  // `radius0` and `kamis0` are what tree 0 must hold after the repair. A bad radius becomes 0,
  // negative kami become 0, and an entry that is no object ends with both at 0.
  struct Case {
    const char* name;
    std::string trees;
    size_t treeCount;
    float radius0;
    int kamis0;
  };
  // Keeps the rest of the level in order, so that the single log line counted is the repair's own.
  // It brings the level to two trees, which avoids the line about too few, and its one kami covers
  // the ideal of 1 even when tree 0 ends with none.
  const std::string good = R"({"treePosition": [1, 0], "treeRadius": 1, "kamis": 1})";
  const std::vector<Case> cases = {
      {"zero radius", R"({"treePosition": [0, 0], "treeRadius": 0, "kamis": 1})", 2, 0, 1},
      {"negative radius", R"({"treePosition": [0, 0], "treeRadius": -2, "kamis": 1})", 2, 0, 1},
      {"radius not a number", R"({"treePosition": [0, 0], "treeRadius": "NaN", "kamis": 1})", 2, 0, 1},
      {"negative kami", R"({"treePosition": [0, 0], "treeRadius": 1, "kamis": -3})", 2, 1, 0},
      {"not an object", R"(7)", 2, 0, 0},
  };
  for (const Case& c : cases) {
    LogCapture log;
    const GreenLevelResult r = parseGreenLevel(R"({"idealPuzzleScore": 1, "trees": [)" + c.trees + "," + good + "]}");
    ASSERT_TRUE(r) << c.name;
    // The bad tree keeps its place in the list, so the good one after it stays at index 1.
    ASSERT_EQ(r.level.trees.size(), c.treeCount) << c.name;
    EXPECT_FLOAT_EQ(r.level.trees[0].treeRadius, c.radius0) << c.name;
    EXPECT_EQ(r.level.trees[0].kamis, c.kamis0) << c.name;
    EXPECT_EQ(log.count("[PuzzleGreenEditor]"), 1u) << c.name;
  }
}

// Every tree stays in play: more than the eight the overlap display shows is
// logged, not cut; only a file beyond any face's reach is cut, as a repair.
TEST(GreenLevel, TooFewTreesAreLoggedAndMoreThanEightAreKept) {
  // No kami are given, so each tree gets the default of one. The ideal of 1 then fits for every n
  // used here and adds no log line.
  const auto trees = [](int n) {
    std::string list;
    for (int i = 0; i < n; ++i)
      list += (i ? "," : "") + std::string(R"({"treePosition": [)") + std::to_string(i) + R"(, 0], "treeRadius": 1})";
    return R"({"idealPuzzleScore": 1, "trees": [)" + list + "]}";
  };
  const struct {
    int authored;
    size_t kept;
    size_t problems;
  } cases[] = {{8, 8, 0},
               {9, 9, 0},
               {GreenLevel::MAX_KEPT_TREES, GreenLevel::MAX_KEPT_TREES, 0},
               {GreenLevel::MAX_KEPT_TREES + 8, GreenLevel::MAX_KEPT_TREES, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.authored);
    LogCapture log;
    const GreenLevelResult r = parseGreenLevel(trees(c.authored));
    ASSERT_TRUE(r);
    EXPECT_EQ(r.level.trees.size(), c.kept);
    EXPECT_EQ(r.problems.size(), c.problems);
    // The line about the display is logged but is not counted as a problem. Eight trees give 0
    // lines, nine give 0 + 1 = 1, and a list cut at MAX_KEPT_TREES gives 1 + 1 = 2.
    EXPECT_EQ(log.count("[PuzzleGreenEditor]"), c.authored > GreenLevel::MAX_TREES ? c.problems + 1 : 0u)
        << "one line says the overlap display shows eight";
  }
  {
    // The block ends this capture before the next one opens. A single tree is kept as well, at the
    // price of one log line.
    LogCapture log;
    const GreenLevelResult r =
        parseGreenLevel(R"({"idealPuzzleScore": 1, "trees": [{"treePosition": [0, 0], "treeRadius": 1}]})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r.level.trees.size(), 1u);
    EXPECT_EQ(log.count("[PuzzleGreenEditor]"), 1u);
  }
  LogCapture log;
  EXPECT_FALSE(parseGreenLevel("{ not json"));
  EXPECT_EQ(log.count("[PuzzleGreenEditor]"), 1u);
}

// The face builds one score icon per point of the ideal: an ideal no solution
// can need (more spaces than kami) is logged and cut to the level's kami.
TEST(GreenLevel, AnIdealBeyondTheLevelsKamiIsCutToThem) {
  // The trees hold 3 + 2 = 5 kami, which is the upper limit for every ideal below: 5 passes
  // unlogged and 6 is cut to 5.
  const std::string trees = R"("trees": [{"treePosition": [0, 0], "treeRadius": 1, "kamis": 3},
                                          {"treePosition": [1, 0], "treeRadius": 1, "kamis": 2}])";
  // The longest number is 2^64 - 1. Narrowed to 32 bits it would read as -1 and end up as 1, so
  // the expected 5 needs the limit applied to the full value.
  const struct {
    const char* ideal;
    int expected;
    bool logged;
  } cases[] = {
      {"1", 1, false},      {"5", 5, false},         {"6", 5, true},
      {"1000000", 5, true}, {"2147483647", 5, true}, {"18446744073709551615", 5, true},
      {"0", 1, true},       {"-4", 1, true},
  };
  for (const auto& c : cases) {
    LogCapture log;
    const GreenLevelResult r = parseGreenLevel(std::string("{\"idealPuzzleScore\": ") + c.ideal + ", " + trees + "}");
    ASSERT_TRUE(r) << c.ideal;
    EXPECT_EQ(r.level.idealPuzzleScore, c.expected) << c.ideal;
    EXPECT_EQ(log.count("[PuzzleGreenEditor]"), c.logged ? 1u : 0u) << c.ideal;
  }
  LogCapture log;
  // The kami total is 0 here, but the lower limit of 1 takes precedence over it, so 9 becomes 1
  // and not 0.
  const GreenLevelResult empty = parseGreenLevel(R"({"idealPuzzleScore": 9, "trees": [
      {"treePosition": [0, 0], "treeRadius": 1, "kamis": 0}, {"treePosition": [1, 0], "treeRadius": 1, "kamis": 0}]})");
  EXPECT_EQ(empty.level.idealPuzzleScore, 1) << "the ideal stays at least 1";
}

TEST(GreenSolutionFile, ReadsWhatItWritesAndRefusesBadCells) {
  GreenSolution s;
  s.score = 2;
  // Each cell is a point followed by the indices of the trees that belong to it.
  s.cells = {{{0.25f, -1.5f}, {0, 2}}, {{1, 1}, {1, 2}}};
  const GreenSolutionResult r = parseGreenSolution(greenSolutionToJson(s));
  ASSERT_TRUE(r);
  ASSERT_EQ(r.solution.cells.size(), 2u);
  EXPECT_FLOAT_EQ(r.solution.cells[0].point.x, 0.25f);
  EXPECT_EQ(r.solution.cells[1].trees, (std::vector<int>{1, 2}));
  // Two refusals, one line each: the first text has a cell without a point, the second a score of
  // 0 and no cells.
  LogCapture log;
  EXPECT_FALSE(parseGreenSolution(R"({"score": 1, "cells": [{"trees": [0, 1]}]})"));
  EXPECT_FALSE(parseGreenSolution(R"({"score": 0, "cells": []})"));
  EXPECT_EQ(log.count("[PuzzleGreenSolution]"), 2u);
}

}  // namespace
}  // namespace qt
