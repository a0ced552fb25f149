/*
 * Spreads points along a straight stroke, scrolls the line's texture over them for the length of
 * the gesture, then destroys its own object; setup must run first, as updates do nothing until
 * then.
 */
#include "input/SwipeFeedback.h"

#include "box/BoxController.h"
#include "input/SwipeLooks.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/render/LineRenderer.h"

namespace qt {

void SwipeFeedback::setup(const Vector2& fingerStartPos, const Vector2& direction, float gestureSeconds) {
  // The squared length sets the count: a stroke of (3, 4) gets 25 points, a short one 20, a long
  // one at most 40.
  vertexCount = mathf::clamp(static_cast<int>(direction.sqrMagnitude()), 20, 40);
  positions.resize(static_cast<size_t>(vertexCount));
  const Vector3 from(fingerStartPos), to(fingerStartPos + direction);
  for (int i = 0; i < vertexCount; ++i)
    positions[static_cast<size_t>(i)] =
        Vector3::lerp(from, to, static_cast<float>(i) / static_cast<float>(vertexCount));
  // The stroke plays four times slower than the gesture, 0.2 seconds becoming 0.8, but no longer
  // than rotateSpeed.
  gestureTime = mathf::clamp(gestureSeconds * 4, 0.0f, BoxController::rotateSpeed);
  timer = gestureTime;
  started = true;
}

void SwipeFeedback::onUpdate() {
  if (!started) return;
  // Falls by 1 over the whole gestureTime, which moves the texture once along the stroke.
  lineOffset -= Time::deltaTime() / gestureTime;
  timer -= Time::deltaTime();
  if (auto* line = getComponent<LineRenderer>()) {
    line->positions = positions;
    line->material()->setMainTextureOffset(swipelooks::strokeTextureOffset(textureOffset()));
  }
  if (timer <= 0) scene().destroy(&gameObject());
}

}  // namespace qt
