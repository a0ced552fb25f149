/*
 * Fits a story paragraph into its box and wipes it in, keeps a row of paragraph icons in one of
 * three states, and grows a separator line. A paragraph may get its string before or after it is
 * placed: onFirstFrame sets the box and fits what is there, and later strings are fitted as they
 * come. From then on onUpdate moves the wipe forward, and onShow starts it over. A released icon
 * goes back to the page as a paragraph number through activateText. The line has no length until
 * activate gives it a timer, whose updates redraw it.
 */
#include "narrative/NarrativeText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/SoundManager.h"
#include "core/Custom.h"
#include "core/FaceSize.h"
#include "core/SharedLooks.h"
#include "core/TimerManager.h"
#include "narrative/NarrativeFace.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/text/TextMesh.h"
#include "text/StringTables.h"

namespace qt {

namespace {
// Texts and icons lie in front of the drawing.
constexpr float kFront = -0.1f;

// Clamping first keeps a channel at two hex digits, so "#rrggbb" and its terminator exactly fill
// the eight bytes. The speech ink 0.50, 0.16, 0.09 becomes 128, 41, 23 and so "#802917". Alpha is
// dropped.
std::string hexColor(const Color& c) {
  const auto byte = [](float v) { return static_cast<int>(std::lround(mathf::clamp01(v) * 255.0f)); };
  char out[8];
  std::snprintf(out, sizeof out, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return out;
}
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
  // The tables colour speech white for the lacquer faces; on paper it is ink.
  const std::string white = std::string("<color=") + StringTables::quotationColor + ">";
  const std::string speech = "<color=" + hexColor(speechInkColor) + ">";
  for (size_t at = s.find(white); at != std::string::npos; at = s.find(white, at)) {
    s.replace(at, white.size(), speech);
    // Stepping over the tag just written keeps the search from finding its own replacement, which
    // would loop forever if the two colours were ever equal.
    at += speech.size();
  }
  textMesh_->text = s;
  textMesh_->color = inkColor;
  // Before onFirstFrame there is no box to measure against; it calls fitFont itself once the box
  // is set.
  if (placed_) fitFont();
}

NarrativeTextFader::DrawnColors NarrativeTextFader::drawnColors() const {
  DrawnColors colors;
  if (!textMesh_) return colors;
  // A letter whose colour follows the base colour is narration; one a tag
  // fixes is speech. Two different bases tell them apart.
  const Color base = textMesh_->color;
  // Red is moved to the far end, so the two bases differ whatever the ink: 0.16 becomes 1, and 0.7
  // would become 0. A letter that takes the base colour then comes out different in the two
  // parses.
  const Color other{base.r < 0.5f ? 1.0f : 0.0f, base.g, base.b, base.a};
  const auto a = parseRichText(textMesh_->text, base, textMesh_->richText);
  const auto b = parseRichText(textMesh_->text, other, textMesh_->richText);
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    // Blanks show no ink, so their colour must not stand for a kind; 0x3000 is the full-width
    // space.
    if (a[i].c == ' ' || a[i].c == '\n' || a[i].c == '\t' || a[i].c == 0x3000) continue;
    const bool followsBase = a[i].color != b[i].color;
    std::optional<Color>& slot = followsBase ? colors.narration : colors.speech;
    // The first letter found of a kind gives the colour for that kind.
    if (!slot) slot = a[i].color;
    if (colors.narration && colors.speech) break;
  }
  return colors;
}

// Works in two passes: shrink the letters until the text fits, then narrow the lines if the last
// one is left too short. It starts again from the largest size and full width, so a new, shorter
// text can grow back.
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
    // The small allowance on the width absorbs rounding, which could otherwise cost a text that
    // just fits another step down.
    if (size.y <= rect.y && size.x <= rect.x + 1e-3f) break;
    // From 0.36 to 0.2 there are about sixteen steps. At the floor the loop ends even if the text
    // is still too tall.
    textMesh_->fontSize -= 0.01f;
  }
  // A last line of a character or two (a lone "さ」", the tail of a word)
  // reads as a slip of the pen: narrower lines carry a few more down to it.
  if (textMesh_->lineCount() < 2 || lastLineLength(textMesh_->layout()) >= shortestLastLine) return;
  // Narrowing may add lines, but not beyond the taller of the box and the height the text has now.
  const float fits = textMesh_->preferredSize().y;
  for (int step = 1; step <= 10; ++step) {
    // Goes down in steps of 2 percent to 80 percent of the width: 8.1 is tried as 7.938 first and
    // 6.48 last.
    textMesh_->rectSize = {rect.x * (1.0f - 0.02f * static_cast<float>(step)), rect.y};
    textMesh_->forceMeshUpdate();
    if (textMesh_->preferredSize().y > std::max(fits, rect.y)) break;
    if (lastLineLength(textMesh_->layout()) >= shortestLastLine) return;
  }
  // No narrower width helped, so the full width comes back and the short last line stays.
  textMesh_->rectSize = rect;
  textMesh_->forceMeshUpdate();
}

int NarrativeTextFader::lastLineLength(const TextLayoutResult& layout) {
  // Lines are placed one after another; a character whose pen stands left of
  // the previous one's end begins a new line.
  const std::vector<Vector2>& spans = layout.spans;
  int count = 0;
  // Counts backwards until a line start is met. A span holds a character's start in x and its end
  // in y: with (0,1), (1,2), (0,1) the last one starts at 0, left of 2, so the answer is 1. A
  // single line gives its whole length, an empty layout 0.
  for (size_t i = spans.size(); i-- > 0;) {
    ++count;
    if (i > 0 && spans[i].x < spans[i - 1].y - 1e-4f) break;
  }
  return count;
}

void NarrativeTextFader::onFirstFrame() {
  transform().setLocalPosition({0, posY, kFront});
  const float w = stretchToBoxWidth ? FaceSize::Instance().boxWidth() : FaceSize::Instance().getAdjustedScale() * 9.0f;
  boxSize_ = {w, textBoxHeight};
  placed_ = true;
  fitFont();
  if (textMesh_) {
    Material* m = textMesh_->material();
    // The clip box is centred on the text and given as left, bottom, right, top: a height of 3.6
    // runs from -1.8 to 1.8. It uses the full width, while the letters were fitted to 90 percent
    // of it.
    m->setVector("_ClipRect", {-w / 2, -textBoxHeight / 2, w / 2, textBoxHeight / 2});
    // A different wipe pattern for each paragraph.
    m->setFloat("_MaskOffsetX", Random::range(-1.0f, 1.0f));
    m->setFloat("_MaskOffsetY", Random::range(-1.0f, 1.0f));
  }
}

void NarrativeTextFader::onUpdate() {
  // The lower bound keeps the division below from meeting zero, whatever was set from outside.
  fadeSeconds = mathf::clamp(fadeSeconds, 0.001f, 10.0f);
  lerp = mathf::clamp01(lerp + Time::deltaTime() / fadeSeconds);
  // The wipe runs against lerp: 1 hides the start of the fade, 0 is its end.
  maskWipeControl_ = 1 - lerp;
  if (textMesh_) textMesh_->material()->setFloat("_MaskWipeControl", maskWipeControl_);
}

// ---- icons

void NarrativeTextIcon::onCreate() {
  col = getComponent<SphereCollider>();
  rend = getComponent<MeshRenderer>();
  // The resting size is read before a pop can change it. Only x is taken, so the icon is treated
  // as evenly scaled.
  localScaleDefault = transform().localScale().x;
  markDisabled();
}

void NarrativeTextIcon::setup(NarrativeFace& face, int paragraph, int textCount) {
  narrativeFace = &face;
  id = paragraph;
  // With a count of 4 and a spacing of 0.7, paragraph 0 stands at -1.4 and paragraph 2 in the
  // middle at 0.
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
  // A repeated call must not cut anything short or set the look again.
  if (state == State::Enabled) return;
  if (col) col->setEnabled(true);
  look(meshEnabled, true);
  localScaleAnimationLerp = 0;
  // Zeroing the lerp makes onUpdate return at once, so an icon caught in mid-pop has to be put
  // back to its resting size here.
  transform().setLocalScale(Vector3::one() * localScaleDefault);
  state = State::Enabled;
}

void NarrativeTextIcon::markActive() {
  SoundManager& sound = SoundManager::Instance();
  // The state is still the old one here, so this sound marks the first reveal and stays silent
  // when an enabled icon is chosen again.
  if (state == State::Disabled) sound.play("NarrativeParticles");
  sound.play("NarrativeMetal", id);
  if (col) col->setEnabled(true);
  look(meshActive, true);
  localScaleAnimationLerp = 1;
  state = State::Active;
}

void NarrativeTextIcon::onUpdate() {
  if (localScaleAnimationLerp <= 0) return;
  // The pop runs from 1 to 0 in half a second, and the scale from 1.35 times the resting size back
  // to it. The clamp lands on exactly 0, so the resting size is written once before the early
  // return takes over.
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
  // The timer's update could come after the line is gone, so the callback tests a Ref instead of
  // using a bare this.
  const Ref<NarrativeTextLine> self(this);
  timerInstance->addUpdateEvent([self] {
    if (self) self->updateLine();
  });
  activated = true;
}

void NarrativeTextLine::updateLine() {
  // Without a timer the progress is 0, which gives the line zero length on its first frame.
  const float a = Custom::SmootherStep(timerInstance ? timerInstance->Lerp() : 0.0f);
  const Vector3 from{0, 0.04f, 0.01f};
  transform().setLocalScale(Vector3::lerp(from, finalLocalScale, a));
  const Vector2 textureScale = Vector2::lerp({0, 0.04f}, finalTextureScale, a);
  if (rend) {
    rend->material()->setMainTextureScale(textureScale);
    // Shifting by half the scale keeps the texture centred while the line grows: at 0.6 the offset
    // is -0.3.
    rend->material()->setMainTextureOffset(-textureScale / 2);
  }
}

}  // namespace qt
