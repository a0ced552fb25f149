/*
 * Puts two developer buttons in a row under the options content and carries out their taps. Each
 * button gets a collider, a label and a CreditsButtonUnlock whose buttonType decides which
 * SaveModule unlock OnMonoMouseUp calls. Both unlocks also turn the shop on in the live settings.
 */
#include "devtools/CreditsButtonUnlock.h"

#include "core/Message.h"
#include "core/SharedLooks.h"
#include "faces/common/MapLooks.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "progress/SaveData.h"
#include "progress/SaveModule.h"

namespace qt {

void CreditsButtonUnlock::OnMonoMouseUp() {
  switch (buttonType) {
    case ButtonType::UnlockAll:
      Message::Log("Save Data: All");
      SaveModule::DEV_unlock_all();
      break;
    case ButtonType::UnlockHalf:
      Message::Log("Save Data: Half");
      SaveModule::DEV_unlock_half();
      break;
    default:
      // An unknown type leaves here, so the shop setting below changes for the two unlocks alone.
      return;
  }
  SaveData::runtime.settings.shopEnabled = true;
}

void addUnlockButtons(Scene& scene, SceneObject& optionsRoot) {
  SceneObject* row = scene.createObject("DeveloperUnlock", &optionsRoot.transform());
  row->transform().setLocalPosition({0, -6.1f, 0});
  const Color forbidden = SharedLooks::Instance().materialReference.forbiddenColor;
  const auto button = [&](const char* name, const char* key, CreditsButtonUnlock::ButtonType type, float x) {
    SceneObject* o = scene.createObject(name, &row->transform());
    o->transform().setLocalPosition({x, 0, 0});
    // Centres 3.0 apart less a width of 2.6 leave a gap of 0.4 between the two buttons.
    o->addComponent<BoxCollider>()->size = {2.6f, 0.7f, 0.2f};
    maplooks::addLabel(scene, o, "Label", key, {0, 0, -0.1f}, 0.24f, forbidden, 2.6f);
    o->addComponent<CreditsButtonUnlock>()->buttonType = type;
  };
  button("UnlockHalf", "dev_unlock_half", CreditsButtonUnlock::ButtonType::UnlockHalf, -1.5f);
  button("UnlockAll", "dev_unlock_all", CreditsButtonUnlock::ButtonType::UnlockAll, 1.5f);
}

}  // namespace qt
