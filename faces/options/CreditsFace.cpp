/*
 * Fills the options face with its content prefab, sets up its arrival sound, and passes state
 * requests on to that content.
 */
#include "faces/options/CreditsFace.h"

#include <string>
#include <vector>

#include "audio/SceneAudio.h"
#include "box/BoxController.h"
#include "core/Prefabs.h"
#include "faces/options/OptionsContent.h"
#include "platform/SceneObject.h"

namespace qt {

void CreditsFace::init() {
  gameObject().addComponent<PlayAudioAfterLoading>()->setup(std::vector<std::string>{"ToSettings"}, {});
  BoxController::Instance().localCenterPrefab(Prefabs::Instance().options);
}

// The content is looked up at each call; without it, `face` is left untouched.
void CreditsFace::writeState(Json& face) const {
  if (const auto* options = gameObject().getComponentInChildren<OptionsContent>()) options->writeState(face);
}

}  // namespace qt
