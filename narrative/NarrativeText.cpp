#include "narrative/NarrativeText.h"

#include "audio/SoundManager.h"
#include "core/Custom.h"
#include "core/FaceSize.h"
#include "core/Main.h"
#include "core/SharedLooks.h"
#include "core/TimerManager.h"
#include "narrative/NarrativeFace.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/text/TextMesh.h"

namespace qt {

namespace {
// Texts and icons lie in front of the drawing.
constexpr float kFront = -0.1f;
}  // namespace

// ---- paragraph

void NarrativeTextFader::onCreate() {
  textMesh_ = getComponent<TextMesh>();
  if (textMesh_) textMesh_->color = inkColor;
}

const std::string& NarrativeTextFader::text() const {
  static const std::string none;
  return textMesh_ ? textMesh_->text : none;
}

void NarrativeTextFader::setText(const std::string& stringInput) {
  if (!textMesh_) return;
  std::string s = stringInput;
  const bool styled = s.find("<color=") != std::string::npos;
  // The tables colour speech white for the lacquer faces; on paper it is ink.
  for (size_t at = s.find("<color=#fff>"); at != std::string::npos; at = s.find("<color=#fff>", at))
    s.replace(at, 12, "<color=#29231f>"), at += 15;
  textMesh_->text = s;
  textMesh_->color = styled ? unquotedInkColor : inkColor;
  if (placed_) fitFont();
}

NarrativeTextFader::DrawnColors NarrativeTextFader::drawnColors() const {
  DrawnColors colors;
  if (!textMesh_) return colors;
  // A letter whose colour follows the base colour is narration; one a tag
  // fixes is speech. Two different bases tell them apart.
  const Color base = textMesh_->color;
  const Color other{base.r < 0.5f ? 1.0f : 0.0f, base.g, base.b, base.a};
  const auto a = parseRichText(textMesh_->text, base, textMesh_->richText);
  const auto b = parseRichText(textMesh_->text, other, textMesh_->richText);
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i].c == ' ' || a[i].c == '\n' || a[i].c == '\t' || a[i].c == 0x3000) continue;
    const bool followsBase = a[i].color != b[i].color;
    std::optional<Color>& slot = followsBase ? colors.narration : colors.speech;
    if (!slot) slot = a[i].color;
    if (colors.narration && colors.speech) break;
  }
  return colors;
}

void NarrativeTextFader::fitFont() {
  if (!textMesh_) return;
  // A margin on each side, so no letter meets the edge of the face.
  const Vector2 rect{boxSize_.x * 0.9f, boxSize_.y};
  textMesh_->rectSize = rect;
  textMesh_->fontSize = largestFontSize;
  // A long paragraph or a narrow screen: smaller letters rather than lines cut off.
  while (textMesh_->fontSize > smallestFontSize) {
    textMesh_->forceMeshUpdate();
    const Vector2 size = textMesh_->preferredSize();
    if (size.y <= rect.y && size.x <= rect.x + 1e-3f) break;
    textMesh_->fontSize -= 0.01f;
  }
}

void NarrativeTextFader::onFirstFrame() {
  transform().setLocalPosition({0, posY, kFront});
  const float w = stretchToBoxWidth ? FaceSize::Instance().boxWidth() : FaceSize::Instance().getAdjustedScale() * 9.0f;
  boxSize_ = {w, textBoxHeight};
  placed_ = true;
  fitFont();
  if (textMesh_) {
    Material* m = textMesh_->material();
    m->setVector("_ClipRect", {-w / 2, -textBoxHeight / 2, w / 2, textBoxHeight / 2});
    // A different wipe pattern for each paragraph.
    m->setFloat("_MaskOffsetX", Random::range(-1.0f, 1.0f));
    m->setFloat("_MaskOffsetY", Random::range(-1.0f, 1.0f));
  }
}

void NarrativeTextFader::onUpdate() {
  fadeSeconds = mathf::clamp(fadeSeconds, 0.001f, 10.0f);
  lerp = mathf::clamp01(lerp + Time::deltaTime() / fadeSeconds);
  maskWipeControl_ = 1 - lerp;
  if (textMesh_) textMesh_->material()->setFloat("_MaskWipeControl", maskWipeControl_);
}

// ---- icons

void NarrativeTextIcon::onCreate() {
  col = getComponent<SphereCollider>();
  rend = getComponent<MeshRenderer>();
  localScaleDefault = transform().localScale().x;
  markDisabled();
}

void NarrativeTextIcon::setup(NarrativeFace& face, int paragraph, int textCount) {
  narrativeFace = &face;
  id = paragraph;
  const float x = (static_cast<float>(paragraph) - static_cast<float>(textCount) * 0.5f) * spaceBetweenIcons;
  transform().setLocalPosition({x, rowY, kFront});
}

void NarrativeTextIcon::look(const MeshPtr& mesh, bool gold) {
  if (!rend) return;
  rend->mesh = mesh;
  const MaterialReference& m = SharedLooks::Instance().materialReference;
  rend->material()->setColor(gold ? m.goldColor : m.silverColor);
}

void NarrativeTextIcon::markDisabled() {
  if (col) col->setEnabled(false);
  look(meshDisabled, false);
  localScaleAnimationLerp = 0;
  state = State::Disabled;
}

void NarrativeTextIcon::markEnabled() {
  if (state == State::Enabled) return;
  if (col) col->setEnabled(true);
  look(meshEnabled, true);
  localScaleAnimationLerp = 0;
  transform().setLocalScale(Vector3::one() * localScaleDefault);
  state = State::Enabled;
}

void NarrativeTextIcon::markActive() {
  SoundManager& sound = SoundManager::Instance();
  if (state == State::Disabled) sound.play("NarrativeParticles");
  sound.play("NarrativeMetal", id);
  if (col) col->setEnabled(true);
  look(meshActive, true);
  localScaleAnimationLerp = 1;
  state = State::Active;
}

void NarrativeTextIcon::onUpdate() {
  if (localScaleAnimationLerp <= 0) return;
  localScaleAnimationLerp = mathf::clamp01(localScaleAnimationLerp - 2 * Time::deltaTime());
  const float t = Custom::SmootherStep(localScaleAnimationLerp);
  const float scale = mathf::smoothstep(localScaleDefault, localScaleDefault * localScalePopinFactor, t);
  transform().setLocalScale(Vector3::one() * scale);
}

void NarrativeTextIcon::OnMonoMouseUp() {
  if (narrativeFace) narrativeFace->activateText(id);
}

const char* NarrativeTextIcon::stateName(State s) {
  switch (s) {
    case State::Disabled:
      return "Disabled";
    case State::Enabled:
      return "Enabled";
    case State::Active:
      return "Active";
  }
  return "Disabled";
}

// ---- separator line

void NarrativeTextLine::onCreate() { rend = getComponent<MeshRenderer>(); }

void NarrativeTextLine::onFirstFrame() {
  transform().setLocalPosition({0, lineHeight, kFront});
  finalLocalScale = {lineWidth, 0.04f, 0.01f};
  finalTextureScale = {lineWidth / 10, 0.04f};
  updateLine();
}

void NarrativeTextLine::activate() {
  if (activated) return;
  timerInstance = TallowfenTimer::TimerManager::Instance().getTimerInstance(1.4f);
  const Ref<NarrativeTextLine> self(this);
  timerInstance->addUpdateEvent([self] {
    if (self) self->updateLine();
  });
  activated = true;
}

void NarrativeTextLine::updateLine() {
  const float a = Custom::SmootherStep(timerInstance ? timerInstance->Lerp() : 0.0f);
  const Vector3 from{0, 0.04f, 0.01f};
  transform().setLocalScale(Vector3::lerp(from, finalLocalScale, a));
  const Vector2 textureScale = Vector2::lerp({0, 0.04f}, finalTextureScale, a);
  if (rend) {
    rend->material()->setMainTextureScale(textureScale);
    rend->material()->setMainTextureOffset(-textureScale / 2);
  }
}

}  // namespace qt
