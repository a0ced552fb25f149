/*
 * Fills the overview and credits faces with centre prefabs through BoxController; the overview
 * also drops the map snapshot, and credits adds a sound component for "ToSettings".
 */
#include "box/Face.h"

#include "audio/SceneAudio.h"
#include "box/BoxController.h"
#include "core/Prefabs.h"
#include "progress/MapSnapshot.h"

namespace qt {

void OverviewFace::init() {
  BoxController::Instance().localCenterPrefab(Prefabs::Instance().overviewManager);
  MapSnapshot::Instance().forget();
}

void CreditsFace::init() {
  gameObject().addComponent<PlayAudioAfterLoading>()->setup(std::vector<std::string>{"ToSettings"}, {});
  BoxController::Instance().localCenterPrefab(Prefabs::Instance().options);
}

}  // namespace qt
