/*
 * Puts the overview manager prefab on the face, makes MapSnapshot forget what it held, and hands
 * writeState down to the manager, writing nothing when none is found.
 */
#include "faces/overview/OverviewFace.h"

#include "box/BoxController.h"
#include "core/Prefabs.h"
#include "faces/overview/OverviewFaceManager.h"
#include "platform/SceneObject.h"
#include "progress/MapSnapshot.h"

namespace qt {

void OverviewFace::init() {
  BoxController::Instance().localCenterPrefab(Prefabs::Instance().overviewManager);
  MapSnapshot::Instance().forget();
}

void OverviewFace::writeState(Json& face) const {
  if (const auto* overview = gameObject().getComponentInChildren<OverviewFaceManager>()) overview->writeState(face);
}

}  // namespace qt
