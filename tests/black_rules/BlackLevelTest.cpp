/*
 * Checks how black levels and solutions are read from JSON text, how a solution is written back,
 * and how three numbers become a location name. Both parsers return a result that tests as true on
 * success and carries the data; on bad data it tests as false and one log line is written. The
 * level tests go from a full text to the smallest one accepted, then through texts that must be
 * refused.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "puzzles/black/rules/BlackLevel.h"

namespace qt {
namespace {

TEST(BlackLevelParse, ReadsEveryFieldAndDefaults) {
  const BlackLevelResult result = parseBlackLevel(R"({
    "idealPuzzleScore": 2,
    "widthFactor": 0.9,
    "tutorialText": "tutorial_black_first",
    "moons": [ {"position": [-1.5, 2], "dropCount": 3}, {"position": [1, -0.5]} ],
    "dancers": [ {"startMoon": 1, "endMoon": 0, "dropCount": 2}, {"startMoon": 0, "endMoon": 1} ],
    "tutorialLines": [ {"startStar": 0, "endStar": 1}, {"startStar": 1} ]
  })");
  ASSERT_TRUE(result) << result.error;
  const BlackLevel& level = result.level;
  EXPECT_EQ(level.idealPuzzleScore, 2);
  EXPECT_FLOAT_EQ(level.widthFactor, 0.9f);
  EXPECT_EQ(level.tutorialText, "tutorial_black_first");
  // The sizes are asserted before the entries are read, since indexing a shorter list would be
  // undefined.
  ASSERT_EQ(level.moons.size(), 2u);
  EXPECT_EQ(level.moons[0].position, Vector2(-1.5f, 2));
  EXPECT_EQ(level.moons[0].dropCount, 3);
  EXPECT_EQ(level.moons[1].dropCount, 1) << "dropCount defaults to 1";
  ASSERT_EQ(level.dancers.size(), 2u);
  EXPECT_EQ(level.dancers[0].startMoon, 1);
  EXPECT_EQ(level.dancers[0].dropCount, 2);
  EXPECT_EQ(level.dancers[1].dropCount, 1);
  ASSERT_EQ(level.tutorialLines.size(), 2u);
  EXPECT_EQ(level.tutorialLines[1].endStar, -1) << "no end means the ocean";
}

TEST(BlackLevelParse, MinimalLevel) {
  // An ideal score and one moon with a position are all a level needs. The lists and the text may
  // be absent and come back empty.
  const BlackLevelResult result = parseBlackLevel(R"({"idealPuzzleScore": 1, "moons": [{"position": [0, 0]}]})");
  ASSERT_TRUE(result);
  EXPECT_TRUE(result.level.dancers.empty());
  EXPECT_TRUE(result.level.tutorialLines.empty());
  EXPECT_TRUE(result.level.tutorialText.empty());
  EXPECT_FLOAT_EQ(result.level.widthFactor, 1.0f);
}

TEST(BlackLevelParse, BadDataFailsWithOneLogLine) {
  struct Case {
    const char* name;
    const char* json;
  };
  // From the third case on, the texts are valid JSON objects with one part wrong, so the refusal
  // must come from the check the case names. With a single moon the only index is 0, which puts a
  // dancer to moon 1 out of range.
  const Case cases[] = {
      {"not JSON", "{ moons: "},
      {"not an object", "[1, 2]"},
      {"no ideal score", R"({"moons": [{"position": [0, 0]}]})"},
      {"ideal score zero", R"({"idealPuzzleScore": 0, "moons": [{"position": [0, 0]}]})"},
      {"ideal score as text", R"({"idealPuzzleScore": "2", "moons": [{"position": [0, 0]}]})"},
      {"no moons", R"({"idealPuzzleScore": 1, "moons": []})"},
      {"moon without position", R"({"idealPuzzleScore": 1, "moons": [{"dropCount": 2}]})"},
      {"position with one number", R"({"idealPuzzleScore": 1, "moons": [{"position": [0]}]})"},
      {"negative drops", R"({"idealPuzzleScore": 1, "moons": [{"position": [0, 0], "dropCount": -1}]})"},
      {"fractional drops", R"({"idealPuzzleScore": 1, "moons": [{"position": [0, 0], "dropCount": 1.5}]})"},
      {"dancer to a missing moon",
       R"({"idealPuzzleScore": 1, "moons": [{"position": [0, 0]}], "dancers": [{"startMoon": 0, "endMoon": 1}]})"},
      {"dancer without moons", R"({"idealPuzzleScore": 1, "moons": [{"position": [0, 0]}], "dancers": [{}]})"},
      {"tutorial line without start",
       R"({"idealPuzzleScore": 1, "moons": [{"position": [0, 0]}], "tutorialLines": [{"endStar": 0}]})"},
      {"tutorial text not a string", R"({"idealPuzzleScore": 1, "tutorialText": 3, "moons": [{"position": [0, 0]}]})"},
      {"negative width factor", R"({"idealPuzzleScore": 1, "widthFactor": -1, "moons": [{"position": [0, 0]}]})"},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so the count below covers one parse: two lines for the same fault
    // fail just as none would.
    LogCapture log;
    const BlackLevelResult result = parseBlackLevel(c.json);
    EXPECT_FALSE(result) << c.name;
    EXPECT_FALSE(result.error.empty()) << c.name;
    EXPECT_EQ(log.count("[PuzzleBlackEditor]"), 1u) << c.name;
  }
}

TEST(BlackSolutionFile, RoundTripAndBadData) {
  BlackSolution solution;
  solution.score = 2;
  solution.datas = {{0, 1}, {2, 1}, {1, 3}};
  // The writer's text goes straight into the reader, so the two must agree on the field names and
  // keep the moves in order.
  const BlackSolutionResult read = parseBlackSolution(blackSolutionToJson(solution));
  ASSERT_TRUE(read);
  EXPECT_EQ(read.solution.datas, solution.datas);
  EXPECT_EQ(read.solution.score, 2);

  for (const char* bad :
       {"", R"({"datas": 3})", R"({"datas": [{"from": 1}]})", R"({"datas": [{"from": -1, "to": 0}]})"}) {
    LogCapture log;
    EXPECT_FALSE(parseBlackSolution(bad)) << bad;
    // Solutions log under their own tag, not the one used for levels.
    EXPECT_EQ(log.count("[PuzzleBlackSolution]"), 1u) << bad;
  }
}

TEST(BlackLocation, TwoDigitsEach) {
  // Numbers below ten get a leading zero, while 12 already fills its two digits. Names of equal
  // width sort in number order up to 99.
  EXPECT_EQ(blackLocationName(0, 1, 3), "00_01_03");
  EXPECT_EQ(blackLocationName(0, 0, 12), "00_00_12");
}

}  // namespace
}  // namespace qt
