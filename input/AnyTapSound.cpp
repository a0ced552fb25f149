/*
 * Answers a tap on the empty face in two steps: the release sets a flag, and the check late in the
 * frame plays the sound, bursts particles at the finger and tells the front face.
 */
#include "input/AnyTapSound.h"

#include "audio/SoundManager.h"
#include "box/BoxController.h"
#include "box/Face.h"
#include "core/AspectScaler.h"
#include "core/BoxEvents.h"
#include "core/CrossInput.h"
#include "core/Prefabs.h"
#include "input/SwipeGesture.h"
#include "platform/SceneObject.h"

namespace qt {

void AnyTapSound::OnMonoMouseUp() {
  // Only remembers the tap; a release while swiping is forbidden or a face change runs gets no
  // answer.
  if (!SwipeGesture::Instance().forbidSwipe && !BoxEvents::Instance().faceChanging()) interactionThisFrame = true;
}

void AnyTapSound::checkForTapUp() {
  if (!interactionThisFrame) return;
  SoundManager::Instance().play("AnyTap");
  const Vector3 at = ScreenMapping::ConvertToFaceSpace(Vector2(CrossInput::getTapPosition()), 0);
  if (Prefabs::Instance().anyTapParticles)
    BoxController::Instance().localCenterPrefabReference(Prefabs::Instance().anyTapParticles, at);
  // Story pages answer by sparkling their remaining golden items.
  if (SceneObject* face = BoxController::Instance().newFace())
    if (Face* component = face->getComponent<Face>()) component->onBackgroundTap();
  interactionThisFrame = false;
}

}  // namespace qt
