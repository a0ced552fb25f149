#pragma once
// The animated stroke of the swipe tutorial.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace qt {

class SwipeFeedback : public Component {
 public:
  int vertexCount = 10;
  float timer = 0;
  float lineOffset = 0;
  float gestureTime = 0;
  bool started = false;
  std::vector<Vector3> positions;  // the stroke, in the object's space
  float textureOffset() const { return lineOffset; }

  void setup(const Vector2& fingerStartPos, const Vector2& direction, float gestureSeconds);

 protected:
  void onUpdate() override;
};

}  // namespace qt
