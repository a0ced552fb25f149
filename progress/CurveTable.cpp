/*
 * Reads the markdown table of a world's written curve into rows, then holds these against measured
 * facts. Parsing goes line by line and does not stop at a bad row: it notes an error text and goes
 * on. The comparison starts its report with those errors, so an empty report means that the rows
 * were readable as well as right. Ideal and effort are compared as numbers, the kind and the
 * random share as text.
 */
#include "progress/CurveTable.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <sstream>

namespace qt {
namespace {

std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// At most 18 digits are taken: the largest such value, just under 10^18, fits in 64 bits, so the
// sum below cannot overflow. A sign, a point or an inner space gives nothing, as does an empty
// cell.
std::optional<uint64_t> number(const std::string& cell) {
  if (cell.empty() || cell.size() > 18) return std::nullopt;
  uint64_t v = 0;
  for (char c : cell) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  return v;
}

// "7", or a location "00_01_07" whose last number is the element.
std::optional<uint64_t> elementNumber(const std::string& cell) {
  // For "00_01_07" the cut is at index 5, the part before it holds digits and underscores, and
  // "07" gives 7. A cell ending in an underscore leaves an empty number and is refused.
  const size_t cut = cell.find_last_of('_');
  if (cut == std::string::npos) return number(cell);
  for (size_t i = 0; i < cut; ++i)
    if (cell[i] != '_' && (cell[i] < '0' || cell[i] > '9')) return std::nullopt;
  return number(cell.substr(cut + 1));
}

// The header row ("| element | ...") and the rule under it.
bool isHeaderOrRule(const std::vector<std::string>& cells) {
  // Reads the first cell unchecked, so the caller has to rule out a row without cells before.
  std::string first;
  for (char c : cells[0]) first += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (first == "element") return true;
  // One empty cell is enough to make the row no rule, so a row of blanks is reported by parse()
  // instead of being skipped.
  for (const std::string& cell : cells)
    if (cell.empty() || cell.find_first_not_of("-: ") != std::string::npos) return false;
  return true;
}

std::string show(const std::optional<uint64_t>& v) { return v ? std::to_string(*v) : "-"; }
std::string show(const std::optional<int>& v) { return v ? std::to_string(*v) : "-"; }

}  // namespace

std::string curveShareText(const std::optional<double>& share) {
  if (!share) return "-";
  char text[32];
  // One decimal is kept: 0.1234 becomes "12.3 %". Two shares that round to the same text count as
  // equal in compareCurve().
  std::snprintf(text, sizeof text, "%.1f %%", 100.0 * *share);
  return text;
}

CurveTable CurveTable::parse(const std::string& markdown) {
  CurveTable table;
  std::istringstream lines(markdown);
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    // Counted before any line is skipped, so that errors name the line of the whole text.
    ++lineNumber;
    const std::string t = trim(line);
    if (t.size() < 2 || t.front() != '|') continue;
    std::vector<std::string> cells;
    std::string cell;
    for (size_t i = 1; i < t.size(); ++i) {
      if (t[i] == '|') {
        cells.push_back(trim(cell));
        cell.clear();
      } else {
        cell += t[i];
      }
    }
    // The closing bar is optional: text after the last bar is one more cell, while blanks there
    // add none.
    if (!trim(cell).empty()) cells.push_back(trim(cell));
    if (cells.empty() || isHeaderOrRule(cells)) continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (!elementNumber(cells[0])) {
      table.errors.push_back(where + "a row without an element number: ");
      table.errors.back() += t;
      continue;
    }
    if (cells.size() != 5 && cells.size() != 6) {
      table.errors.push_back(where + "expected 5 or 6 cells, found " + std::to_string(cells.size()));
      continue;
    }
    CurveRow row;
    const uint64_t element = *elementNumber(cells[0]);
    // Checked while still 64 bits wide, as a number of 18 digits would not survive the cast to
    // int.
    if (element > 999) {
      table.errors.push_back(where + "no world has element " + cells[0]);
      continue;
    }
    row.element = static_cast<int>(element);
    row.kind = cells[1];
    // Gathers the verdict on both number cells, so a row with two bad ones is dropped with a
    // single error.
    bool ok = true;
    if (cells[2] != "-") {
      const auto ideal = number(cells[2]);
      ok = ok && ideal && *ideal < 1000;
      if (ideal) row.ideal = static_cast<int>(*ideal);
    }
    if (cells[3] != "-") {
      row.effort = number(cells[3]);
      ok = ok && row.effort;
    }
    if (cells.size() == 6) row.randomPerfect = cells[4];
    // The last cell in both widths: index 4 in a row of five, 5 in a row of six.
    row.newIdea = cells.back();
    if (!ok) {
      table.errors.push_back(where + "ideal and effort are whole numbers or \"-\"");
      continue;
    }
    table.rows.push_back(row);
  }
  return table;
}

// The first row wins when an element is repeated. The pointer leads into rows and is lost when
// that vector changes.
const CurveRow* CurveTable::find(int element) const {
  for (const CurveRow& row : rows)
    if (row.element == element) return &row;
  return nullptr;
}

std::vector<std::string> compareCurve(const CurveTable& table, const std::vector<CurveFact>& facts) {
  std::vector<std::string> out = table.errors;
  std::map<int, int> seen;
  // Testing for exactly 2 reports a repeated element once, even when it has three rows or more.
  for (const CurveRow& row : table.rows)
    if (++seen[row.element] == 2) out.push_back("element " + std::to_string(row.element) + " has more than one row");
  std::map<int, bool> known;
  for (const CurveFact& fact : facts) {
    known[fact.element] = true;
    const std::string name = "element " + std::to_string(fact.element);
    const CurveRow* row = table.find(fact.element);
    if (!row) {
      out.push_back(name + " has no row");
      continue;
    }
    if (row->kind != fact.kind) out.push_back(name + ": kind " + row->kind + ", is " + fact.kind);
    if (row->ideal != fact.ideal) out.push_back(name + ": ideal " + show(row->ideal) + ", is " + show(fact.ideal));
    if (row->effort != fact.effort)
      out.push_back(name + ": effort " + show(row->effort) + ", measured " + show(fact.effort));
    // Skipped when nothing was measured and nothing written, so a story page may have five cells.
    // Otherwise the text must match to the letter: "12.3%" without its space differs from "12.3
    // %".
    if ((fact.randomPerfect || !row->randomPerfect.empty()) && row->randomPerfect != curveShareText(fact.randomPerfect))
      out.push_back(name + ": random perfect " + (row->randomPerfect.empty() ? "missing" : row->randomPerfect) +
                    ", measured " + curveShareText(fact.randomPerfect));
  }
  for (const CurveRow& row : table.rows)
    if (!known.count(row.element)) out.push_back("element " + std::to_string(row.element) + " is not in the world");
  return out;
}

}  // namespace qt
