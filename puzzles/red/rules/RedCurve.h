#pragma once
// The difficulty curve of a world, written beside its world file as a
// Markdown table `| element | kind | ideal | effort | new idea |`, and its
// comparison with what the solver measures, so the table cannot drift from
// the levels.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qt {

struct RedCurveRow {
  int element = -1;
  std::string kind;    // "Puzzle" or "Narrative"
  std::string ideal;   // a number, or "-" for a story page
  std::string effort;  // a number, or "-"
  std::string idea;
  std::string randomPerfect;  // as written in a row of six cells
};

// What the content and the solver say about one element.
struct RedCurveFigures {
  int element = -1;
  bool puzzle = true;
  int ideal = 0;
  uint64_t effort = 0;
  std::optional<double> randomPerfect;  // share of random plays that perfect it
};

// The rows whose first cell is an element number; header and rule lines are
// skipped. Malformed rows (not five cells) are reported in `errors`.
std::vector<RedCurveRow> parseRedCurve(const std::string& markdown, std::vector<std::string>& errors);

// One line per difference: a missing or extra row, a wrong kind, ideal or effort.
std::vector<std::string> compareRedCurve(const std::vector<RedCurveRow>& rows,
                                         const std::vector<RedCurveFigures>& figures);

}  // namespace qt
