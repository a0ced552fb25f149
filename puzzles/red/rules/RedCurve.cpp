/*
 * Reads a level table written in Markdown and checks it against measured figures. parseRedCurve
 * runs each line through the cell splitter and keeps the rows that open with a number;
 * compareRedCurve looks up a row for each figure and returns the differences as lines of text.
 * Apart from the element number, cells stay text, so a cell has to match the measured value
 * character for character: "07" differs from 7.
 */
#include "puzzles/red/rules/RedCurve.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "progress/CurveTable.h"

namespace qt {

namespace {

std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

std::vector<std::string> cellsOf(const std::string& line) {
  std::vector<std::string> cells;
  std::string body = trim(line);
  if (body.size() < 2 || body.front() != '|' || body.back() != '|') return cells;
  body = body.substr(1, body.size() - 2);
  std::stringstream in(body);
  std::string cell;
  while (std::getline(in, cell, '|')) cells.push_back(trim(cell));
  // std::getline yields no cell after a final separator, so a body ending in '|' gets its empty
  // last cell here: "| 7 | a ||" has the cells 7, a and an empty one.
  if (!body.empty() && body.back() == '|') cells.emplace_back();
  return cells;
}

bool isNumber(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::vector<RedCurveRow> parseRedCurve(const std::string& markdown, std::vector<std::string>& errors) {
  std::vector<RedCurveRow> rows;
  std::stringstream in(markdown);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    const std::vector<std::string> cells = cellsOf(line);
    // Header cells, dashes and a negative number such as -1 fail the digits-only test, so such
    // lines are passed over without an error.
    if (cells.empty() || !isNumber(cells[0])) continue;
    if (cells.size() != 5 && cells.size() != 6) {
      errors.push_back("line " + std::to_string(lineNo) + ": expected 5 or 6 cells, found " +
                       std::to_string(cells.size()));
      continue;
    }
    // The idea is the last cell in both shapes; in a row of six the random share stands just
    // before it.
    rows.push_back(
        {std::stoi(cells[0]), cells[1], cells[2], cells[3], cells.back(), cells.size() == 6 ? cells[4] : ""});
  }
  return rows;
}

std::vector<std::string> compareRedCurve(const std::vector<RedCurveRow>& rows,
                                         const std::vector<RedCurveFigures>& figures) {
  std::vector<std::string> out;
  std::map<int, const RedCurveRow*> byElement;
  for (const RedCurveRow& r : rows) {
    if (byElement.count(r.element)) out.push_back("element " + std::to_string(r.element) + " has two rows");
    // Of two rows for one element the later one is compared. The map points into rows, so r below
    // stays valid after its entry is erased.
    byElement[r.element] = &r;
  }
  for (const RedCurveFigures& f : figures) {
    const std::string name = "element " + std::to_string(f.element);
    const auto it = byElement.find(f.element);
    if (it == byElement.end()) {
      out.push_back(name + " has no row");
      continue;
    }
    const RedCurveRow& r = *it->second;
    // Matched rows leave the map, so what remains after the loop are the rows that no figure asked
    // for.
    byElement.erase(it);
    const std::string kind = f.puzzle ? "Puzzle" : "Narrative";
    if (r.kind != kind) out.push_back(name + ": kind " + r.kind + ", the world says " + kind);
    const std::string ideal = f.puzzle ? std::to_string(f.ideal) : "-";
    const std::string effort = f.puzzle ? std::to_string(f.effort) : "-";
    if (r.ideal != ideal) out.push_back(name + ": ideal " + r.ideal + ", measured " + ideal);
    if (r.effort != effort) out.push_back(name + ": effort " + r.effort + ", measured " + effort);
    if ((f.randomPerfect || !r.randomPerfect.empty()) && r.randomPerfect != curveShareText(f.randomPerfect))
      out.push_back(name + ": random perfect " + (r.randomPerfect.empty() ? "missing" : r.randomPerfect) +
                    ", measured " + curveShareText(f.randomPerfect));
  }
  for (const auto& [element, row] : byElement)
    out.push_back("element " + std::to_string(element) + " has a row but no element");
  return out;
}

}  // namespace qt
