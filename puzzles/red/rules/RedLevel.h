#pragma once
// The red level file: a list of triangles, each with a type letter and three
// vertices in a 400 x 400 design square (y down). Neighbouring triangles
// repeat their shared vertices exactly; that is the only way a shared edge is
// known.
#include <string>
#include <vector>

#include "platform/Math.h"

namespace qt {

struct TriangleSetup {
  std::string type;  // "s", "e", "p", "m", "q", "z"; anything else is a start
  int id = 0;        // kept with the entry; the game does not read it
  float p1x = 0, p1y = 0;
  float p2x = 0, p2y = 0;
  float p3x = 0, p3y = 0;
};

struct TriangleSetupContainer {
  std::vector<TriangleSetup> triangles;
};

enum class RedTriangleType { Start, End, Plus, Minus, Swap, Zero };

RedTriangleType redTypeFromLetter(const std::string& letter);
const char* redTypeLetter(RedTriangleType type);
const char* redTypeName(RedTriangleType type);
// The running number after entering a triangle of this type.
int redApplyType(RedTriangleType type, int number);

// A board larger than this is cut to its first triangles (with a log line):
// past it a phone cannot draw the face within a frame anyway.
inline constexpr int RED_MAX_TRIANGLES = 20000;
// Design coordinates beyond this are not a board but a broken file.
inline constexpr float RED_MAX_COORDINATE = 100000.0f;

// Reads a level text. Never throws: text that is not JSON or has a wrong
// top-level shape gives an empty container; entries with wrong types or
// non-finite or huge coordinates are left out (one without area stays).
// Each kind of trouble logs one "[PuzzleRedEditor] ..." line naming `source`.
TriangleSetupContainer parseTriangleSetupContainer(const std::string& text, const std::string& source);
std::string triangleSetupContainerToJson(const TriangleSetupContainer& container);

// "uu_ww_ee": the name of a level's and a solution's asset.
std::string redLocationName(int universe, int world, int element);

// A stored solution: the path as triangle indices, first triangle first.
struct RedSolution {
  std::vector<int> path;
  int score = 0;  // inner triangles
};
// Nothing (and a "[PuzzleRedSolution] ..." line) for a bad text.
bool parseRedSolution(const std::string& text, RedSolution& out);
std::string redSolutionToJson(const RedSolution& solution);

}  // namespace qt
