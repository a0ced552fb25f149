#pragma once
// A puzzle piece that glides to where its face places it (score icons, the
// green puzzle's spaces and kami).
#include "platform/Math.h"

namespace qt {

class iPositionable {
 public:
  virtual ~iPositionable() = default;
  virtual void setTargetLocalPosition(const Vector3& position) = 0;
};

}  // namespace qt
