#pragma once
// Hotkey screenshots with a transparent background, for artwork and store
// pages: the cameras clear to alpha 0, and the backdrop objects and the
// read-outs drawn over the screen sit the frame out.
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace qt {

class Camera;
class ScreenLabel;

class CaptureTransparent : public Component {
 public:
  std::vector<Camera*> cameras;
  // Drawn behind everything (the sky): left out of the capture.
  std::vector<SceneObject*> backdrop;
  std::string folderBaseName = "ScreenshotsTransparent";
  std::string hotkey = "T";
  std::string folderName;
  bool done = false;
  int screenWidth = 0, screenHeight = 0;

  // "<folder>/yyyy-MM-dd-HH-mm-ss_camNN_.png" for local time `when`.
  static std::string fileName(const std::string& folder, std::time_t when, int camera);
  // Where a capture goes; unset: a PNG of the frame, alpha kept.
  std::function<void(const std::string& file)> capture;

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onLateUpdate() override;

 private:
  void restore();
  struct Saved {
    Camera* camera;
    Color background;
    int clearFlags;
  };
  std::vector<Saved> saved_;
  std::vector<Ref<SceneObject>> hidden_;
  // Refs: a message may remove itself before the next frame puts it back.
  std::vector<Ref<ScreenLabel>> hiddenLabels_;
};

}  // namespace qt
