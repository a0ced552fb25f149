#pragma once
// Small silver moons that breathe on the world and sky maps.
#include "platform/Component.h"

namespace qt {

class MeshRenderer;

// Scatters decoration moons over the face: later worlds get more.
class WorldDecorator : public Component {
 public:
  int moonsPlaced = 0;

 protected:
  void onFirstFrame() override;
};

class WorldDecorationMoon : public Component {
 public:
  MeshRenderer* representation = nullptr;
  float animationLerp = 0;
  float increment = 0.2f;

  float representationScale() const;

 protected:
  void onFirstFrame() override;
  void onUpdate() override;
};

}  // namespace qt
