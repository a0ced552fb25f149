#pragma once
// Authored data of one green level and of its perfect solution, read from the
// JSON text assets under Levels/Green/ and Solutions/Green/ (format in README.md).
#include <string>
#include <vector>

#include "platform/Math.h"

namespace qt {

struct GreenLevelTree {
  Vector2 treePosition;  // level units, before fitting to the face
  float treeRadius = 1;  // circle of influence, same units
  int kamis = 1;         // kami the tree starts with
};

struct GreenLevel {
  static constexpr int MIN_TREES = 2;
  static constexpr int MAX_TREES = 8;  // the overlap display draws at most eight; check-green refuses more
  // More trees than any face could hold are a broken file: the rest is dropped.
  static constexpr int MAX_KEPT_TREES = 32;

  float widthFactor = 1.0f;
  int idealPuzzleScore = 1;
  std::string tutorialText;  // label key, empty for none
  std::vector<GreenLevelTree> trees;
};

struct GreenLevelResult {
  bool ok = false;                    // false only when nothing could be read at all
  GreenLevel level;                   // what could be kept; bad trees are repaired, not dropped
  std::vector<std::string> problems;  // one per repair, already logged
  explicit operator bool() const { return ok; }
};

// Reads a level. A text that is not a JSON object answers !ok; anything else
// is kept as far as it goes: every tree is kept (a file of more than 32 is
// cut to 32; more than eight only logs, as the overlap display shows eight), a zero,
// negative or non-finite radius becomes 0 (the tree covers nothing), a
// negative kami count becomes 0. Each repair logs one "[PuzzleGreenEditor]" line.
GreenLevelResult parseGreenLevel(const std::string& jsonText);
std::string greenLevelToJson(const GreenLevel& level);

// One placed space of a perfect solution: a point strictly inside its cell of
// the circles' arrangement (level units) and the trees that cover it and still
// hold kami when it is placed, in tree order.
struct GreenSolutionStep {
  Vector2 point;
  std::vector<int> trees;
};

struct GreenSolution {
  int score = 0;
  std::vector<GreenSolutionStep> cells;
};

struct GreenSolutionResult {
  bool ok = false;
  GreenSolution solution;
  std::string error;
  explicit operator bool() const { return ok; }
};

// Bad data logs one "[PuzzleGreenSolution] ..." line and answers !ok.
GreenSolutionResult parseGreenSolution(const std::string& jsonText);
std::string greenSolutionToJson(const GreenSolution& solution);

// "uu_ww_ee", the name of a level's and a solution's asset.
std::string greenLocationName(int universe, int world, int element);

}  // namespace qt
