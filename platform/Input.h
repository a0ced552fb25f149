#pragma once
// Pointer, touch, keyboard and gyroscope state for the current frame. Pointer
// positions are pixels with the origin at the bottom-left (y up).
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace qt {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
  float pressure = 1.0f;
  float maximumPossiblePressure = 1.0f;
};

class Input {
 public:
  static int touchCount();
  static Touch getTouch(int index);
  static const std::vector<Touch>& touches();
  static bool touchPressureSupported();

  // Only the primary button (0) exists.
  static bool getMouseButton(int button);
  static bool getMouseButtonDown(int button);
  static bool getMouseButtonUp(int button);
  static Vector2 mousePosition();

  // Keys by SDL name: "Right", "Escape", "P", ...
  static bool getKey(const std::string& name);
  static bool getKeyDown(const std::string& name);
  static bool getKeyUp(const std::string& name);

  static bool gyroAvailable();
  static bool gyroEnabled();
  static void setGyroEnabled(bool enabled);
  static Vector3 gyroRotationRate();

  // The game has no 2-D interface layer over the scene.
  static bool isPointerOverInterface() { return false; }

  // ---- fed by the backends and scripted input
  // A frame sees at most one press or release of the pointer, and the pointer
  // where it was at that moment: a press is hit-tested where it went down.
  // Events that arrive after it in the same frame wait, in their order, for
  // the following frames.
  static void beginFrame();
  static void pressMouse(const Vector2& position);
  static void moveMouse(const Vector2& position);
  static void releaseMouse(const Vector2& position);
  // A touch screen on a desktop: the first finger down is the pointer, as the
  // primary button is; other fingers are ignored until it lifts.
  static void fingerDown(int64_t finger, const Vector2& position);
  static void fingerMove(int64_t finger, const Vector2& position);
  static void fingerUp(int64_t finger, const Vector2& position);
  static void setTouches(std::vector<Touch> touches);
  static void pressKey(const std::string& name);
  static void releaseKey(const std::string& name);
  static void setGyroAvailable(bool available);
  static void setGyroRotationRate(const Vector3& rate);
  static void reset();
};

}  // namespace qt
