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

std::optional<uint64_t> number(const std::string& cell) {
  if (cell.empty() || cell.size() > 18) return std::nullopt;
  uint64_t v = 0;
  for (char c : cell) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  return v;
}

std::string show(const std::optional<uint64_t>& v) { return v ? std::to_string(*v) : "-"; }
std::string show(const std::optional<int>& v) { return v ? std::to_string(*v) : "-"; }

}  // namespace

std::string curveShareText(const std::optional<double>& share) {
  if (!share) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%", 100.0 * *share);
  return text;
}

CurveTable CurveTable::parse(const std::string& markdown) {
  CurveTable table;
  std::istringstream lines(markdown);
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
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
    if (!trim(cell).empty()) cells.push_back(trim(cell));
    if (cells.empty() || !number(cells[0])) continue;  // header, rule
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (cells.size() != 5 && cells.size() != 6) {
      table.errors.push_back(where + "expected 5 or 6 cells, found " + std::to_string(cells.size()));
      continue;
    }
    CurveRow row;
    row.element = static_cast<int>(*number(cells[0]));
    row.kind = cells[1];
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
    row.newIdea = cells.back();
    if (!ok) {
      table.errors.push_back(where + "ideal and effort are whole numbers or \"-\"");
      continue;
    }
    table.rows.push_back(row);
  }
  return table;
}

const CurveRow* CurveTable::find(int element) const {
  for (const CurveRow& row : rows)
    if (row.element == element) return &row;
  return nullptr;
}

std::vector<std::string> compareCurve(const CurveTable& table, const std::vector<CurveFact>& facts) {
  std::vector<std::string> out = table.errors;
  std::map<int, int> seen;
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
    if ((fact.randomPerfect || !row->randomPerfect.empty()) && row->randomPerfect != curveShareText(fact.randomPerfect))
      out.push_back(name + ": random perfect " + (row->randomPerfect.empty() ? "missing" : row->randomPerfect) +
                    ", measured " + curveShareText(fact.randomPerfect));
  }
  for (const CurveRow& row : table.rows)
    if (!known.count(row.element)) out.push_back("element " + std::to_string(row.element) + " is not in the world");
  return out;
}

}  // namespace qt
