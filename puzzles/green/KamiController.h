#pragma once
// A kami: a small white figure with a two-leaf rotary on its head. It stands
// at its tree, opens its rotary while a space hovers over the tree, and flies
// to a space (and later to the final ring) along a curved path.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "puzzles/common/iPositionable.h"

namespace qt {

class Transform;

class KamiController : public Component, public iPositionable {
 public:
  static constexpr float FLY_SPEED = 2.0f;
  static constexpr float FLY_MAXDELAY = 0.4f;
  static constexpr float FLY_ROTARY_ACCELERATION = 5.0f;
  static constexpr Vector2 FLY_ROTARY_MAXSPEED_RANGE{25, 30};
  static constexpr float SCALE_START = 0.12f;
  static constexpr float SCALE_GROW_FACTOR = 2.2f;
  static constexpr float SCALE_END = 0.08f;
  float flyRotaryMaxSpeed = 25;

  // Authored on the template.
  Transform* rotary = nullptr;
  Vector2 rotaryLeftAnimation{0, 0};
  Vector2 rotaryRightAnimation{0, 0};
  Transform* rotaryLeft = nullptr;
  Transform* rotaryRight = nullptr;
  Transform* torso = nullptr;
  Vector2 torsoAngleRange{0, 0};
  Transform* leftArm = nullptr;
  Vector2 leftArmAngleRange{0, 0};
  Transform* rightArm = nullptr;
  Vector2 rightArmAngleRange{0, 0};
  Transform* leftLeg = nullptr;
  Vector2 leftLegAngleRange{0, 0};
  Transform* rightLeg = nullptr;
  Vector2 rightLegAngleRange{0, 0};

  float currentTorsoSpeed = 0, currentArmSpeed = 0, currentLegSpeed = 0;
  bool startedLanding = false;
  float rotaryRotationSpeed = 0;
  float rotaryOpenCloseDirection = -3;
  float rotaryOpenCloseLerp = 0;
  float animationSpeed = 3;
  float flyLerp = 0;
  bool isFlying = false;
  std::vector<Vector3> bezierPath;
  float startDelay = 0;
  int treeID = -1;              // the tree it started on
  Vector3 targetLocalPosition;  // where its last flight goes (local, as its position)
  bool hasTarget = false;       // it was ever sent somewhere

  void setup(const Color& bodyColor);
  void setTargetLocalPosition(const Vector3& targetLocalPosition) override;
  void kamiRise();
  void kamiBow();

 protected:
  void onUpdate() override;

 private:
  void flightStep(float dt);
};

}  // namespace qt
