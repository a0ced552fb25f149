#pragma once
// The emblem of the game-start face: it swells and shrinks slowly and strikes
// the gong once each time it comes back to its smallest size.
#include "platform/Component.h"
#include "platform/Math.h"

namespace qt {

class MeshRenderer;

class SpecialScaler : public Component {
 public:
  static constexpr float scaleMin = 3.0f;
  static constexpr float scaleMax = 3.8f;
  static constexpr float speed = 0.5f;
  static constexpr float playSoundWhenAtLerp = 0.94f;

  float startDelay = 2.0f;
  float lerp = 1.0f;
  float increment = -1.0f;
  bool hasPlayedSound = false;
  Vector2 scaleRandomOffset;
  MeshRenderer* rend = nullptr;

  // The scale for a lerp value: the emblem is smallest at 1.
  static float scaleFor(float lerp);

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void applyLook();
};

}  // namespace qt
