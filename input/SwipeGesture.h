#pragma once
// Decides, once per frame after all other work, when a drag has become a swipe
// and hands it to the box as a finger-driven turn. A press a piece claimed
// (input/PointerClaim.h) or a standing swipe block never becomes one.
#include "core/Direction.h"
#include "core/Signal.h"
#include "core/SingletonComponent.h"
#include "platform/Math.h"

namespace qt {

class SwipeGesture : public SingletonComponent<SwipeGesture> {
 public:
  static constexpr const char* kTypeName = "SwipeGesture";
  static constexpr float kSwipeThreshold = 0.5f;

  bool inSwipe = false;
  Vector3 startPosition;

  SwipeGesture() { runLateUpdateLast(); }

  Vector3 evaluateInput();
  static Direction ValidateDirection(const Vector3& d);
  static bool hasEnoughSpaceToScreenBorder(Direction direction, const Vector3& pointer);

 protected:
  void onCreate() override;
  void onLateUpdate() override;

 private:
  // A turn that ends, either way, ends the swipe that started it.
  Subscription reached_, cancelled_;
};

// The finger trail.
class PreSwipe : public SingletonComponent<PreSwipe> {
 public:
  static constexpr const char* kTypeName = "PreSwipe";
  static constexpr size_t kMaxPoints = 30;

  float minimumVertexDistance = 0.03f;
  std::vector<Vector3> points;
  Vector3 lastInputPosition;

  void lateUpdateBeforeReset();
  void showLine(const Vector3& point);
  void hideLine();
  // What the trail's line shows, oldest first.
  const std::vector<Vector3>& linePositions() const { return points; }

 private:
  // The trail's line renderer on this object, when it has one.
  void feedLine();
};

}  // namespace qt
