#pragma once
#include "progress/Element.h"

namespace qt {

// What one map icon showed when the snapshot was taken.
struct WorldElementData {
  Element::Progress progress = Element::Progress::Locked;
  int type = 0;  // the icon's kind as the map draws it
};

}  // namespace qt
