/*
 * Switches the emitter between its stored rate and zero on each update as the box turns, and gives
 * the opening burst if the first frame finds the face standing.
 */
#include "puzzles/common/PuzzleWinParticles.h"

#include "core/BoxEvents.h"
#include "platform/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace qt {

void PuzzleWinParticles::onCreate() {
  if (!emitter) emitter = getComponent<ParticleSystem>();
  // Read before onUpdate starts overwriting the rate, or a paused zero could be stored.
  if (emitter) emiRate = emitter->rateOverTime;
}

void PuzzleWinParticles::onFirstFrame() {
  if (emitter && openingBurst > 0 && !BoxEvents::Instance().faceChanging()) emitter->emit(openingBurst);
}

void PuzzleWinParticles::onUpdate() {
  if (emitter) emitter->rateOverTime = BoxEvents::Instance().faceChanging() ? 0.0f : emiRate;
}

}  // namespace qt
