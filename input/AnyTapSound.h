#pragma once
// On every face's box side: a tap on the empty face background answers with a
// sound and a burst of particles where the finger was.
#include "input/MonoMouseBehaviour.h"

namespace qt {

class AnyTapSound : public NonLoadingMonoMouseBehaviour {
 public:
  bool interactionThisFrame = false;

  void OnMonoMouseUp() override;
  // Once per frame after all per-frame work, for the face in front only.
  void checkForTapUp();
};

}  // namespace qt
