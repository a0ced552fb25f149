#pragma once
// The developer tools as the game carries them: all on one "DeveloperTools"
// object, present in the developer mode only, none taking part in play.
#include <string>
#include <vector>

#include "core/GameMode.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

namespace qt {

class Camera;
class Scene;
class SceneObject;

struct DeveloperToolsSetup {
  std::vector<Camera*> cameras;
  std::vector<SceneObject*> backdrop;  // left out of transparent captures
};

// The tools' object, or nothing outside the developer mode.
SceneObject* addDeveloperTools(Scene& scene, GameMode mode, const DeveloperToolsSetup& setup);

// The documentation walk on its own object (asked for by --document in any mode).
SceneObject* addDocumentationStepper(Scene& scene);

// What the tools show, for --state: {fps, element, unlockButtons:[{type, position}]};
// nothing is written when the tools are absent.
void writeDeveloperState(Scene& scene, Json& state);

// The developer keys, for --help.
std::string developerKeysHelp();

// Puts the unlock buttons on every options content the box shows.
class DeveloperOptions : public Component {
 protected:
  void onLateUpdate() override;

 private:
  Ref<SceneObject> lastFace_;
};

}  // namespace qt
