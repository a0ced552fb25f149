#pragma once
#include "box/Face.h"

namespace qt {

// The map of one world. Its map content (icons, lines, focus) is still to come;
// until then it is a bare face that the swipes lead through.
class WorldFace : public Face {};

}  // namespace qt
