#pragma once
// The pointer, the same for touch screens and mice.
#include "core/SingletonComponent.h"
#include "platform/Math.h"

namespace qt {

class CrossInput : public SingletonComponent<CrossInput> {
 public:
  static constexpr const char* kTypeName = "CrossInput";

  Vector3 bufferedTapPosition;

  static bool IsTap();
  static bool IsTapDown();
  static bool IsTapUp();
  // Screen pixels, origin bottom-left; on touch screens the last touch stays.
  static Vector3 getTapPosition();
  static bool SupportsTapPressure();
  static float GetTapPressure();
};

}  // namespace qt
