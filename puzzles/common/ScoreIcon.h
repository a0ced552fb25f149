#pragma once
// One icon of the score row: pops in after a delay by its place in the row,
// turns when a move uses it, glides to a new place and shrinks away at the end.
#include "platform/Component.h"
#include "platform/Math.h"
#include "puzzles/common/iPositionable.h"

namespace qt {

class SceneObject;

class ScoreIcon : public Component, public iPositionable {
 public:
  enum class Status {
    OverflowPreview = 0,
    OverflowPerfect = 1,
    AllowedPreview = 2,
    AllowedPerfect = 3,
    AllowedAdditional = 4
  };

  Status status = Status::AllowedPreview;
  static constexpr float startDelayPerIndex = 0.08f;
  static constexpr float scaleSpeed = 4.0f;
  static constexpr float tutorialIconFlySpeed = 0.5f;
  // Authored: one child visual per status; exactly one is shown.
  SceneObject* overflowPreview = nullptr;
  SceneObject* overflowPerfect = nullptr;
  SceneObject* allowedPreview = nullptr;
  SceneObject* allowedPerfect = nullptr;
  SceneObject* allowedAdditional = nullptr;
  float tutorialIconFlyTimer = 0;
  float targetScale = 0;
  float currentScale = 0;
  bool killed = false;
  float startDelay = 0;
  Vector3 targetLocalPosition;
  bool inStartDelay = true;

  void setup(Status newStatus, int index, const Vector3& localPosition);
  void change(Status newStatus, const Vector3& localMoonPosition);
  void instantPopup();
  void kill();
  void revive() { killed = false; }
  void setTargetLocalPosition(const Vector3& position) override;
  void overridePosition(const Vector3& localPosition);
  // The visual shown for `s`, or null for a status outside the enumeration.
  SceneObject* visualOf(Status s) const;

 protected:
  void onUpdate() override;

 private:
  void changeIcon(Status newStatus);
};

}  // namespace qt
