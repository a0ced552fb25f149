/*
 * Looks the key up once, at creation, and fills whichever of the two text components the object
 * carries, or both.
 */
#include "text/SimpleLocalization.h"

#include "platform/SceneObject.h"
#include "platform/text/TextMesh.h"
#include "text/LocalizationHandler.h"

namespace qt {

void SimpleLocalization::onCreate() {
  const std::string content = LocalizationHandler::Instance().returnContent(key);
  if (auto* text = getComponent<TextMesh>()) text->text = content;
  if (auto* plain = getComponent<PlainTextMesh>()) plain->text = content;
}

}  // namespace qt
