#pragma once
// Small boards for the black rule tests.
#include <initializer_list>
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

}  // namespace qt::blacktest
