/*
 * Animates a kami's rotary, limbs and flight from a few state values. setTargetLocalPosition
 * builds the path and marks the kami as flying; onUpdate waits out the start delay and then calls
 * flightStep each frame until the path ends. kamiRise and kamiBow only set the direction in which
 * the rotary's leaves move.
 */
#include "puzzles/green/KamiController.h"

#include <cmath>

#include "core/Custom.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace qt {

namespace {
void setZ(Transform* t, float degrees) {
  if (t) t->setLocalEulerAngles(Vector3(0, 0, degrees));
}
// A limb at the point of its range its swing value (-1..1) gives.
void pose(Transform* t, float value, const Vector2& range) {
  // Maps -1..1 to 0..1 first: with a range of -20 to 40, a swing of 0 gives 10 degrees and 1 gives
  // 40.
  setZ(t, mathf::lerp(range.x, range.y, value * 0.5f + 0.5f));
}
}  // namespace

void KamiController::setup(const Color&) {
  transform().setLocalScale(Vector3::one() * SCALE_START);
  if (rotary) {
    Vector3 p = rotary->localPosition();
    p.z += Random::range(-0.1f, 0.0f);
    rotary->setLocalPosition(p);
  }
}

// A new target in mid-flight starts a fresh path from the present position without another delay;
// the random wait is drawn only for a kami at rest.
void KamiController::setTargetLocalPosition(const Vector3& target) {
  flyRotaryMaxSpeed = Random::range(FLY_ROTARY_MAXSPEED_RANGE.x, FLY_ROTARY_MAXSPEED_RANGE.y);
  bezierPath = Custom::CreateBezierPath(transform().localPosition(), target, 1);
  targetLocalPosition = target;
  hasTarget = true;
  if (!isFlying) startDelay = Random::range(0.0f, FLY_MAXDELAY);
  flyLerp = 0;
  isFlying = true;
  startedLanding = false;
}

void KamiController::kamiRise() { rotaryOpenCloseDirection = 3; }

void KamiController::kamiBow() {
  // Ignored from the moment a target is set, the start delay included, because flightStep holds
  // the leaves open.
  if (!isFlying) rotaryOpenCloseDirection = -3;
}

void KamiController::onUpdate() {
  const float dt = Time::deltaTime();
  rotaryOpenCloseLerp = mathf::clamp01(rotaryOpenCloseLerp + rotaryOpenCloseDirection * dt);
  const float s = Custom::SmoothSteps(rotaryOpenCloseLerp, 2);
  setZ(rotaryLeft, mathf::lerp(rotaryLeftAnimation.x, rotaryLeftAnimation.y, s));
  setZ(rotaryRight, mathf::lerp(rotaryRightAnimation.x, rotaryRightAnimation.y, s));

  // The swings only decay; nothing raises them, so the limbs rest mid-range.
  currentTorsoSpeed = mathf::clamp(currentTorsoSpeed * 0.93f, -1.0f, 1.0f);
  currentArmSpeed = mathf::clamp(currentArmSpeed * 0.98f, -1.0f, 1.0f);
  currentLegSpeed = mathf::clamp(currentLegSpeed * 0.96f, -1.0f, 1.0f);
  pose(torso, currentTorsoSpeed, torsoAngleRange);
  pose(leftArm, currentArmSpeed, leftArmAngleRange);
  pose(rightArm, currentArmSpeed, rightArmAngleRange);
  pose(leftLeg, currentLegSpeed, leftLegAngleRange);
  pose(rightLeg, currentLegSpeed, rightLegAngleRange);

  // isFlying is already true during the start delay, so the rotary spins up before take-off. At dt
  // 0.02 it goes from 0 to 0.11, then 0.231; the added 0.1 gets it going from a standstill.
  if (!isFlying || startedLanding)
    rotaryRotationSpeed = (rotaryRotationSpeed - 0.1f) / (1 + dt * FLY_ROTARY_ACCELERATION);
  else
    rotaryRotationSpeed = (rotaryRotationSpeed + 0.1f) * (1 + dt * FLY_ROTARY_ACCELERATION);
  rotaryRotationSpeed = mathf::clamp(rotaryRotationSpeed, 0.0f, flyRotaryMaxSpeed);
  if (rotary && rotaryRotationSpeed >= 0.01f) rotary->rotate(Vector3(0, 0, 1), rotaryRotationSpeed);

  if (startDelay > 0)
    startDelay -= dt;
  else if (isFlying)
    flightStep(dt);

  // startedLanding stays set until the next target, so after touchdown the leaves are told to
  // close and the rotary is eased upright on each frame.
  if (startedLanding) {
    if (!isFlying) rotaryOpenCloseDirection = -3;
    if (rotary) rotary->setLocalRotation(Quaternion::nlerp(rotary->localRotation(), Quaternion::identity(), 0.1f));
  }
}

void KamiController::flightStep(float dt) {
  // Speed peaks at 2 halfway and is 1 at a quarter of the path. The floor of 0.02 is needed
  // because the formula gives 0 at the start, where the kami would never leave.
  const float speed = mathf::clamp(FLY_SPEED * (1 - 2 * std::fabs(flyLerp - 0.5f)), 0.02f, FLY_SPEED);
  flyLerp = mathf::clamp01(flyLerp + speed * dt);
  transform().setLocalPosition(Custom::GetBezierPoint(flyLerp, bezierPath));
  rotaryOpenCloseDirection = 3;
  // w rises to 1 at the midpoint and falls back to 0, so the kami swells in the air: 0.10 * 2.2 =
  // 0.22 halfway, then 0.08 on arrival.
  const float w = flyLerp < 0.5f ? 2 * flyLerp : 2 - 2 * flyLerp;
  transform().setLocalScale(Vector3::one() * mathf::lerp(SCALE_START, SCALE_END, flyLerp) *
                            mathf::lerp(1, SCALE_GROW_FACTOR, w));
  // Set just before the end so the rotary brakes while the kami still moves; its leaves wait for
  // isFlying to clear.
  if (flyLerp > 0.97f) startedLanding = true;
  if (flyLerp >= 1) {
    flyLerp = 0;
    isFlying = false;
  }
}

}  // namespace qt
