#pragma once
#include "puzzles/common/PuzzleFace.h"

namespace qt {

// The black puzzle face. Its board is still to come; until then it is a bare face.
class PuzzleBlackFace : public PuzzleFace {};

}  // namespace qt
