#pragma once
#include "platform/Component.h"

namespace qt {

// On a kiosk: resets the game after a while without input.
class ExhibitionRestart : public Component {
 public:
  float resetTimeInSeconds = 180;
  float timer = 0;

 protected:
  void onFirstFrame() override;
  void onUpdate() override;
};

}  // namespace qt
