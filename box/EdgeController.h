#pragma once
#include "platform/Component.h"

namespace qt {

// The four edge decorations of the box; they follow the face width.
class EdgeController : public Component {
 public:
  virtual void relocate() {}
};

}  // namespace qt
