#pragma once
// Closing particles that pause while the box turns.
//
// No particle system is bound here yet: emiRate is the authored rate and
// emissionRate what the emitter should use this frame.
#include "platform/Component.h"

namespace qt {

class PuzzleWinParticles : public Component {
 public:
  float emiRate = 20.0f;
  float emissionRate = 0;

 protected:
  void onCreate() override { emissionRate = emiRate; }
  void onUpdate() override;
};

}  // namespace qt
