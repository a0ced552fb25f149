/*
 * Keeps a short line of text in the room left of the box for as long as the screen calls for it.
 * Each update compares the wanted words and the width with those last set up. Empty words stand
 * for a hidden hint, so appearing, vanishing and changing language take the same path.
 */
#include "app/UprightHint.h"

#include <algorithm>

#include "core/FaceSize.h"
#include "input/SwipeHints.h"
#include "platform/Application.h"
#include "platform/Scene.h"
#include "platform/text/TextMesh.h"
#include "text/Localization.h"
#include "text/TextFadeController.h"

namespace qt {

bool UprightHint::isPhoneScreen(int width, int height, float dpi, bool mobilePlatform) {
  if (mobilePlatform) return true;
  // Turning down low densities also keeps a zero from reaching the division. A screen 1080 by 2400
  // at 400 dpi measures 2.7 inches on its short side and is a phone's; 1080 at 96 dpi is 11.25 and
  // is not.
  if (dpi < 25.0f || dpi > 1000.0f) return false;
  return static_cast<float>(std::min(width, height)) / dpi < kPhoneShortSideInches;
}

bool UprightHint::wanted() {
  const FaceSize& size = FaceSize::Instance();
  return size.hintsBesideFace() && isPhoneScreen(Application::screenWidth(), Application::screenHeight(),
                                                 Application::dpi(), Application::isMobilePlatform());
}

void UprightHint::onUpdate() {
  if (!text) return;
  const FaceSize& size = FaceSize::Instance();
  const std::string content = wanted() ? Localization::returnContent(kLabel) : std::string();
  // Set up again only when the words or the room change (a language switch,
  // a resize), so the wipe plays once.
  if (content == shown_ && (content.empty() || placedFor_ == size.shownWidth())) return;
  // Must be read before shown_ is overwritten: only a step from no words to some fades in, while a
  // new language or width does not.
  const bool appearing = shown_.empty();
  shown_ = content;
  placedFor_ = size.shownWidth();
  // In the room left of the face, level with its top.
  const float room = size.sideRoom();
  const float width = std::max(1.0f, room - 1.0f);
  text->rectSize = {width, 1.6f};
  // With a box 9 wide and 5 of room, x is -(4.5 + 2.5) = -7, the middle of the side room, and the
  // text is 4 wide.
  text->offset = {-(size.boxWidth() / 2 + room / 2), 7.0f, -size.boxWidth() / 2 - 0.1f};
  text->setupManually(content,
                      {.customPosition = true, .fadeIn = appearing, .fadeInWait = appearing, .startDelay = 0.5f});
  text->labelKey = content.empty() ? std::string() : kLabel;
}

void addUprightHint(Scene& s, Transform& parent) {
  SceneObject* o = s.createObject("UprightHint", &parent);
  auto* mesh = o->addComponent<TextMesh>();
  mesh->alignment = TextAlignment::Center;
  mesh->wordWrapping = true;
  auto* text = o->addComponent<TextFadeController>();
  text->autoWidthToBoxSize = false;
  text->fontSize = 0.32f;
  text->color = swipehints::kCream;
  o->addComponent<UprightHint>()->text = Ref<TextFadeController>(text);
}

}  // namespace qt
