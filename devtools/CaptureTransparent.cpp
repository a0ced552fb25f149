#include "devtools/CaptureTransparent.h"

#include <cstdio>

#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/FileSystem.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/text/ScreenLabel.h"

namespace qt {

std::string CaptureTransparent::fileName(const std::string& folder, std::time_t when, int camera) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &local);
  char cam[16];
  std::snprintf(cam, sizeof cam, "_cam%02d_", camera);
  return folder + "/" + stamp + cam + ".png";
}

void CaptureTransparent::onCreate() {
  // After every other late step, so the frame is complete when the cameras are changed.
  runLateUpdateLast();
}

void CaptureTransparent::onUpdate() {
  // The frame after a capture looks as always again.
  restore();
}

void CaptureTransparent::onLateUpdate() {
  if (!Input::getKeyDown(hotkey)) return;
  restore();
  folderName = FileSystem::currentDirectory() + "/" + folderBaseName;
  if (!FileSystem::makeDirectories(folderName)) {
    Log::error("[CaptureTransparent] Cannot create the folder " + folderName);
    return;
  }
  screenWidth = Application::screenWidth();
  screenHeight = Application::screenHeight();
  for (Camera* camera : cameras) {
    if (!camera) continue;
    saved_.push_back({camera, camera->backgroundColor, static_cast<int>(camera->clearFlags)});
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = camera->backgroundColor.withAlpha(0);
  }
  for (SceneObject* object : backdrop)
    if (object && object->activeSelf()) {
      object->setActive(false);
      hidden_.push_back(object);
    }
  // The developer read-outs and messages are screen overlays, not what a camera sees.
  for (ScreenLabel* label : scene().findAll<ScreenLabel>())
    if (label->enabled()) {
      label->setEnabled(false);
      hiddenLabels_.push_back(label);
    }
  // The cameras draw one frame together, so the frame is one picture: camera 0's.
  const std::string file = fileName(folderName, std::time(nullptr), 0);
  if (capture)
    capture(file);
  else
    Application::requestScreenshot(file, true);
  Log::info("Screenshot saved to: " + file);
  done = true;
}

void CaptureTransparent::restore() {
  for (const Saved& s : saved_) {
    s.camera->backgroundColor = s.background;
    s.camera->clearFlags = static_cast<CameraClearFlags>(s.clearFlags);
  }
  saved_.clear();
  for (const Ref<SceneObject>& object : hidden_)
    if (object) object->setActive(true);
  hidden_.clear();
  for (const Ref<ScreenLabel>& label : hiddenLabels_)
    if (label) label->setEnabled(true);
  hiddenLabels_.clear();
}

}  // namespace qt
