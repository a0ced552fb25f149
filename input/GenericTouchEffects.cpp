/*
 * Starts the gold sparkles in the first frame, then watches them each frame and destroys the
 * object once no particle is left.
 */
#include "input/GenericTouchEffects.h"

#include <cmath>

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace qt {

void GenericTouchEffects::onFirstFrame() {
  if (!goldParticles) goldParticles = getComponent<ParticleSystem>();
  if (!goldParticles) return;
  casualEmitting = static_cast<int>(std::lround(goldParticles->rateOverTime));
  goldParticles->play();
  // Keeps onUpdate from taking a system that has not started yet for a spent one.
  started_ = true;
}

void GenericTouchEffects::burst() {
  if (!goldParticles) return;
  goldParticles->emit(6 * casualEmitting);
  goldParticles->stop();
}

void GenericTouchEffects::onUpdate() {
  // A spent burst leaves nothing to draw.
  if (started_ && goldParticles && !goldParticles->isAlive())
    scene().destroy(destroyWhenDone ? destroyWhenDone : &gameObject());
}

}  // namespace qt
