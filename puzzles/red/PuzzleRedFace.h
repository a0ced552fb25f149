#pragma once
#include "puzzles/common/PuzzleFace.h"

namespace qt {

// The red puzzle face. Its board is still to come; until then it is a bare face.
class PuzzleRedFace : public PuzzleFace {};

}  // namespace qt
