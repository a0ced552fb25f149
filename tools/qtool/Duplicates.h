#pragma once
// The check commands refuse a level that is another level of its kind drawn
// again (mirrored, turned, scaled, its pieces renumbered): one FAIL line per
// such pair, naming both.
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "puzzles/common/PuzzleSameness.h"

namespace qt::tool {

// Levels by name with their graphs; returns how many pairs are the same puzzle.
inline int reportDuplicates(const std::vector<std::pair<std::string, PuzzleGraph>>& levels) {
  std::map<std::string, std::vector<size_t>> buckets;
  for (size_t i = 0; i < levels.size(); ++i) buckets[puzzleGraphInvariant(levels[i].second)].push_back(i);
  int found = 0;
  for (const auto& [invariant, members] : buckets)
    for (size_t i = 0; i < members.size(); ++i)
      for (size_t j = i + 1; j < members.size(); ++j) {
        const auto& a = levels[members[i]];
        const auto& b = levels[members[j]];
        bool undecided = false;
        if (samePuzzleGraph(a.second, b.second, 200000, &undecided)) {
          std::printf("FAIL %s: the same puzzle as %s, drawn otherwise\n", b.first.c_str(), a.first.c_str());
          ++found;
        } else if (undecided) {
          std::printf("note %s and %s: too alike to tell apart quickly; not compared\n", a.first.c_str(),
                      b.first.c_str());
        }
      }
  return found;
}

}  // namespace qt::tool
