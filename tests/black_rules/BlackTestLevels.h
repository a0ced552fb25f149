#pragma once
// Small boards for the black rule tests.
#include <initializer_list>
#include <string>
#include <vector>

#include "puzzles/black/rules/BlackBoard.h"

namespace qt::blacktest {

inline BlackLevel makeLevel(std::initializer_list<BlackLevelMoon> moons, int ideal = 1,
                            std::initializer_list<BlackLevelDancer> dancers = {},
                            std::initializer_list<BlackLevelTutorialLine> tutorialLines = {}) {
  BlackLevel level;
  level.idealPuzzleScore = ideal;
  level.moons = moons;
  level.dancers = dancers;
  level.tutorialLines = tutorialLines;
  return level;
}

inline BlackBoard makeBoard(std::initializer_list<BlackLevelMoon> moons, int ideal = 1,
                            std::initializer_list<BlackLevelDancer> dancers = {},
                            std::initializer_list<BlackLevelTutorialLine> tutorialLines = {}) {
  return BlackBoard::fromLevel(makeLevel(moons, ideal, dancers, tutorialLines));
}

inline std::vector<int> dropCounts(const BlackBoard& board) {
  std::vector<int> counts;
  for (const BlackMoonState& moon : board.moons()) counts.push_back(moon.dropCount);
  return counts;
}

// A level built on one of the rules' exact boundaries.
struct BoundaryLevel {
  const char* name;
  BlackLevel level;
  int minimum;           // worked out by hand
  float narrowestWidth;  // below it the level is squeezed in x and is another level
};

// Three moons on one straight line: the two outer ones both send into the
// middle one (the lines meet head on but never cross), which then empties
// into the ocean. Below the ocean's region edge: the only moon that can take
// two drops has its centre inside the ocean's region, so a line reaches it
// only by a release just above the region.
inline std::vector<BoundaryLevel> boundaryLevels() {
  return {
      {"collinear", makeLevel({{{-2.5f, 2.5f}, 1}, {{-2, -1}, 3}, {{-1.75f, -2.75f}, 1}}, 2), 2, 6.6f},
      {"target centre in the ocean region", makeLevel({{{0, -5}, 3}, {{-2, 2}, 1}, {{2, 2}, 1}}, 1), 1, 6.0f},
  };
}

}  // namespace qt::blacktest
