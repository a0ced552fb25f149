/*
 * Feeds small Markdown tables to CurveTable::parse and hands the result to compareCurve with the
 * measured facts in kFigures, which returns one text per difference. The first tests go through
 * differences(), which wraps bare rows in a five-column document; the last builds its own
 * six-column header and its own copy of the facts. Wrong rows are expected to come back as
 * differences in that same list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/CurveTable.h"

namespace qt {
namespace {

// A world of a tutorial, a story page and a harder puzzle, as the solver
// measures it; the rows name elements by index or by location.
const std::vector<CurveFact> kFigures = {CurveFact::puzzle(0, 1, 3, std::nullopt), CurveFact::page(1),
                                         CurveFact::puzzle(2, 4, 120, std::nullopt)};

// The title and the prose line stand before the table so that parsing has to find its way past
// them.
const std::string kHeader =
    "# World 1\n\nSome words first.\n\n| element | kind | ideal | effort | new idea |\n|---|---|---|---|---|\n";

// The added line break ends a last row that has none, so the note follows the table directly;
// after rows that end in one, a blank line comes between. Either way the note's bar must not make
// it count as a row.
std::vector<std::string> differences(const std::string& rows) {
  return compareCurve(CurveTable::parse(kHeader + rows + "\nA note after the table | with a bar.\n"), kFigures);
}

TEST(ToolCurveTable, AMatchingTableHasNoDifferencesWhetherRowsNameIndicesOrLocations) {
  EXPECT_TRUE(
      differences("| 0 | Puzzle | 1 | 3 | spaces |\n| 1 | Narrative | - | - | |\n| 2 | Puzzle | 4 | 120 | |").empty());
  EXPECT_TRUE(differences("| 00_01_00 | Puzzle | 1 | 3 | spaces |\n| 00_01_01 | Narrative | - | - | |\n"
                          "| 00_01_02 | Puzzle | 4 | 120 | |")
                  .empty());
}

TEST(ToolCurveTable, EveryDriftFromTheMeasuredFiguresIsReported) {
  struct Case {
    const char* what;
    std::string rows;
    std::string expected;  // a part of the one reported difference
  };
  const std::string page = "| 1 | Narrative | - | - | |\n";
  const std::string last = "| 2 | Puzzle | 4 | 120 | |\n";
  // Each case spoils one thing and leaves the other rows correct. The page row called Puzzle keeps
  // its dashes, so only its kind differs, and a 0 on a page must not pass for a dash.
  const std::vector<Case> cases = {
      {"ideal", "| 0 | Puzzle | 2 | 3 | |\n" + page + last, "element 0: ideal 2, is 1"},
      {"effort", "| 0 | Puzzle | 1 | 4 | |\n" + page + last, "element 0: effort 4, measured 3"},
      {"kind", "| 0 | Puzzle | 1 | 3 | |\n| 1 | Puzzle | - | - | |\n" + last, "kind Puzzle, is Narrative"},
      {"figures on a page", "| 0 | Puzzle | 1 | 3 | |\n| 1 | Narrative | 0 | - | |\n" + last, "ideal 0, is -"},
      {"missing row", "| 0 | Puzzle | 1 | 3 | |\n" + last, "element 1 has no row"},
      {"extra row", "| 0 | Puzzle | 1 | 3 | |\n" + page + last + "| 3 | Puzzle | 1 | 1 | |\n",
       "element 3 is not in the world"},
      {"unreadable row", "| 0 | Puzzle | 1 | 3 | |\n" + page + last + "| first | Puzzle | 1 | 1 | |\n",
       "without an element number"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> found = differences(c.rows);
    // Exactly one, so a single drift may not set off further reports; the assertion also guards
    // found[0].
    ASSERT_EQ(found.size(), 1u) << c.what;
    EXPECT_NE(found[0].find(c.expected), std::string::npos) << c.what << ": " << found[0];
  }
}

TEST(ToolCurveTable, AFileWithoutTheTableFailsEveryElement) {
  const std::vector<std::string> found = compareCurve(CurveTable::parse("| a | b |\n|---|---|\n| 1 | 2 |\n"), kFigures);
  // Two complaints about the rows come first, the header being read as a row too; that leaves
  // three, as many as kFigures has elements.
  ASSERT_EQ(found.size(), 5u);
  EXPECT_NE(found[0].find("without an element number"), std::string::npos) << found[0];
  EXPECT_NE(found[1].find("expected 5 or 6 cells"), std::string::npos) << found[1];
}

// With the column for it, the share of random plays that perfect a level is
// read from the header's place and compared; the idea moves one cell on.
TEST(ToolCurveTable, TheRandomPlayShareIsReadFromItsColumn) {
  const std::string header =
      "| element | kind | ideal | effort | random perfect | new idea |\n|---|---|---|---|---|---|\n";
  // A copy, since kFigures is shared and has no shares. They are fractions: 0.031 matches the cell
  // 3.1 %.
  std::vector<CurveFact> figures = kFigures;
  figures[0].randomPerfect = 1.0;
  figures[2].randomPerfect = 0.031;
  struct Case {
    const char* what;
    std::string rows;
    std::string expected;  // a part of the one difference; empty for none
  };
  const std::string page = "| 1 | Narrative | - | - | - | |\n";
  const std::string last = "| 2 | Puzzle | 4 | 120 | 3.1 % | |\n";
  const std::vector<Case> cases = {
      {"as measured", "| 0 | Puzzle | 1 | 3 | 100.0 % | spaces |\n" + page + last, ""},
      {"drifted", "| 0 | Puzzle | 1 | 3 | 99.0 % | spaces |\n" + page + last,
       "random perfect 99.0 %, measured 100.0 %"},
      {"empty", "| 0 | Puzzle | 1 | 3 |  | spaces |\n" + page + last, "random perfect missing, measured 100.0 %"},
  };
  for (const Case& c : cases) {
    const CurveTable table = CurveTable::parse(header + c.rows);
    ASSERT_FALSE(table.rows.empty()) << c.what;
    // Holds for the empty share cell too: it still counts as a cell, so the idea does not slip
    // into its place.
    EXPECT_EQ(table.rows[0].newIdea, "spaces") << c.what;
    const std::vector<std::string> found = compareCurve(table, figures);
    ASSERT_EQ(found.size(), c.expected.empty() ? 0u : 1u) << c.what;
    if (!found.empty()) {
      EXPECT_NE(found[0].find(c.expected), std::string::npos) << c.what << ": " << found[0];
    }
  }
}

}  // namespace
}  // namespace qt
