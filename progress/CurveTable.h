#pragma once
// A world's difficulty curve as written beside its file (world_WW.md): one row
// per element, `| element | kind | ideal | effort | random perfect | new idea |`.
// Effort is the kind's search effort, random perfect the share of random plays
// that perfect the level (`curveShareText`): two signals of difficulty that
// need not agree. The kinds' check commands compare it with what their
// solvers measure, so the written curve cannot drift from the levels.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qt {

struct CurveRow {
  int element = -1;
  std::string kind;                // "Puzzle" or "Narrative"
  std::optional<int> ideal;        // empty for "-"
  std::optional<uint64_t> effort;  // empty for "-"
  std::string randomPerfect;       // as written; empty in a row of five cells
  std::string newIdea;
};

struct CurveTable {
  std::vector<CurveRow> rows;       // in file order
  std::vector<std::string> errors;  // rows that could not be read, one line each

  // Reads every table row whose first cell is an element: a number, or a
  // location ("00_01_07") whose last number is it; the header, its rule and
  // any prose around the table are skipped, any other row is an error.
  static CurveTable parse(const std::string& markdown);
  const CurveRow* find(int element) const;
};

// What one element really is, as its kind's solver measured it.
struct CurveFact {
  int element = -1;
  std::string kind;
  std::optional<int> ideal;
  std::optional<uint64_t> effort;
  std::optional<double> randomPerfect;  // share 0..1; empty for a story page

  static CurveFact page(int element) { return {element, "Narrative", std::nullopt, std::nullopt, std::nullopt}; }
  static CurveFact puzzle(int element, int ideal, uint64_t effort, std::optional<double> randomPerfect) {
    return {element, "Puzzle", ideal, effort, randomPerfect};
  }
};

// How a table writes a share of random plays: "12.3 %", "-" for none.
std::string curveShareText(const std::optional<double>& share);
// The plays and seed every kind's random-play share is measured with.
inline constexpr int CURVE_RANDOM_PLAYS = 1000;
inline constexpr uint64_t CURVE_RANDOM_SEED = 27;

// One line per difference: a missing, extra or repeated row, or a cell that
// disagrees with the fact. Empty when the table tells the truth.
std::vector<std::string> compareCurve(const CurveTable& table, const std::vector<CurveFact>& facts);

}  // namespace qt
