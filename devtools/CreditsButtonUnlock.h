#pragma once
// Progress-unlock buttons for the developers, on the options content.
#include "input/MonoMouseBehaviour.h"

namespace qt {

class Scene;
class SceneObject;

class CreditsButtonUnlock : public NonLoadingMonoMouseBehaviour {
 public:
  enum class ButtonType { UnlockHalf = 0, UnlockAll = 1 };
  ButtonType buttonType = ButtonType::UnlockHalf;

  void OnMonoMouseUp() override;
};

// Adds the "unlock half" and "unlock all" buttons under the options content's root.
void addUnlockButtons(Scene& scene, SceneObject& optionsRoot);

}  // namespace qt
