/*
 * Checks that a level curve written as a Markdown table is parsed into rows and compared with
 * measured figures, one message for each difference. Text goes through CurveTable::parse, which
 * collects malformed rows in errors, and compareCurve then sets the parsed rows against a list of
 * CurveFact values. The comparison tests start from a table that agrees with its figures and edit
 * one spot, so a single known message must come out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/CurveTable.h"

namespace qt::test {
namespace {

// Must agree with figures() row for row; a mismatch here would add a second problem to every
// edited case below.
const char* const TABLE =
    "# World 02\n"
    "\n"
    "| element | kind | ideal | effort | new idea |\n"
    "|---|---|---|---|---|\n"
    "| 0 | Puzzle | 0 | 1 | start and gate |\n"
    "| 1 | Narrative | - | - | story |\n"
    "| 2 | Puzzle | 4 | 17 | - |\n";

// A red world's curve, read by the one reader every kind's check uses.
std::vector<CurveFact> figures() {
  // The share is nullopt because TABLE has no random perfect column, so neither side has one to
  // compare.
  return {CurveFact::puzzle(0, 0, 1, std::nullopt), CurveFact::page(1), CurveFact::puzzle(2, 4, 17, std::nullopt)};
}

TEST(RedCurve, ReadsTheRowsAndSkipsHeaderAndRule) {
  const CurveTable table = CurveTable::parse(TABLE);
  EXPECT_TRUE(table.errors.empty());
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_EQ(table.rows[1].kind, "Narrative");
  EXPECT_EQ(table.rows[2].effort, 17u);
  EXPECT_EQ(table.rows[0].newIdea, "start and gate");
  EXPECT_TRUE(compareCurve(table, figures()).empty());
}

TEST(RedCurve, EveryDifferenceFromTheMeasuredFiguresIsReported) {
  struct Case {
    const char* name;
    std::string from, to;  // one edit of the table
    std::string expected;  // the one problem it must cause
  };
  // Each edit still leaves well-formed rows, so the differences must come from compareCurve and
  // not from parse errors. A dash is a value too: a page with ideal 0 differs from one with no
  // ideal.
  const Case cases[] = {
      {"effort drifted", "| 17 |", "| 18 |", "element 2: effort 18, measured 17"},
      {"ideal drifted", "| 4 | 17", "| 5 | 17", "element 2: ideal 5, is 4"},
      {"page given numbers", "| Narrative | - | - |", "| Narrative | 0 | - |", "element 1: ideal 0, is -"},
      {"wrong kind", "| 1 | Narrative", "| 1 | Puzzle", "element 1: kind Puzzle, is Narrative"},
      {"row missing", "| 2 | Puzzle | 4 | 17 | - |\n", "", "element 2 has no row"},
      {"extra row", "| 2 | Puzzle | 4 | 17 | - |\n", "| 2 | Puzzle | 4 | 17 | - |\n| 3 | Puzzle | 1 | 1 | - |\n",
       "element 3 is not in the world"},
      {"row twice", "| 2 | Puzzle | 4 | 17 | - |\n", "| 2 | Puzzle | 4 | 17 | - |\n| 2 | Puzzle | 4 | 17 | - |\n",
       "element 2 has more than one row"},
  };
  for (const Case& c : cases) {
    std::string table = TABLE;
    const size_t at = table.find(c.from);
    // Without this check, a case whose text no longer occurs in TABLE would make replace throw
    // instead of naming the case.
    ASSERT_NE(at, std::string::npos) << c.name;
    table.replace(at, c.from.size(), c.to);
    const CurveTable parsed = CurveTable::parse(table);
    const std::vector<std::string> problems = compareCurve(parsed, figures());
    EXPECT_TRUE(parsed.errors.empty()) << c.name;
    // Stops before problems[0] is read from an empty list, and also catches one edit being
    // reported twice.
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
  // Shares are fractions here and percentages in the table: 0.125 matches 12.5 %.
  const std::vector<CurveFact> measured = {CurveFact::puzzle(0, 0, 1, 1.0), CurveFact::page(1),
                                           CurveFact::puzzle(2, 4, 17, 0.125)};
  struct Case {
    const char* name;
    std::string from, to;
    std::string expected;  // empty: no problem
  };
  // Leaving the share out gives row 2 five cells under a six-column header. That still parses,
  // since five or six cells are accepted, and the gap shows up as a missing share.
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
    const CurveTable parsed = CurveTable::parse(edited);
    EXPECT_TRUE(parsed.errors.empty());
    ASSERT_FALSE(parsed.rows.empty());
    EXPECT_EQ(parsed.rows[0].newIdea, "start and gate");
    const std::vector<std::string> problems = compareCurve(parsed, measured);
    EXPECT_EQ(problems.size(), c.expected.empty() ? 0u : 1u);
    if (!problems.empty()) {
      EXPECT_EQ(problems[0], c.expected);
    }
  }
}

TEST(RedCurve, ARowWithTheWrongNumberOfCellsIsAnError) {
  // The first row has four cells and the second five. Only the first is refused, under its line
  // number counted from 1, and element 1 is still read, so one bad row doesn't lose the rest.
  const CurveTable table = CurveTable::parse("| 0 | Puzzle | 0 | 1 |\n| 1 | Puzzle | 2 | 3 | - |\n");
  ASSERT_EQ(table.errors.size(), 1u);
  EXPECT_EQ(table.errors[0], "line 1: expected 5 or 6 cells, found 4");
  ASSERT_EQ(table.rows.size(), 1u);
  EXPECT_EQ(table.rows[0].element, 1);
}

}  // namespace
}  // namespace qt::test
