/*
 * Turns the release of a press into OnMonoMouseUp() when a ray through the pointer still hits the
 * object.
 */
#include "input/MonoMouseBehaviour.h"

#include "core/BoxEvents.h"
#include "core/CrossInput.h"
#include "platform/Input.h"
#include "platform/Physics.h"

namespace qt {

bool MonoMouseBehaviour::pointerIsOverSelf() const {
  if (Input::isPointerOverInterface()) return false;
  const auto hit = Physics::raycastFromScreen(Vector2(CrossInput::getTapPosition()));
  // Compares object addresses, so a hit on a child's collider does not count.
  return hit && &hit->collider->gameObject() == &gameObject();
}

void MonoMouseBehaviour::handleRelease() {
  if (pointerIsOverSelf()) OnMonoMouseUp();
}

void NonLoadingMonoMouseBehaviour::handleRelease() {
  if (!BoxEvents::Instance().faceChanging()) MonoMouseBehaviour::handleRelease();
}

}  // namespace qt
