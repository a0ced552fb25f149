#pragma once
// The hint button of a puzzle face: grows in when hints are offered, shrinks
// away when they are not, and marks where the hinted move starts. The kind's
// button decides which hint to show (black: SolutionButtonBlack).
//
// The focus particles are a ring of sparks around the hinted start moon; the
// button keeps their emission rate, position and scale and applies them to
// its particle system when it has one.
#include "input/MonoMouseBehaviour.h"
#include "platform/Math.h"

namespace qt {

class Collider;
class ParticleSystem;
class SceneObject;

class SolutionButton : public MonoMouseBehaviour {
 public:
  float startDelay = 1.25f;
  static constexpr float visualizationScale = 0.27f;
  static constexpr float iconHeight = 7.15f;
  static constexpr float iconHeight_iPhoneX = 6.85f;
  static constexpr float focusEmissionRate = 20.0f;
  // Radius of the focus ring per unit of the particles' scale (4 x the moon's body).
  static constexpr float FOCUS_RING_PER_SCALE = 0.16f;

  SceneObject* visualization = nullptr;
  Collider* col = nullptr;
  // The focus particles: placed on the face (face units) by the kind's set-up.
  ParticleSystem* focusParticles = nullptr;
  float focusParticlesRate = 0;
  Vector3 focusParticlesPosition;
  Vector3 focusParticlesScale{1, 1, 1};

  void setVisible();
  void setInvisible();
  void activateParticles(const Vector3& localPos, float moonScale);
  void deactivateParticles();
  void updateScale();
  void updatePosition();

  bool isVisible() const { return visible; }
  float getLerp() const { return lerp; }

  virtual void addSolutionObject(const Vector3& fromLocalPos, const Vector3& toLocalPos) = 0;
  virtual void killLastSolutionObject() = 0;
  virtual void deleteAllSolutionObjects() = 0;
  virtual void addCurrentSolutionData(int from, int to) = 0;
  virtual void saveCurrentSolution() = 0;

 protected:
  bool visible = false;
  float lerp = 0;
  float lastLerp = 0;
  bool hasShownCurrentHint = false;

  void onUpdate() override;
  // A press on the button is no swipe: it claims the pointer.
  void onPressStart() override;

 private:
  void setColliderEnabled(bool enabled);
  void applyFocusParticles();
};

}  // namespace qt
