#include "core/FaceSize.h"

#include <cmath>

#include "core/AspectScaler.h"
#include "core/Message.h"
#include "platform/Application.h"
#include "platform/Scene.h"

namespace qt {

Camera* addMainCamera(Scene& s, Transform& parent) {
  SceneObject* cameraObject = s.createObject("Main Camera", &parent);
  cameraObject->setTag("MainCamera");
  Camera* camera = cameraObject->addComponent<Camera>();
  // Six units from the front face, the 16-unit face height fills the screen.
  camera->fieldOfView = 2.0f * std::atan(8.0f / 6.0f) * kRad2Deg;
  return camera;
}

void FaceSize::aspectSetup() {
  const int width = Application::screenWidth();
  const int height = Application::screenHeight();
  displayWidth_ = height > 0 ? static_cast<float>(width) / static_cast<float>(height) * 16.0f : 9.0f;
  boxWidth_ = displayWidth_;
  aspect_ = displayWidth_ / boxHeight;
  shownHeight_ = boxHeight;
  Message::Log("aspect: " + std::to_string(mathf::roundToInt(displayWidth_)) +
               ":16 / resolution: " + std::to_string(width) + "x" + std::to_string(height) +
               " / dpi: " + AspectScaler::formatNumber(Application::dpi()) +
               " / diagonal inches: " + AspectScaler::formatNumber(AspectScaler::diagonalInches()));
  if (cameras_.empty() || !cameras_[0]) {
    boxWidth_ = 9.0f;
    return;
  }
  for (Camera* camera : cameras_)
    if (camera) camera->farClipPlane = boxWidth_ * 2.0f;
  boxWidth_ = mathf::clamp(boxWidth_, AspectScaler::boxWidthClamp.x, AspectScaler::boxWidthClamp.y);
  const float distance = cameraDistance(displayWidth_);
  Camera& camera = *cameras_[0];
  camera.transform().setLocalPosition({0, 0, -(boxWidth_ * 0.5f + distance)});
  // Six units from the face the 16-unit height fills the screen; pointer
  // mapping and layouts count on this view.
  camera.fieldOfView = kFieldOfView;
  shownHeight_ = boxHeight * distance / 6.0f;
}

float FaceSize::cameraDistance(float displayWidth) {
  // Placed for the face's own width, not the screen's: a camera set back for
  // a landscape screen's width would draw the face at a fraction of the
  // height. Below the narrowest face the camera stands where that screen's
  // width puts it, so the face's sides reach the screen's edges.
  const float clamped = mathf::clamp(displayWidth, AspectScaler::boxWidthClamp.x, AspectScaler::boxWidthClamp.y);
  return 6.0f + std::min(0.0f, displayWidth - clamped) * 0.5f;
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
