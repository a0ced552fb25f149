#pragma once
// The four edge strips around the front face; the seam the box turns over
// glows during the middle of a turn.
#include "platform/Component.h"
#include "platform/Math.h"

namespace qt {

class MeshRenderer;

class Scene;
class Transform;

class EdgeController : public Component {
 public:
  MeshRenderer* edgeLeft = nullptr;
  MeshRenderer* edgeRight = nullptr;
  MeshRenderer* edgeUp = nullptr;
  MeshRenderer* edgeDown = nullptr;
  Color low{0.5f, 0.5f, 0.5f, 0.0f};
  Color high{0.5f, 0.5f, 0.5f, 0.1f};
  bool gotReset = false;

  void relocate();
  // The glow of a strip at turn progress `lerp`: only the middle half lights.
  static float glowAt(float lerp);

 protected:
  void onUpdate() override;

 private:
  void setAll(const Color& c);
};

// The controller with its four strips, additive quads on `boxParent`.
EdgeController* addEdgeStrips(Scene& s, Transform& boxParent);

}  // namespace qt
