/*
 * Derives the box width from the screen's shape and fits the cameras to it.
 * checkForResolutionChange compares the screen with the last size it saw and reruns aspectSetup on
 * a difference, which also moves the result of getAdjustedScale.
 */
#include "core/FaceSize.h"

#include "core/AspectScaler.h"
#include "core/Message.h"
#include "platform/Application.h"

namespace qt {

void FaceSize::aspectSetup() {
  const int width = Application::screenWidth();
  const int height = Application::screenHeight();
  // Scales the aspect ratio to a height of 16: 1080x1920 gives 0.5625 * 16 = 9. A height of 0
  // would divide by zero, so it falls back to 9.
  displayWidth_ = height > 0 ? static_cast<float>(width) / static_cast<float>(height) * 16.0f : 9.0f;
  boxWidth_ = displayWidth_;
  Message::Log("aspect: " + std::to_string(mathf::roundToInt(displayWidth_)) +
               ":16 / resolution: " + std::to_string(width) + "x" + std::to_string(height) +
               " / dpi: " + AspectScaler::formatNumber(Application::dpi()) +
               " / diagonal inches: " + AspectScaler::formatNumber(AspectScaler::diagonalInches()));
  if (cameras_.empty() || !cameras_[0]) {
    boxWidth_ = 9.0f;
    return;
  }
  cameras_[0]->transform().setLocalPosition({0, 0, -(boxWidth_ * 0.5f + 6.0f)});
  for (Camera* camera : cameras_)
    if (camera) camera->farClipPlane = boxWidth_ * 2.0f;
  boxWidth_ = mathf::clamp(boxWidth_, AspectScaler::boxWidthClamp.x, AspectScaler::boxWidthClamp.y);
}

bool FaceSize::checkForResolutionChange() {
  const int width = Application::screenWidth();
  const int height = Application::screenHeight();
  const bool changed = width != lastScreen_.x || height != lastScreen_.y;
  if (changed) aspectSetup();
  // Only this method records the size, so the first check on a real screen differs from 0x0 and
  // answers true.
  lastScreen_ = {width, height};
  return changed;
}

float FaceSize::getAdjustedScale() const { return mathf::clamp(boxWidth_ / 9.0f, 0.5f, 1.0f); }

}  // namespace qt
