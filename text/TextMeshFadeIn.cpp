/*
 * Wraps a localized label once on the first frame, then waits out a delay and raises the text's
 * alpha linearly until the component disables itself.
 */
#include "text/TextMeshFadeIn.h"

#include "platform/Time.h"
#include "text/LocalizationHandler.h"
#include "text/TextWrapper.h"

namespace qt {

void TextMeshFadeIn::onFirstFrame() {
  if (!hasTextMesh) return;
  textCharacterSize = characterSize;
  int lines = 0;
  text = TextWrapper::getWrapped(wrapWidth, LocalizationHandler::Instance().returnContent(keyword), lines);
  color.a = 0;
}

void TextMeshFadeIn::onUpdate() {
  if (!hasTextMesh || notNeededAnymore) {
    setEnabled(false);
    return;
  }
  if (!lerping) {
    delaySeconds -= Time::deltaTime();
    lerping = delaySeconds < 0;
    if (!lerping) return;
  }
  // At fadeInSeconds 3, a 0.03 s frame adds 0.01.
  alphaLerp += Time::deltaTime() / fadeInSeconds;
  color.a = mathf::clamp01(alphaLerp);
  if (alphaLerp > 1) setEnabled(false);
}

}  // namespace qt
