#include "input/TouchFeedback.h"

#include "box/BoxController.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace qt {

void TouchFeedback::onFirstFrame() {
  speed = 30.0f / BoxController::rotateSpeed;
  if (!representation) representation = &transform();
  representation->setLocalScale(Vector3::zero());
}

void TouchFeedback::onUpdate() {
  currentSize += Time::deltaTime() * speed;
  speed *= 1.05f;  // per frame: the ring accelerates
  representation->setLocalScale(Vector3::one() * currentSize);
  if (currentSize >= 32.0f) scene().destroy(&gameObject());
}

}  // namespace qt
