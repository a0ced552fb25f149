/*
 * Scatters moons at random over a map face and lets each one swell and shrink without end. The
 * decorator places them once, on its first frame; from then on every moon runs its own cycle and
 * shares nothing with the others but the colour.
 */
#include "faces/world/WorldDecorations.h"

#include "box/BoxController.h"
#include "core/FaceSize.h"
#include "core/Prefabs.h"
#include "core/SharedLooks.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/render/Renderer.h"
#include "progress/SaveData.h"

namespace qt {

namespace {
float smoothStep(float t) {
  t = mathf::clamp01(t);
  return t * t * (3 - 2 * t);
}
}  // namespace

void WorldDecorator::onFirstFrame() {
  const int w = SaveData::runtime.CurrentWorld();
  // The bounds grow with the world's number: world 0 draws between 5 and 10, world 3 between 20
  // and 40.
  const int n = Random::range(5 * w + 5, 10 * w + 10);
  for (int i = 0; i < n; ++i) {
    const Vector3 at(Random::range(-FaceSize::Instance().boxWidth() / 2, FaceSize::Instance().boxWidth() / 2),
                     Random::range(-FaceSize::boxHeight / 2, FaceSize::boxHeight / 2), 0);
    if (BoxController::Instance().localCenterPrefabReference(Prefabs::Instance().worldDecorationMoon, at))
      ++moonsPlaced;
  }
}

void WorldDecorationMoon::onFirstFrame() {
  if (representation)
    representation->material()->setColor("_Color", SharedLooks::Instance().materialReference.silverColor);
  // A random phase and direction keep the moons from breathing in step.
  animationLerp = Random::range(0.0f, 1.0f);
  increment = Random::range(0, 100) <= 50 ? -0.2f : 0.2f;
  // This scale, between 0.5 and 1, is set once and gives each moon its own size; the breathing
  // scales the child and multiplies with it.
  const float s = 0.5f + 0.5f * animationLerp;
  transform().setLocalScale({s, s, s});
}

// Runs from 0.02 to 0.05, with 0.035 halfway. Smoothing twice makes the moon linger at both ends.
float WorldDecorationMoon::representationScale() const { return 0.02f + 0.03f * smoothStep(smoothStep(animationLerp)); }

void WorldDecorationMoon::onUpdate() {
  // At 0.2 a second one way takes five seconds and a full breath ten. Clamping at the ends keeps
  // an overshoot from turning the direction twice.
  animationLerp += Time::deltaTime() * increment;
  if (animationLerp > 1) {
    animationLerp = 1;
    increment = -0.2f;
  } else if (animationLerp < 0) {
    animationLerp = 0;
    increment = 0.2f;
  }
  const float s = representationScale();
  if (representation) representation->transform().setLocalScale({s, s, s});
}

}  // namespace qt
