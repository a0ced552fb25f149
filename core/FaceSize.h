#pragma once
// The size of a face on this screen: the width its shape gives (6 to 12 units
// by 16 high) and the cameras placed to show a face of that width. Measured at
// start-up and again whenever the screen changes.
#include <vector>

#include "core/Int2.h"
#include "core/SingletonComponent.h"
#include "platform/Camera.h"

namespace qt {

class FaceSize : public SingletonComponent<FaceSize> {
 public:
  static constexpr const char* kTypeName = "FaceSize";
  static constexpr float boxHeight = 16.0f;

  // The face's width in box units, clamped to what a layout can take.
  float boxWidth() const { return boxWidth_; }
  // The screen's own width in box units, before the clamp.
  float displayWidth() const { return displayWidth_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  // The application root hands over the cameras that show the box.
  void setCameras(std::vector<Camera*> cameras) { cameras_ = std::move(cameras); }

  // Measures the screen and places the cameras for it.
  void aspectSetup();
  // Answers whether the screen changed (and the face size was set up again).
  bool checkForResolutionChange();
  float getAdjustedScale() const;
  bool isIPhoneX() const { return getAdjustedScale() < 0.9f; }

 private:
  float boxWidth_ = 9.0f;
  float displayWidth_ = 9.0f;
  Int2 lastScreen_{0, 0};
  std::vector<Camera*> cameras_;
};

}  // namespace qt
