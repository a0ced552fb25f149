#pragma once
// The size of a face on this screen: the width its shape gives (6 to 12 units
// by 16 high) and the cameras placed to show a face of that width. Measured at
// start-up and again whenever the screen changes.
#include <algorithm>
#include <vector>

#include "core/Int2.h"
#include "core/SingletonComponent.h"
#include "platform/Camera.h"

namespace qt {

class Scene;

class FaceSize : public SingletonComponent<FaceSize> {
 public:
  static constexpr const char* kTypeName = "FaceSize";
  static constexpr float boxHeight = 16.0f;
  // The box camera's vertical view, in degrees: 2·atan(8/6).
  static constexpr float kFieldOfView = 106.260205f;

  // The face's width in box units, clamped to what a layout can take.
  float boxWidth() const { return boxWidth_; }
  // The screen's own width in box units, before the clamp.
  float displayWidth() const { return displayWidth_; }
  // What the camera shows of the front face's plane, in box units: the whole
  // screen's width and height there. 16 high on every screen from 6:16 on;
  // narrower screens see the face from closer and show less of its height.
  float shownWidth() const { return shownHeight_ * aspect_; }
  float shownHeight() const { return shownHeight_; }
  // The room beside the face on each side, in box units: 0 in portrait, more
  // on a landscape screen (a wide window, a phone turned sideways).
  float sideRoom() const { return std::max(0.0f, (shownWidth() - boxWidth_) / 2.0f); }
  // Swipe arrows and their hints stand beside the face where the screen
  // leaves this much room there (the longest hint, French, is 2.9 units), else
  // at the screen's edges.
  static constexpr float kHintRoom = 3.5f;
  bool hintsBesideFace() const { return sideRoom() >= kHintRoom; }
  // The x (to either side) from which the left and right arrows slide in by
  // half a unit: the screen's edge, or just beside the face.
  float arrowEdge() const { return hintsBesideFace() ? boxWidth_ / 2 + 1.3f : displayWidth_ / 2; }
  // The distance from the camera to the front face for a face this wide: six
  // units, at which the face's 16 units fill the screen's height, except on
  // screens narrower than the narrowest face, where the camera comes nearer.
  static float cameraDistance(float displayWidth);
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
  float shownHeight_ = 16.0f;
  float aspect_ = 9.0f / 16.0f;
  Int2 lastScreen_{0, 0};
  std::vector<Camera*> cameras_;
};

// The camera that shows the box, tagged as the main one; `aspectSetup` places it.
Camera* addMainCamera(Scene& s, Transform& parent);

}  // namespace qt
