#pragma once
// Closing particles that pause while the box turns: the emitter keeps its
// authored rate while the face stands and emits nothing during a turn, so a
// face turning away does not trail sparkles across the next one.
#include <string>

#include "platform/Component.h"

namespace qt {

class ParticleSystem;

class PuzzleWinParticles : public Component {
 public:
  // The particle system on the same object (found when created if not set).
  ParticleSystem* emitter = nullptr;
  // The emitter's authored rate, taken when created.
  float emiRate = 0;
  // Which edge the sparkles gather at: "left", "right" or "top".
  std::string side;

 protected:
  void onCreate() override;
  void onUpdate() override;
};

}  // namespace qt
