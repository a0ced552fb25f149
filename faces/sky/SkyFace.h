#pragma once
#include "box/Face.h"

namespace qt {

// The sky of a universe. Its instruments are still to come; until then it is a
// bare face.
class SkyFace : public Face {};

}  // namespace qt
