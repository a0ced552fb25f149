/*
 * Reads the first touch when a mobile platform reports one and mouse button 0 otherwise, so the
 * tap queries fall back to the mouse calls on a mobile device without a touch. The tap position
 * uses a buffer in the singleton there instead.
 */
#include "core/CrossInput.h"

#include "platform/Application.h"
#include "platform/Input.h"

namespace qt {

namespace {
bool touchBranch() { return Application::isMobilePlatform() && Input::touchCount() > 0; }
bool touchLive(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; }
}  // namespace

bool CrossInput::IsTap() { return touchBranch() ? touchLive(Input::getTouch(0)) : Input::getMouseButton(0); }

bool CrossInput::IsTapDown() {
  return touchBranch() ? Input::getTouch(0).phase == TouchPhase::Began : Input::getMouseButtonDown(0);
}

bool CrossInput::IsTapUp() { return touchBranch() ? !touchLive(Input::getTouch(0)) : Input::getMouseButtonUp(0); }

Vector3 CrossInput::getTapPosition() {
  if (!Application::isMobilePlatform()) return Vector3(Input::mousePosition());
  CrossInput& self = Instance();
  // An ended or cancelled touch does not refresh the buffer, so a release reports the position
  // from the last call made while the finger was down.
  if (Input::touchCount() > 0 && touchLive(Input::getTouch(0)))
    self.bufferedTapPosition = Vector3(Input::getTouch(0).position);
  return self.bufferedTapPosition;
}

bool CrossInput::SupportsTapPressure() { return Application::isMobilePlatform() && Input::touchPressureSupported(); }

float CrossInput::GetTapPressure() {
  if (!SupportsTapPressure() || Input::touchCount() == 0) return 0.5f;
  const Touch t = Input::getTouch(0);
  // A fraction of the reported maximum; a maximum of zero would break the division and gives the
  // neutral 0.5.
  return t.maximumPossiblePressure > 0 ? t.pressure / t.maximumPossiblePressure : 0.5f;
}

}  // namespace qt
