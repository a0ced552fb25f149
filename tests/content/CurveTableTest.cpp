/*
 * Checks the reader of the Markdown tables that describe a world's puzzles, and the comparison of
 * such a table with the facts. One good table is parsed as it stands, then spoilt in one place per
 * case, and the number of reported differences is counted.
 */
#include <gtest/gtest.h>

#include "progress/CurveTable.h"

namespace qt {
namespace {

// The prose line holds a bar as well, so a reader that took every line with a bar for a row would
// fail on it.
const char* const kTable = R"(# World 9

Prose before the table | with a bar.

| element | kind | ideal | effort | new idea |
|---|---|---|---|---|
| 0 | Puzzle | 1 | 12 | the ocean |
| 1 | Narrative | - | - | - |
| 2 | Puzzle | 2 | 340 | - |
)";

// The facts that match kTable exactly; a dash in a cell corresponds to nullopt.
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

// Each case changes either the text or the facts. A row that cannot be read counts twice, once as
// an error and once as a missing element.
TEST(CurveTable, EveryDifferenceIsReported) {
  struct Case {
    const char* name;
    std::string from, to;  // replaced in the table text
    std::vector<CurveFact> facts;
    size_t differences;
  };
  const std::string rowTwo = "| 2 | Puzzle | 2 | 340 | - |\n";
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
    // An empty pattern leaves the table alone, for the case where only the facts grew.
    if (!c.from.empty()) {
      const size_t at = text.find(c.from);
      // A pattern that is not found would leave the table unspoilt and the case without meaning.
      ASSERT_NE(at, std::string::npos) << c.name;
      text.replace(at, c.from.size(), c.to);
    }
    EXPECT_EQ(compareCurve(CurveTable::parse(text), c.facts).size(), c.differences) << c.name;
  }
}

}  // namespace
}  // namespace qt
