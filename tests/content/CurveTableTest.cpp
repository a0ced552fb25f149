/*
 * Checks that a world's curve table, written in markdown, is parsed correctly and that its
 * disagreements with the measured facts are counted. CurveTable::parse turns the text into rows
 * and errors; compareCurve sets these against a list of CurveFact and returns one entry per
 * difference, parse errors included. The tests start from a table that agrees, change one spot in
 * the text or the facts, and expect an exact number of differences.
 */
#include <gtest/gtest.h>

#include "progress/CurveTable.h"

namespace qt {
namespace {

// Holds decoys on purpose: a heading, prose with a bar in it, a blank line and the column rule
// must be neither rows nor errors. A dash stands for no value.
const char* const kTable = R"(# World 9

Prose before the table | with a bar.

| element | kind | ideal | effort | new idea |
|---|---|---|---|---|
| 0 | Puzzle | 1 | 12 | the ocean |
| 1 | Narrative | - | - | - |
| 2 | Puzzle | 2 | 340 | - |
)";

// The facts that kTable states correctly. A story page has no ideal or effort, hence the empty
// optionals that match its dashes.
std::vector<CurveFact> truth() {
  return {{0, "Puzzle", 1, 12}, {1, "Narrative", std::nullopt, std::nullopt}, {2, "Puzzle", 2, 340}};
}

TEST(CurveTable, ReadsRowsAndSkipsEverythingElse) {
  const CurveTable table = CurveTable::parse(kTable);
  EXPECT_TRUE(table.errors.empty());
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_EQ(table.rows[0].newIdea, "the ocean");
  EXPECT_EQ(table.rows[1].kind, "Narrative");
  EXPECT_FALSE(table.rows[1].effort.has_value());
  EXPECT_EQ(table.rows[2].effort, 340u);
  EXPECT_TRUE(compareCurve(table, truth()).empty());
}

TEST(CurveTable, EveryDifferenceIsReported) {
  struct Case {
    const char* name;
    std::string from, to;  // replaced in the table text
    std::vector<CurveFact> facts;
    size_t differences;
  };
  // The line break is part of the row, so that removing or doubling it leaves no blank or joined
  // lines.
  const std::string rowTwo = "| 2 | Puzzle | 2 | 340 | - |\n";
  // The counts are exact, so one mistake must not set off a string of reports. Two are due where a
  // row cannot be read: "lots" gives one parse error, and element 2 is then missing from the rows
  // as well.
  const Case cases[] = {
      {"effort drifted", "| 340 |", "| 341 |", truth(), 1},
      {"ideal drifted", "| 2 | 340", "| 3 | 340", truth(), 1},
      {"kind swapped", "| 1 | Narrative |", "| 1 | Puzzle |", truth(), 1},
      {"a row missing", rowTwo, "", truth(), 1},
      {"a row repeated", rowTwo, rowTwo + rowTwo, truth(), 1},
      {"a row too many", rowTwo, rowTwo + "| 3 | Puzzle | 1 | 5 | - |\n", truth(), 1},
      {"a cell missing", rowTwo, "| 2 | Puzzle | 2 | 340 |\n", truth(), 2},  // unreadable, so also missing
      {"not a number", "| 340 |", "| lots |", truth(), 2},
      {"a puzzle without effort", "| 340 |", "| - |", truth(), 1},
      {"the world grew", "", "",
       [] {
         auto f = truth();
         f.push_back({3, "Puzzle", 1, 9});
         return f;
       }(),
       1},
  };
  for (const Case& c : cases) {
    std::string text = kTable;
    if (!c.from.empty()) {
      const size_t at = text.find(c.from);
      // If the text to replace were not found, the case would not test its change, and replace()
      // would throw on npos.
      ASSERT_NE(at, std::string::npos) << c.name;
      text.replace(at, c.from.size(), c.to);
    }
    EXPECT_EQ(compareCurve(CurveTable::parse(text), c.facts).size(), c.differences) << c.name;
  }
}

// Beside the effort, the share of random plays that perfect the level.
TEST(CurveTable, TheRandomPlayShareIsReadAndCompared) {
  const std::string table =
      "| element | kind | ideal | effort | random perfect | new idea |\n"
      "|---|---|---|---|---|---|\n"
      "| 0 | Puzzle | 1 | 12 | 40.0 % | the ocean |\n"
      "| 1 | Narrative | - | - | - | - |\n";
  // The share is a fraction here and a percentage in the table: 0.4 matches "40.0 %".
  const std::vector<CurveFact> facts = {{0, "Puzzle", 1, 12, 0.4}, {1, "Narrative", std::nullopt, std::nullopt, {}}};
  struct Case {
    const char* name;
    std::string from, to;
    size_t differences;
  };
  // Leaving the share out shortens the row to five cells under six headings. It must still parse,
  // with the new idea read from its last cell, and count as one difference.
  const Case cases[] = {
      {"as measured", "", "", 0},
      {"share drifted", "| 40.0 % |", "| 39.9 % |", 1},
      {"share left out", "| 12 | 40.0 % |", "| 12 |", 1},
      {"a page given a share", "| - | - | - | - |", "| - | - | 1.0 % | - |", 1},
  };
  for (const Case& c : cases) {
    std::string text = table;
    if (!c.from.empty()) text.replace(text.find(c.from), c.from.size(), c.to);
    const CurveTable parsed = CurveTable::parse(text);
    EXPECT_TRUE(parsed.errors.empty()) << c.name;
    ASSERT_FALSE(parsed.rows.empty()) << c.name;
    EXPECT_EQ(parsed.rows[0].newIdea, "the ocean") << c.name;
    EXPECT_EQ(compareCurve(parsed, facts).size(), c.differences) << c.name;
  }
  // One decimal is kept, so 0.1234 becomes 12.3; this is also why 39.9 against 40.0 is the
  // smallest drift a table can show.
  EXPECT_EQ(curveShareText(0.1234), "12.3 %");
  EXPECT_EQ(curveShareText(std::nullopt), "-");
}

}  // namespace
}  // namespace qt
