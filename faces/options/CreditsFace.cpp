#include "faces/options/CreditsFace.h"

#include <string>
#include <vector>

#include "audio/SceneAudio.h"
#include "box/BoxController.h"
#include "core/Prefabs.h"

namespace qt {

void CreditsFace::init() {
  gameObject().addComponent<PlayAudioAfterLoading>()->setup(std::vector<std::string>{"ToSettings"}, {});
  BoxController::Instance().localCenterPrefab(Prefabs::Instance().options);
}

}  // namespace qt
