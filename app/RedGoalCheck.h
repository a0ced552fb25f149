#pragma once
// Whether a red board shows its goal: every end triangle needs a free edge to
// carry its gate and number, and both must lie on the face as the screen shows
// it. Used by `qtool check-red` at every face width and by the tests.
#include <string>
#include <vector>

namespace qt {

class PuzzleRedFace;

// One line per fault of the face in front; empty when every end triangle shows
// its gate and its number inside the face.
std::vector<std::string> redGoalProblems(const PuzzleRedFace& face);

}  // namespace qt
