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
  // Emitted at once when the face stands, so the edge lights up together
  // with its swipe's glow (never during a turn, unlike a timed burst).
  int openingBurst = 0;

 protected:
  void onCreate() override;
  void onFirstFrame() override;
  void onUpdate() override;
};

}  // namespace qt
