#pragma once
#include "puzzles/common/PuzzleFace.h"

namespace qt {

// The green puzzle face. Its board is still to come; until then it is a bare face.
class PuzzleGreenFace : public PuzzleFace {};

}  // namespace qt
