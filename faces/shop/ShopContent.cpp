/*
 * Dresses a shop entry by whether its universe is the save's current one, and leads from a ready
 * entry down to its world. The answer is worked out once, on the first frame, and both the looks
 * and the later tap go by it. The shop's own sound is set up separately when the shop is created.
 */
#include "faces/shop/ShopContent.h"

#include "audio/SceneAudio.h"
#include "box/BoxController.h"
#include "core/SharedLooks.h"
#include "platform/Physics.h"
#include "platform/render/Renderer.h"
#include "progress/SaveData.h"
#include "text/LocalizationHandler.h"
#include "text/TextFadeController.h"

namespace qt {

void SpecialShop::onCreate() {
  gameObject().addComponent<PlayAudioAfterLoading>()->setup(std::vector<std::string>{"ToShop"}, {});
}

void ShopStatus::onFirstFrame() {
  col = getComponent<BoxCollider>();
  const MaterialReference& m = SharedLooks::Instance().materialReference;
  ready = SaveData::runtime.isCurrentUniverse(targetUniverse);
  const LocalizationHandler& texts = LocalizationHandler::Instance();
  const std::string state = texts.returnContent(ready ? "shop_ready" : "shop_coming");
  if (col) col->setEnabled(ready);
  const Color text = ready ? m.goldColor : Color::white();
  if (title) {
    title->setColor(text);
    // For "kuro" the key is "shop_kuro_title", and the state text follows after a colon.
    title->resetOverride(texts.returnContent("shop_" + universeName + "_title") + ": " + state);
  }
  if (description) description->setColor(text);
  if (icon) icon->material()->setColor("_Color", ready ? m.goldColor_Mesh : m.silverColor_Mesh);
}

void ShopStatus::OnMonoMouseUp() {
  if (!ready) return;
  BoxController::Instance().issueTouchFeedback(transform().localPosition());
  // Selected before the face is created, so that a world built from the save finds the chosen
  // universe.
  SaveData::runtime.selectUniverse(targetUniverse);
  BoxController::Instance().createFace(Direction::down, FaceSelector::FaceType::World);
}

}  // namespace qt
