#pragma once
#include "box/Face.h"

namespace qt {

// Base of the three puzzle faces.
class PuzzleFace : public Face {};

}  // namespace qt
