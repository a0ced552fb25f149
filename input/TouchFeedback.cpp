/*
 * Grows a ring from nothing, a little faster each frame, fading it until it is clear and the whole
 * object is destroyed. onFirstFrame must run before onUpdate, which uses the transform chosen
 * there.
 */
#include "input/TouchFeedback.h"

#include "box/BoxController.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/render/Renderer.h"

namespace qt {

void TouchFeedback::onFirstFrame() {
  if (representation)
    if (auto* ring = representation->gameObject().getComponent<MeshRenderer>()) ringAlpha = ring->material()->color().a;
  speed = 30.0f / BoxController::rotateSpeed;
  if (!representation) representation = &transform();
  representation->setLocalScale(Vector3::zero());
}

void TouchFeedback::onUpdate() {
  currentSize += Time::deltaTime() * speed;
  speed *= 1.05f;  // per frame: the ring accelerates
  representation->setLocalScale(Vector3::one() * currentSize);
  // The ring thins out as it spreads.
  if (auto* ring = representation->gameObject().getComponent<MeshRenderer>()) {
    Material* m = ring->material();
    // At size 16 the ring has half its starting alpha, at 32 none, so its removal is not seen.
    m->setColor(m->color().withAlpha(ringAlpha * (1.0f - mathf::clamp01(currentSize / 32.0f))));
  }
  if (currentSize >= 32.0f) scene().destroy(&gameObject());
}

}  // namespace qt
