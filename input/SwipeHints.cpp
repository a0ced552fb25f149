/*
 * Builds the swipe hint texts and places them to suit the screen. addText creates the text object
 * once and returns a sink; a call to the sink reads the current face size, picks colour and place,
 * and then starts the text. Nothing here moves a text between calls, so a new screen shape takes
 * effect with the next hint.
 */
#include "input/SwipeHints.h"

#include <algorithm>

#include "box/BoxController.h"
#include "core/FaceSize.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/text/TextMesh.h"
#include "text/TextFadeController.h"

namespace qt {

namespace swipehints {

// On a Narrative face 9 wide, an edge at 4.2 gives ink and one at 4.6 gives cream.
Color color(FaceType front, bool besideFace, float edge, float boxWidth) {
  const bool onPaper = !besideFace && front == FaceType::Narrative && edge <= boxWidth / 2;
  return onPaper ? kInk : kCream;
}

Swipe::HintTextSink addText(Scene& s, Transform& parent, const char* name, float side, float y, float margin,
                            float besideY) {
  SceneObject* o = s.createObject(name, &parent);
  auto* mesh = o->addComponent<TextMesh>();
  // Alignment, size and colour are starting values; the sink sets them again with each hint it
  // shows.
  mesh->alignment = side < 0 ? TextAlignment::Left : TextAlignment::Right;
  mesh->wordWrapping = false;
  auto* text = o->addComponent<TextFadeController>();
  text->autoWidthToBoxSize = false;
  text->fontSize = 0.3f;
  text->rectSize = {kWidth, 0.8f};
  text->color = kCream;
  const Ref<TextFadeController> target(text);
  const Ref<TextMesh> glyphs(mesh);
  return [target, glyphs, side, y, margin, besideY](const Swipe::HintText& hint) {
    if (!target) return;
    const FaceSize& size = FaceSize::Instance();
    const bool beside = size.hintsBesideFace();
    const float edge = size.displayWidth() / 2 - margin;
    target->setColor(color(BoxController::Instance().newFaceType(), beside, edge, size.boxWidth()));
    if (beside) {
      // Keeps 0.3 clear of the face and at least 0.3 at the outer end: 4 units of side room beside
      // a face 9 wide give a text 3.4 wide, from 4.8 to 8.2.
      const float width = std::min(kWidth, size.sideRoom() - 0.6f);
      const float from = size.boxWidth() / 2 + 0.3f;
      target->rectSize = {width, 0.8f};
      if (glyphs) glyphs->alignment = side < 0 ? TextAlignment::Right : TextAlignment::Left;
      target->offset = Vector3(side * (from + width / 2), besideY, -size.boxWidth() / 2 - 0.1f);
    } else {
      target->rectSize = {kWidth, 0.8f};
      if (glyphs) glyphs->alignment = side < 0 ? TextAlignment::Left : TextAlignment::Right;
      // The offset is the text's middle: an edge at 4.2 puts it at 1.7 on the right.
      target->offset = Vector3(side * (edge - kWidth / 2), y, -size.boxWidth() / 2 - 0.1f);
    }
    target->setupManually(
        hint.content,
        {.customPosition = true, .fadeIn = hint.fadeIn, .fadeInWait = hint.fadeIn, .startDelay = hint.delay});
    target->labelKey = hint.key;
  };
}

}  // namespace swipehints

}  // namespace qt
