/*
 * Sets the emission rate to zero while Main reports loading.
 */
#include "puzzles/common/PuzzleWinParticles.h"

#include "core/Main.h"

namespace qt {

void PuzzleWinParticles::onUpdate() { emissionRate = Main::Instance().loading() ? 0.0f : emiRate; }

}  // namespace qt
