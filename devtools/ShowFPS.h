#pragma once
// The frame-rate read-out: frames over time, measured every `updateInterval`
// seconds and shown in the top right corner.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace qt {

class ScreenLabel;

class showFPS : public Component {
 public:
  float updateInterval = 0.166f;
  int frames = 0;
  float duration = 0;
  ScreenLabel* TEXT_fps = nullptr;

  // "60.00 FPS"; red below 10, yellow below 30, green otherwise.
  static std::string textFor(float fps);
  static Color colorFor(float fps);
  // The value on show; negative before the first measurement.
  float shownFps() const { return shown_; }

 protected:
  void onFirstFrame() override;
  void onUpdate() override;
  void onHide() override;
  void onShow() override;
  void onDestroy() override;

 private:
  void createReadout();
  void measure();
  void place();
  SceneObject* readout_ = nullptr;
  float sinceMeasure_ = 0;
  float shown_ = -1;
  bool begun_ = false;
};

}  // namespace qt
