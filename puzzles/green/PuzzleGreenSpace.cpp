/*
 * Moves a dragged or placed space and hands out its landing spots. While it is dragged it sits
 * under the finger with its own renderer off; dropping it trades the drag marker for that
 * renderer. A flight begins with setTargetLocalPosition, and onUpdate then carries the space to
 * the target.
 */
#include "puzzles/green/PuzzleGreenSpace.h"

#include "audio/SoundManager.h"
#include "core/AspectScaler.h"
#include "core/CrossInput.h"
#include "core/Custom.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/render/Renderer.h"
#include "puzzles/green/rules/GreenBoard.h"

namespace qt {

void PuzzleGreenSpace::onCreate() {
  targetLocalPosition = transform().localPosition();
  if (ownRenderer) ownRenderer->setEnabled(false);
}

void PuzzleGreenSpace::followTap() {
  const Vector3 tap = CrossInput::getTapPosition();
  const Vector3 p = ScreenMapping::ConvertToFaceSpace(Vector2(tap.x, tap.y), GreenBoard::SPACE_DEPTH);
  transform().setLocalPosition(p);
  targetLocalPosition = p;
}

void PuzzleGreenSpace::setLocalPosition(const Vector3& p) {
  transform().setLocalPosition(p);
  targetLocalPosition = p;
  SoundManager::Instance().play("PuzzleGreenBudanDrop");
}

void PuzzleGreenSpace::drop() {
  if (ownRenderer) ownRenderer->setEnabled(true);
  if (dragMarker) dragMarker->setActive(false);
}

KamiController* PuzzleGreenSpace::getKami(int i) const {
  if (kamiList.empty()) return nullptr;
  // An index out of range is logged and then clamped, so with three kami an index of 5 yields the
  // last one.
  if (i >= getKamiCount() || i < 0) {
    Log::error("The KamiController in question does not exist: " + std::to_string(i));
    i = mathf::clamp(i, 0, getKamiCount() - 1);
  }
  return kamiList[static_cast<size_t>(i)];
}

Vector3 PuzzleGreenSpace::getOpenLandingPosition() const {
  const Vector3 p = transform().localPosition();
  // With one kami aboard n is 1, the second spot; a full space keeps returning the last spot
  // instead of reading past the list.
  const size_t n = std::min(kamiList.size(), kamiPositions.size() - 1);
  return p + Vector3(kamiPositions[n].x, kamiPositions[n].y, 0);
}

void PuzzleGreenSpace::setTargetLocalPosition(const Vector3& target) {
  targetLocalPosition = target;
  targetLocalPositionLerp = 0;
  isFlying = true;
}

void PuzzleGreenSpace::onUpdate() {
  if (!isFlying) return;
  targetLocalPositionLerp = mathf::clamp01(targetLocalPositionLerp + Time::deltaTime() * targetLocalPositionTimeFactor);
  const float s = Custom::SmootherStep(targetLocalPositionLerp);
  // Each step starts from the current position, not from the take-off point, so the pull
  // compounds. The snap at 1, after 2.5 seconds at a factor of 0.4, makes the landing exact.
  transform().setLocalPosition(Vector3::lerp(transform().localPosition(), targetLocalPosition, s));
  if (targetLocalPositionLerp >= 1) {
    transform().setLocalPosition(targetLocalPosition);
    isFlying = false;
  }
}

}  // namespace qt
