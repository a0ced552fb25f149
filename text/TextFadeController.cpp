/*
 * Reveals a text with a wipe and mirrors its state into a text mesh. The set-up and reset methods
 * fill the content, label key and sizes and rewind or finish the fade; each frame then advances
 * the delay and the fade and copies what changed to the mesh. The wipe value is one minus the fade
 * progress: 1 hides the text, 0 shows it whole. The box width has to be taken before the automatic
 * width or the clip rectangle is derived from it.
 */
#include "text/TextFadeController.h"

#include <algorithm>

#include "core/BoxEvents.h"
#include "core/FaceSize.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextMesh.h"
#include "text/Localization.h"
#include "text/TextCrumbleManager.h"

namespace qt {

void TextFadeController::onCreate() {
  renderersEnabled_ = false;
  maskWipeControl_ = 1.0f;
}

void TextFadeController::onShow() { lerp = 0; }

void TextFadeController::onFirstFrame() {
  if (selfSetup) Setup(useCustomPosition);
  // Taken after the set-up; resetColor() returns to this colour, so later changes do not alter it.
  backupColor = color;
}

void TextFadeController::onUpdate() {
  step();
  syncTextMesh();
}

// Passes through stages, each returning early until it is over: two hidden frames, the start
// delay, then the wipe. With a delay of 3 and a fade of 1, the text is complete about four seconds
// after the hidden frames, if the box stands still.
void TextFadeController::step() {
  // Two frames hidden, so a text set up in the frame its face is built does
  // not flash before the face has placed it.
  if (showFadeIn && startDeactivateDelay < framesBeforeFadeIn) {
    ++startDeactivateDelay;
    return;
  }
  if (!initiateMeshRendererEnabled) {
    initiateMeshRendererEnabled = true;
    renderersEnabled_ = true;
    maskWipeControl_ = 1.0f;
  }
  // Keeps the division below away from zero; a fade of 0 becomes 0.001 and ends within about a
  // frame.
  fadeSeconds = mathf::clamp(fadeSeconds, 0.001f, 10.0f);
  if (showFadeIn && startDelayTimer > 0) {
    // The delay only counts while the box stands still.
    if (!BoxEvents::Instance().faceChanging()) startDelayTimer -= Time::deltaTime();
    return;
  }
  // Empty content leaves the flag unset, so the sound waits until there is text. The flag is set
  // even when the manager stays silent.
  if (!playedCrumbleIn && showFadeIn && !content_.empty()) {
    TextCrumbleManager::Instance().attemptCrumble(true);
    playedCrumbleIn = true;
  }
  // With a fade of 2 seconds, a frame of 0.5 adds 0.25, and the wipe goes from 1 to 0.75.
  lerp = mathf::clamp01(lerp + Time::deltaTime() / fadeSeconds);
  writeWipe();
}

void TextFadeController::Setup(bool customPosition) {
  lerp = showFadeIn ? 0.0f : 1.0f;
  startDelayTimer = startDelay;
  takeBoxWidth();
  if (customPosition) transform().setLocalPosition(offset);
  // Without a keyword the content and label key stay as they were.
  if (!keyword.empty()) {
    content_ = Localization::returnContent(keyword);
    labelKey = keyword;
  }
  randomMaskOffset();
  if (autoWidthToBoxSize) applyAutoWidth();
  shaderUpdate();
  syncTextMesh();
}

void TextFadeController::setupManually(const std::string& content, const TextSetup& setup) {
  showFadeIn = setup.fadeIn;
  // Overwrites the authored delay for good, so a later resetFadeIn() waits this long too.
  if (setup.startDelay != 0) startDelay = setup.startDelay;
  lerp = showFadeIn ? 0.0f : 1.0f;
  startDelayTimer = setup.fadeInWait ? startDelay : 0.0f;
  takeBoxWidth();
  if (setup.customPosition) transform().setLocalPosition(offset);
  // The keyword is left alone, so reset() or ReloadWord() brings its text back.
  content_ = content;
  labelKey.clear();
  randomMaskOffset();
  if (setup.autoWidth) applyAutoWidth();
  shaderUpdate();
  syncTextMesh();
}

void TextFadeController::reset(const std::string& key) {
  keyword = key;
  reset();
}

void TextFadeController::reset() {
  // Rewinds only the fade, not the delay timer: once the delay has run out, the new text wipes in
  // without waiting.
  lerp = 0;
  takeBoxWidth();
  transform().setLocalPosition(offset);
  content_ = Localization::returnContent(keyword);
  labelKey = keyword;
  randomMaskOffset();
  if (autoWidthToBoxSize) {
    applyAutoWidth();
    shaderUpdate();
  }
  syncTextMesh();
}

void TextFadeController::reset(const std::string& overrideString, const Color& overrideColor) {
  color = overrideColor;
  resetOverride(overrideString);
}

void TextFadeController::resetOverride(const std::string& overrideString) {
  content_ = overrideString;
  labelKey.clear();
  lerp = 0;
  randomMaskOffset();
  if (autoWidthToBoxSize) writeWipe();
  syncTextMesh();
}

void TextFadeController::resetOverrideKeyword(const std::string& key) {
  resetOverride(Localization::returnContent(key));
  // Set afterwards because resetOverride clears the key; the second sync carries it to the mesh.
  labelKey = key;
  syncTextMesh();
}

void TextFadeController::justThereCustomWord(const std::string& word) {
  lerp = 1;
  takeBoxWidth();
  content_ = word;
  labelKey.clear();
  randomMaskOffset();
  if (autoWidthToBoxSize) {
    applyAutoWidth();
    shaderUpdate();
  }
  syncTextMesh();
}

void TextFadeController::ReloadWord() {
  lerp = 0;
  content_ = Localization::returnContent(keyword);
  labelKey = keyword;
  randomMaskOffset();
  syncTextMesh();
}

void TextFadeController::resetFadeIn() {
  // Texts that do not fade in keep their progress and stay visible.
  if (!showFadeIn) return;
  startDelayTimer = startDelay;
  lerp = 0;
  maskWipeControl_ = 1.0f;
  syncTextMesh();
}

float TextFadeController::outlineSoftnessFor(float size) {
  // The curve falls as the font grows: 0.2 gives 1.01, cut to 0.9; 0.3 gives 0.51; 0.425 and above
  // give 0.215.
  const float f = mathf::clamp(size, 0.2f, 0.425f) - 0.46f;
  return mathf::clamp(f * f * 12.0f + 0.2f, 0.2f, 0.9f);
}

void TextFadeController::takeBoxWidth() {
  // The face shown is never wider than the screen, even where the box keeps a
  // minimum width for its layouts.
  const FaceSize& size = FaceSize::Instance();
  const float shown = std::min(size.boxWidth(), size.displayWidth());
  // A box of 10 on a display of 8 with a margin of 0.5 gives 7. The width never drops below 1, and
  // the height comes from the current rectangle.
  autoScale = Vector3(std::max(1.0f, shown - 2.0f * widthMargin), rectSize.y, 1.0f);
}

void TextFadeController::applyAutoWidth() { rectSize = Vector2(autoScale.x, autoScale.y); }

void TextFadeController::randomMaskOffset() {
  maskOffsetX_ = Random::range(-1.0f, 1.0f);
  maskOffsetY_ = Random::range(-1.0f, 1.0f);
}

void TextFadeController::shaderUpdate() {
  if (content_.empty()) return;
  // The clip is centred on the text's origin: 9 by 2 gives -4.5, -1, 4.5, 1.
  clipRect_ = Vector4(-autoScale.x / 2, -autoScale.y / 2, autoScale.x / 2, autoScale.y / 2);
  outlineSoftness_ = outlineSoftnessFor(fontSize);
  writeWipe();
}

TextMesh* TextFadeController::textMesh() {
  // Looked up until found: a face may add the mesh after the controller.
  if (!textMesh_) {
    textMesh_ = gameObject().getComponentInChildren<TextMesh>(true);
    // A newly found mesh has received nothing yet, so the next sync writes every value instead of
    // only the changes.
    written_.valid = false;
  }
  return textMesh_.get();
}

void TextFadeController::syncTextMesh() {
  TextMesh* mesh = textMesh();
  if (!mesh) return;
  Written& w = written_;
  const bool all = !w.valid;
  w.valid = true;
  if (all || w.content != content_) mesh->text = w.content = content_;
  // Compared with the mesh itself, not the remembered copy, so a key changed on the mesh elsewhere
  // is put back.
  if (mesh->labelKey != labelKey) mesh->labelKey = labelKey;
  if (all || !(w.color == color)) mesh->color = w.color = color;
  if (all || w.fontSize != fontSize) mesh->fontSize = w.fontSize = fontSize;
  if (all || !(w.rectSize == rectSize)) mesh->rectSize = w.rectSize = rectSize;
  if (all || w.enabled != renderersEnabled_) mesh->setEnabled(w.enabled = renderersEnabled_);
  // Shader values only when they moved: every write bumps the material.
  Material* m = mesh->material();
  if (all || w.wipe != maskWipeControl_) m->setFloat("_MaskWipeControl", w.wipe = maskWipeControl_);
  if (all || w.offsetX != maskOffsetX_ || w.offsetY != maskOffsetY_) {
    m->setFloat("_MaskOffsetX", w.offsetX = maskOffsetX_);
    m->setFloat("_MaskOffsetY", w.offsetY = maskOffsetY_);
  }
  if (all || w.softness != outlineSoftness_) m->setFloat("_OutlineSoftness", w.softness = outlineSoftness_);
  // An empty rectangle means no clip has been measured yet.
  if (clipRect_.z > clipRect_.x && (all || !(w.clipRect == clipRect_)))
    m->setVector("_ClipRect", w.clipRect = clipRect_);
}

}  // namespace qt
