#include "faces/overview/OverviewFace.h"

#include "box/BoxController.h"
#include "core/Main.h"
#include "core/Prefabs.h"

namespace qt {

void OverviewFace::init() {
  BoxController::Instance().localCenterPrefab(Prefabs::Instance().overviewManager);
  Main::Instance().lastWorldStatus.reset();
}

}  // namespace qt
