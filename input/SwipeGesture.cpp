/*
 * Turns finger drags into turns of the box and draws the trail behind the finger. The late update
 * refreshes the trail, stops if swiping is forbidden, a face is changing or the press was claimed,
 * and otherwise measures the drag from where the press began. A drag that is long enough, allowed
 * and clear of the border goes to BoxController with a callback that runs the swipe's command.
 * forbidSwipe lasts for one update, so a lasting block has to set it again each frame.
 */
#include "input/SwipeGesture.h"

#include <algorithm>
#include <cmath>

#include "box/BoxController.h"
#include "core/AspectScaler.h"
#include "core/BoxEvents.h"
#include "core/CrossInput.h"
#include "core/FaceSize.h"
#include "input/AnyTapSound.h"
#include "input/SwipeController.h"
#include "platform/Input.h"
#include "platform/render/LineRenderer.h"

namespace qt {

namespace {
// Clamped to the screen, not the face: beside a landscape face a swipe counts too.
Vector3 pointerInFaceSpace() {
  return ScreenMapping::ConvertToScreenFaceSpace(Vector2(CrossInput::getTapPosition()), 0);
}
}  // namespace

void SwipeGesture::onCreate() {
  BoxEvents& events = BoxEvents::Instance();
  // A release during a turn goes unseen, because the late update returns early, so the end of the
  // turn has to clear inSwipe.
  reached_ = events.faceReached.connect([this](const FaceTurn&) { inSwipe = false; });
  cancelled_ = events.turnCancelled.connect([this](const FaceTurn&) { inSwipe = false; });
}

Vector3 SwipeGesture::evaluateInput() {
  if (CrossInput::IsTapDown()) {
    startPosition = pointerInFaceSpace();
    inSwipe = true;
  }
  const Vector3 current = pointerInFaceSpace();
  if (Vector3::distance(startPosition, current) > kSwipeThreshold && CrossInput::IsTap())
    return current - startPosition;
  return Vector3::zero();
}

// The result is opposite to the finger's movement: d = (0.6, 0.2) gives left and d = (0.1, -0.7)
// gives up. A tie counts as vertical.
Direction SwipeGesture::ValidateDirection(const Vector3& d) {
  if (std::fabs(d.x) > std::fabs(d.y)) return d.x > 0 ? Direction::left : Direction::right;
  return d.y > 0 ? Direction::down : Direction::up;
}

// Asks for more than one unit of room ahead of the finger. With a width of 9, a left swipe, where
// the finger moves right, passes while x is below 3.5.
bool SwipeGesture::hasEnoughSpaceToScreenBorder(Direction direction, const Vector3& p) {
  // The border is the screen's edge where the screen is wider than the face.
  const float w = std::max(FaceSize::Instance().boxWidth(), FaceSize::Instance().shownWidth());
  const float h = FaceSize::boxHeight;
  switch (direction) {
    case Direction::right:
      return p.x > -w / 2 + 1;
    case Direction::left:
      return p.x < w / 2 - 1;
    case Direction::up:
      return p.y > -h / 2 + 1;
    case Direction::down:
      return p.y < h / 2 - 1;
  }
  return false;
}

void SwipeGesture::onLateUpdate() {
  // A tap on the background of the face in front sounds now, after all other work.
  if (SceneObject* side = BoxController::Instance().newBoxSide())
    if (auto* tap = side->getComponent<AnyTapSound>()) tap->checkForTapUp();
  // Has to run before forbidSwipe is cleared below, since the trail hides on that flag.
  PreSwipe::Instance().lateUpdateBeforeReset();
  // Clearing comes before claiming, so a press claimed in its first frame stays claimed until the
  // next press.
  if (CrossInput::IsTapDown()) pressClaimed = false;
  if (forbidSwipe && CrossInput::IsTap()) pressClaimed = true;
  if (forbidSwipe || BoxEvents::Instance().faceChanging()) {
    forbidSwipe = false;
    return;
  }
  // A line or path that stops forbidding while the finger is still down must
  // not turn into a swipe measured from where it started.
  if (pressClaimed) {
    inSwipe = false;
    return;
  }
  const Vector3 d = evaluateInput();
  if (inSwipe && d.sqrMagnitude() > 0) {
    const Direction direction = ValidateDirection(d);
    if (SwipeController::Instance().isSwipeAllowed(direction) &&
        hasEnoughSpaceToScreenBorder(direction, pointerInFaceSpace())) {
      BoxController::Instance().setupManualRotation(direction, startPosition, [direction] {
        SwipeController& swipes = SwipeController::Instance();
        swipes.executeSwipeCommand(direction, swipes.getSwipeFromDirection(direction).command());
      });
    } else {
      // A refused drag starts over from here and must again cover more than kSwipeThreshold.
      startPosition = ScreenMapping::ConvertToScreenFaceSpace(Input::mousePosition(), 0);
    }
  }
  if (CrossInput::IsTapUp()) inSwipe = false;
}

void PreSwipe::lateUpdateBeforeReset() {
  if (SwipeGesture::Instance().forbidSwipe || !CrossInput::IsTap()) {
    hideLine();
    return;
  }
  const Vector3 p = ScreenMapping::ConvertToScreenFaceSpace(Vector2(CrossInput::getTapPosition()),
                                                            -(FaceSize::Instance().boxWidth() / 2) - 0.1f);
  // For a resting finger the oldest point goes and showLine adds the finger's position again, so
  // the count holds while the tail shrinks into the finger.
  if (Vector3::distance(p, lastInputPosition) > minimumVertexDistance)
    lastInputPosition = p;
  else if (!points.empty())
    points.erase(points.begin());
  // With the point showLine adds, a fresh trail starts with two points.
  if (points.empty()) points.push_back(lastInputPosition);
  showLine(lastInputPosition);
}

void PreSwipe::showLine(const Vector3& point) {
  points.push_back(point);
  if (points.size() > kMaxPoints) points.erase(points.begin());
  feedLine();
}

void PreSwipe::hideLine() {
  points.clear();
  feedLine();
}

void PreSwipe::feedLine() {
  if (auto* line = getComponent<LineRenderer>()) line->positions = points;
}

}  // namespace qt
