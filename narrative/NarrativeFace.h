#pragma once
#include "box/Face.h"

namespace qt {

// A story page. Its golden items and paragraphs are still to come; until then
// it is a bare face.
class NarrativeFace : public Face {};

}  // namespace qt
