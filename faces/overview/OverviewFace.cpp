#include "faces/overview/OverviewFace.h"

#include "box/BoxController.h"
#include "core/Main.h"
#include "core/Prefabs.h"
#include "faces/overview/OverviewFaceManager.h"
#include "platform/SceneObject.h"

namespace qt {

void OverviewFace::init() {
  BoxController::Instance().localCenterPrefab(Prefabs::Instance().overviewManager);
  Main::Instance().lastWorldStatus.reset();
}

void OverviewFace::writeState(Json& face) const {
  if (const auto* overview = gameObject().getComponentInChildren<OverviewFaceManager>()) overview->writeState(face);
}

}  // namespace qt
