#pragma once
// The frame clock. Game code reads time only from here.
#include <cstdint>

namespace qt {

class Time {
 public:
  // Seconds the current frame advances by.
  static float deltaTime();
  // Seconds of frame time since the scene started (start of this frame).
  static double time();
  // Frames started so far; the first frame is 1.
  static int64_t frameCount();
  // Seconds since the program started, from the wall clock.
  static double realtimeSinceStartup();

 private:
  friend class Scene;
  static void set(float dt, double t, int64_t frame);
};

}  // namespace qt
