/*
 * Eases an icon's scale and position toward targets that the other methods set. setup places the
 * icon at zero size and starts its delay; change, kill and setTargetLocalPosition then only alter
 * state, and onUpdate does the moving once the delay is over. The killed flag keeps setup and
 * change from growing a dismissed icon again until revive clears it, though both still swap the
 * visual.
 */
#include "puzzles/common/ScoreIcon.h"

#include "audio/SoundManager.h"
#include "core/BoxEvents.h"
#include "core/Custom.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "progress/SaveData.h"

namespace qt {

void ScoreIcon::setup(Status newStatus, int index, const Vector3& localPosition) {
  overridePosition(localPosition);
  targetLocalPosition = localPosition;
  changeIcon(newStatus);
  // Index 0 waits 0.08 s and index 4 waits 0.4 s, so the row pops in one after another.
  startDelay = startDelayPerIndex * static_cast<float>(index + 1);
  if (killed) return;
  targetScale = 1;
  currentScale = 0;
  transform().setLocalScale(Vector3::zero());
}

SceneObject* ScoreIcon::visualOf(Status s) const {
  switch (s) {
    case Status::OverflowPreview:
      return overflowPreview;
    case Status::OverflowPerfect:
      return overflowPerfect;
    case Status::AllowedPreview:
      return allowedPreview;
    case Status::AllowedPerfect:
      return allowedPerfect;
    case Status::AllowedAdditional:
      return allowedAdditional;
  }
  return nullptr;
}

void ScoreIcon::changeIcon(Status newStatus) {
  status = newStatus;
  for (SceneObject* visual : {overflowPreview, overflowPerfect, allowedPreview, allowedPerfect, allowedAdditional})
    if (visual) visual->setActive(false);
  const int value = static_cast<int>(newStatus);
  // A value cast from outside the enumeration leaves the icon blank, since the visuals are already
  // hidden by now.
  if (value < 0 || value > static_cast<int>(Status::AllowedAdditional)) {
    Log::error("ScoreIcon task impossible!");
    return;
  }
  if (SceneObject* visual = visualOf(newStatus)) visual->setActive(true);
}

void ScoreIcon::change(Status newStatus, const Vector3& localMoonPosition) {
  changeIcon(newStatus);
  if (killed) return;
  targetScale = 1;
  // Starting above the target makes the icon pop: onUpdate eases it from 1.5 back to 1.
  currentScale = 1.5f;
  // In the second world the icon starts on the moon that used it, so the
  // player sees where the score comes from.
  if (SaveData::runtime.CurrentWorld() == 1) {
    transform().setLocalPosition(localMoonPosition);
    tutorialIconFlyTimer = 0;
  }
}

void ScoreIcon::instantPopup() {
  targetScale = 1;
  currentScale = 1.5f;
}

void ScoreIcon::kill() {
  targetScale = 0;
  killed = true;
}

void ScoreIcon::setTargetLocalPosition(const Vector3& position) {
  targetLocalPosition = position;
  tutorialIconFlyTimer = 0;
}

// Leaves targetLocalPosition alone, so onUpdate pulls the icon back unless the target is set to
// match, as setup does.
void ScoreIcon::overridePosition(const Vector3& localPosition) {
  transform().setLocalPosition(localPosition);
  transform().setLocalRotation(Quaternion::identity());
}

void ScoreIcon::onUpdate() {
  if (BoxEvents::Instance().faceChanging()) return;
  const float dt = Time::deltaTime();
  if (startDelay > 0) {
    startDelay -= dt;
    return;
  }
  // Passed once, on the first update after the delay, so the sound plays as the icon appears and
  // not again.
  if (inStartDelay) {
    inStartDelay = false;
    if (status == Status::AllowedAdditional) SoundManager::Instance().play("IconAdditional");
  }
  currentScale = mathf::lerp(currentScale, targetScale, dt * scaleSpeed);
  transform().setLocalScale(Vector3(currentScale, currentScale, currentScale));
  // The timer fills in two seconds, but each step starts from the current position, so the pull
  // adds up and the icon closes in sooner.
  tutorialIconFlyTimer = mathf::clamp01(tutorialIconFlyTimer + dt * tutorialIconFlySpeed);
  transform().setLocalPosition(
      Vector3::lerp(transform().localPosition(), targetLocalPosition, Custom::SmootherStep(tutorialIconFlyTimer)));
}

}  // namespace qt
