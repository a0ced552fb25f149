#pragma once
#include "core/Signal.h"
#include "platform/Component.h"

namespace qt {

// On a kiosk: resets the game after a while without input.
class ExhibitionRestart : public Component {
 public:
  float resetTimeInSeconds = 180;
  float timer = 0;

 protected:
  void onCreate() override;
  void onFirstFrame() override;
  void onUpdate() override;

 private:
  // The timer rests while the start face is in front.
  bool onStartFace_ = true;
  Subscription reached_, cancelled_;
};

}  // namespace qt
