#pragma once
// The difficulty curve written beside a world file (world_WW.md): a Markdown
// table `| element | kind | ideal | effort | new idea |`, one row per element.
// The check commands compare it with what the solver measures, so the written
// curve cannot drift from the levels.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "progress/CurveTable.h"

namespace qt::tool {

struct CurveRow {
  int element = -1;    // index within the world
  std::string kind;    // "Puzzle" or "Narrative"
  std::string ideal;   // as written; "-" for a narrative
  std::string effort;  // as written; "-" for a narrative
  std::string idea;
  std::string randomPerfect;  // as written, when the table has the column
};

struct CurveTable {
  std::vector<CurveRow> rows;
  std::vector<std::string> problems;  // rows that could not be read
};

// What the content and the solver say of one element.
struct CurveFigure {
  int element = -1;
  bool puzzle = true;
  int ideal = 0;
  uint64_t effort = 0;
  std::optional<double> randomPerfect;  // share of random plays that perfect it
};

namespace curve_detail {

inline std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

inline std::vector<std::string> cellsOf(const std::string& line) {
  std::vector<std::string> cells;
  std::string t = trim(line);
  if (t.size() < 2 || t.front() != '|') return cells;
  t = t.substr(1);
  if (!t.empty() && t.back() == '|') t.pop_back();
  std::stringstream in(t);
  std::string cell;
  while (std::getline(in, cell, '|')) cells.push_back(trim(cell));
  return cells;
}

inline bool isRule(const std::vector<std::string>& cells) {
  return std::all_of(cells.begin(), cells.end(), [](const std::string& c) {
    return !c.empty() && c.find_first_not_of("-: ") == std::string::npos;
  });
}

// "7", or a location "00_01_07" (its last number is the element).
inline int elementOf(const std::string& cell) {
  const std::string last = cell.substr(cell.find_last_of('_') == std::string::npos ? 0 : cell.find_last_of('_') + 1);
  if (last.empty() || last.size() > 3 || last.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(last);
}

inline std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace curve_detail

// Reads the first table whose header starts with "element"; other text is ignored.
inline CurveTable parseCurveTable(const std::string& markdown) {
  using namespace curve_detail;
  CurveTable table;
  std::stringstream in(markdown);
  std::string line;
  bool inTable = false;
  int randomColumn = -1;  // "random perfect", when the header has it
  while (std::getline(in, line)) {
    const std::vector<std::string> cells = cellsOf(line);
    if (cells.empty()) {
      if (inTable) break;
      continue;
    }
    if (!inTable) {
      inTable = lower(cells[0]) == "element";
      for (size_t i = 0; inTable && i < cells.size(); ++i)
        if (lower(cells[i]) == "random perfect") randomColumn = static_cast<int>(i);
      continue;
    }
    if (isRule(cells)) continue;
    if (cells.size() < 4) {
      table.problems.push_back("a row with fewer than four cells: " + trim(line));
      continue;
    }
    const size_t ideaColumn = randomColumn == 4 ? 5 : 4;
    CurveRow row{elementOf(cells[0]),
                 cells[1],
                 cells[2],
                 cells[3],
                 cells.size() > ideaColumn ? cells[ideaColumn] : "",
                 randomColumn == 4 && cells.size() > 4 ? cells[4] : ""};
    if (row.element < 0) {
      table.problems.push_back("a row without an element number: " + trim(line));
      continue;
    }
    table.rows.push_back(row);
  }
  if (!inTable) table.problems.push_back("no table with an \"element\" column");
  return table;
}

// Every difference between the written curve and the figures, one line each.
inline std::vector<std::string> compareCurve(const CurveTable& table, const std::vector<CurveFigure>& figures) {
  std::vector<std::string> out = table.problems;
  std::map<int, const CurveRow*> byElement;
  for (const CurveRow& row : table.rows) {
    if (byElement.count(row.element)) out.push_back("element " + std::to_string(row.element) + " has two rows");
    byElement[row.element] = &row;
  }
  std::map<int, bool> known;
  for (const CurveFigure& f : figures) {
    known[f.element] = true;
    const std::string name = "element " + std::to_string(f.element);
    const auto it = byElement.find(f.element);
    if (it == byElement.end()) {
      out.push_back(name + " has no row");
      continue;
    }
    const CurveRow& row = *it->second;
    const std::string kind = f.puzzle ? "Puzzle" : "Narrative";
    if (row.kind != kind) out.push_back(name + ": kind " + row.kind + ", the world has a " + kind);
    const std::string ideal = f.puzzle ? std::to_string(f.ideal) : "-";
    const std::string effort = f.puzzle ? std::to_string(f.effort) : "-";
    if (row.ideal != ideal) out.push_back(name + ": ideal " + row.ideal + ", measured " + ideal);
    if (row.effort != effort) out.push_back(name + ": effort " + row.effort + ", measured " + effort);
    if ((f.randomPerfect || !row.randomPerfect.empty()) && row.randomPerfect != curveShareText(f.randomPerfect))
      out.push_back(name + ": random perfect " + (row.randomPerfect.empty() ? "missing" : row.randomPerfect) +
                    ", measured " + curveShareText(f.randomPerfect));
  }
  for (const CurveRow& row : table.rows)
    if (!known.count(row.element)) out.push_back("element " + std::to_string(row.element) + " is not in the world");
  return out;
}

}  // namespace qt::tool
