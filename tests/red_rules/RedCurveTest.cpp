#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzles/red/rules/RedCurve.h"

namespace qt::test {
namespace {

const char* const TABLE =
    "# World 02\n"
    "\n"
    "| element | kind | ideal | effort | new idea |\n"
    "|---|---|---|---|---|\n"
    "| 0 | Puzzle | 0 | 1 | start and gate |\n"
    "| 1 | Narrative | - | - | story |\n"
    "| 2 | Puzzle | 4 | 17 | - |\n";

std::vector<RedCurveFigures> figures() { return {{0, true, 0, 1}, {1, false, 0, 0}, {2, true, 4, 17}}; }

TEST(RedCurve, ReadsTheRowsAndSkipsHeaderAndRule) {
  std::vector<std::string> errors;
  const std::vector<RedCurveRow> rows = parseRedCurve(TABLE, errors);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].kind, "Narrative");
  EXPECT_EQ(rows[2].effort, "17");
  EXPECT_EQ(rows[0].idea, "start and gate");
  EXPECT_TRUE(compareRedCurve(rows, figures()).empty());
}

TEST(RedCurve, EveryDifferenceFromTheMeasuredFiguresIsReported) {
  struct Case {
    const char* name;
    std::string from, to;  // one edit of the table
    std::string expected;  // the one problem it must cause
  };
  const Case cases[] = {
      {"effort drifted", "| 17 |", "| 18 |", "element 2: effort 18, measured 17"},
      {"ideal drifted", "| 4 | 17", "| 5 | 17", "element 2: ideal 5, measured 4"},
      {"page given numbers", "| Narrative | - | - |", "| Narrative | 0 | - |", "element 1: ideal 0, measured -"},
      {"wrong kind", "| 1 | Narrative", "| 1 | Puzzle", "element 1: kind Puzzle, the world says Narrative"},
      {"row missing", "| 2 | Puzzle | 4 | 17 | - |\n", "", "element 2 has no row"},
      {"extra row", "| 2 | Puzzle | 4 | 17 | - |\n", "| 2 | Puzzle | 4 | 17 | - |\n| 3 | Puzzle | 1 | 1 | - |\n",
       "element 3 has a row but no element"},
      {"row twice", "| 2 | Puzzle | 4 | 17 | - |\n", "| 2 | Puzzle | 4 | 17 | - |\n| 2 | Puzzle | 4 | 17 | - |\n",
       "element 2 has two rows"},
  };
  for (const Case& c : cases) {
    std::string table = TABLE;
    const size_t at = table.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.name;
    table.replace(at, c.from.size(), c.to);
    std::vector<std::string> errors;
    const std::vector<std::string> problems = compareRedCurve(parseRedCurve(table, errors), figures());
    EXPECT_TRUE(errors.empty()) << c.name;
    ASSERT_EQ(problems.size(), 1u) << c.name;
    EXPECT_EQ(problems[0], c.expected) << c.name;
  }
}

// The share of random plays that perfect a level is written beside its effort.
TEST(RedCurve, TheRandomPlayShareIsComparedToo) {
  const std::string table =
      "| element | kind | ideal | effort | random perfect | new idea |\n"
      "|---|---|---|---|---|---|\n"
      "| 0 | Puzzle | 0 | 1 | 100.0 % | start and gate |\n"
      "| 1 | Narrative | - | - | - | story |\n"
      "| 2 | Puzzle | 4 | 17 | 12.5 % | - |\n";
  const std::vector<RedCurveFigures> measured = {
      {0, true, 0, 1, 1.0}, {1, false, 0, 0, std::nullopt}, {2, true, 4, 17, 0.125}};
  struct Case {
    const char* name;
    std::string from, to;
    std::string expected;  // empty: no problem
  };
  const Case cases[] = {
      {"as measured", "", "", ""},
      {"share drifted", "| 12.5 % |", "| 12.6 % |", "element 2: random perfect 12.6 %, measured 12.5 %"},
      {"share left out", "| 17 | 12.5 % | - |", "| 17 | - |", "element 2: random perfect missing, measured 12.5 %"},
      {"page given a share", "| - | - | - | story", "| - | - | 3.0 % | story",
       "element 1: random perfect 3.0 %, measured -"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string edited = table;
    if (!c.from.empty()) edited.replace(edited.find(c.from), c.from.size(), c.to);
    std::vector<std::string> errors;
    const std::vector<RedCurveRow> rows = parseRedCurve(edited, errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(rows[0].idea, "start and gate");
    const std::vector<std::string> problems = compareRedCurve(rows, measured);
    EXPECT_EQ(problems.size(), c.expected.empty() ? 0u : 1u);
    if (!problems.empty()) {
      EXPECT_EQ(problems[0], c.expected);
    }
  }
}

TEST(RedCurve, ARowWithTheWrongNumberOfCellsIsAnError) {
  std::vector<std::string> errors;
  const std::vector<RedCurveRow> rows = parseRedCurve("| 0 | Puzzle | 0 | 1 |\n| 1 | Puzzle | 2 | 3 | - |\n", errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "line 1: expected 5 or 6 cells, found 4");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].element, 1);
}

}  // namespace
}  // namespace qt::test
