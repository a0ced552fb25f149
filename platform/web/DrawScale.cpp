/*
 * Sums frame times into windows and takes the scale one step down after enough slow windows in a
 * row. A new device ratio discards that count and sets the scale anew.
 */
#include "platform/web/DrawScale.h"

#include <algorithm>

namespace qt {

void DrawScale::setDeviceRatio(float ratio) {
  ratio = std::max(ratio, 0.5f);
  if (ratio == device_) return;
  device_ = ratio;
  scale_ = std::min(ratio, settings_.cap);
  windowTime_ = 0;
  windowFrames_ = 0;
  slowInARow_ = 0;
}

float DrawScale::lowest() const { return std::min(device_, settings_.floor); }

bool DrawScale::addFrame(float seconds) {
  if (!(seconds > 0) || seconds > settings_.stallSeconds) return false;
  windowTime_ += seconds;
  ++windowFrames_;
  if (windowTime_ < settings_.windowSeconds) return false;
  const float fps = static_cast<float>(windowFrames_) / windowTime_;
  windowTime_ = 0;
  windowFrames_ = 0;
  slowInARow_ = fps < settings_.slowFps ? slowInARow_ + 1 : 0;
  if (slowInARow_ < settings_.slowWindows || scale_ <= lowest()) return false;
  // With the default settings and a device ratio of 3, the scale goes 2.0, 1.75, 1.5 and stays
  // there.
  scale_ = std::max(lowest(), scale_ - settings_.step);
  // The window after a change holds the resize itself: judged afresh.
  slowInARow_ = 0;
  return true;
}

}  // namespace qt
