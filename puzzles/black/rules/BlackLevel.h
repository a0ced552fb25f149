#pragma once
// Authored data of one black level and of its perfect solution, read from the
// JSON text assets under Levels/Black/ and Solutions/Black/ (format in README.md).
#include <string>
#include <vector>

#include "platform/Math.h"

namespace qt {

struct BlackLevelMoon {
  Vector2 position;   // face units, before narrowing
  int dropCount = 1;  // drops it starts with; also sets its size
};

struct BlackLevelDancer {
  int startMoon = 0;  // where the dancer's drops start
  int endMoon = 0;
  int dropCount = 1;
};

struct BlackLevelTutorialLine {
  int startStar = 0;
  int endStar = -1;  // any index outside the moons means the ocean
};

struct BlackLevel {
  float widthFactor = 1.0f;
  int idealPuzzleScore = 1;
  std::string tutorialText;  // label key, empty for none
  std::vector<BlackLevelMoon> moons;
  std::vector<BlackLevelDancer> dancers;
  std::vector<BlackLevelTutorialLine> tutorialLines;
};

struct BlackLevelResult {
  bool ok = false;
  BlackLevel level;
  std::string error;  // set when !ok
  explicit operator bool() const { return ok; }
};

// Parses and checks a level; bad data logs one "[PuzzleBlackEditor] ..." line
// and answers !ok with the reason.
BlackLevelResult parseBlackLevel(const std::string& jsonText);

// One accepted line as moon indices; index moons.size() is the ocean.
struct BlackSolutionStep {
  int from = 0;
  int to = 0;
  bool operator==(const BlackSolutionStep& o) const { return from == o.from && to == o.to; }
};

struct BlackSolution {
  std::vector<BlackSolutionStep> datas;  // in drawing order
  int score = 0;                         // start moons the solution uses
};

struct BlackSolutionResult {
  bool ok = false;
  BlackSolution solution;
  std::string error;
  explicit operator bool() const { return ok; }
};

// Bad data logs one "[PuzzleBlackSolution] ..." line and answers !ok.
BlackSolutionResult parseBlackSolution(const std::string& jsonText);
std::string blackSolutionToJson(const BlackSolution& solution);

// "uu_ww_ee", the name of a level's and a solution's asset.
std::string blackLocationName(int universe, int world, int element);

}  // namespace qt
