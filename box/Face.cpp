#include "box/Face.h"

#include "box/BoxController.h"
#include "core/Main.h"
#include "core/Prefabs.h"

namespace qt {

void OverviewFace::init() {
  BoxController::Instance().localCenterPrefab(Prefabs::Instance().overviewManager);
  Main::Instance().lastWorldStatus.reset();
}

void CreditsFace::init() {
  // The arrival sound ("ToSettings") joins with the scene audio.
  BoxController::Instance().localCenterPrefab(Prefabs::Instance().options);
}

}  // namespace qt
