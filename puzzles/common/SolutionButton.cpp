/*
 * Runs the hint button's show and hide animation and its focus sparks. setVisible and setInvisible
 * flip a flag and the collider at once, while onUpdate moves lerp toward 1 or 0 over a second and
 * updateScale turns it into size. The spark methods store their values first and then pass them to
 * the particle system through applyFocusParticles.
 */
#include "puzzles/common/SolutionButton.h"

#include "core/BoxEvents.h"
#include "core/Custom.h"
#include "core/FaceSize.h"
#include "input/PointerClaim.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/render/ParticleSystem.h"
#include "progress/SaveData.h"

namespace qt {

void SolutionButton::setColliderEnabled(bool enabled) {
  if (!col) col = getComponent<Collider>();
  if (col) col->setEnabled(enabled);
}

void SolutionButton::setVisible() {
  // With hints switched off the call changes nothing; it does not hide a button that is already
  // showing.
  if (!SaveData::runtime.settings.hintsEnabled) return;
  visible = true;
  setColliderEnabled(true);
}

void SolutionButton::setInvisible() {
  visible = false;
  setColliderEnabled(false);
  deactivateParticles();
}

// A moon scale of 0.5 gives a particle scale of 2 and so a ring radius of 0.16 * 2 = 0.32.
void SolutionButton::activateParticles(const Vector3& localPos, float moonScale) {
  focusParticlesRate = focusEmissionRate;
  focusParticlesPosition = localPos;
  const float s = 4 * moonScale;
  focusParticlesScale = Vector3(s, s, s);
  applyFocusParticles();
}

void SolutionButton::deactivateParticles() {
  focusParticlesRate = 0;
  applyFocusParticles();
}

void SolutionButton::applyFocusParticles() {
  if (!focusParticles) return;
  // Sparks rise from a ring just outside the moon's body, a little in front of it.
  focusParticles->transform().setLocalPosition(focusParticlesPosition + Vector3(0, 0, -0.05f));
  focusParticles->radius = FOCUS_RING_PER_SCALE * focusParticlesScale.x;
  focusParticles->rateOverTime = focusParticlesRate;
  if (focusParticlesRate > 0) {
    // Started only when idle, so moving the ring to another moon does not restart a running
    // system.
    if (!focusParticles->isEmitting()) focusParticles->play();
  } else if (focusParticles->isEmitting()) {
    focusParticles->stop();  // what is out fades on its own
  }
}

void SolutionButton::updateScale() {
  const float s = visualizationScale * Custom::SmootherStep(lerp);
  if (visualization) visualization->transform().setLocalScale(Vector3(s, s, s));
  lastLerp = lerp;
}

void SolutionButton::updatePosition() {
  transform().setLocalPosition(Vector3(0, FaceSize::Instance().isIPhoneX() ? iconHeight_iPhoneX : iconHeight, 0));
}

void SolutionButton::onUpdate() {
  if (BoxEvents::Instance().faceChanging()) return;
  // The delay holds back the animation alone; the collider may already be on.
  if (startDelay > 0) {
    startDelay -= Time::deltaTime();
    return;
  }
  lerp = mathf::clamp01(lerp + (visible ? Time::deltaTime() : -Time::deltaTime()));
  if (lerp != lastLerp) updateScale();
}

void SolutionButton::onPressStart() { PointerClaim::claim(*this); }

}  // namespace qt
