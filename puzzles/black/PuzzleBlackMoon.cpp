/*
 * Draws and animates one moon, reading its drop count, ocean flag and connections from the face's
 * board on demand instead of keeping copies. Init binds the moon to its face; PreviewInit leaves
 * it without one and stores a count of its own. A press either starts a drag through the face or
 * raises the wrong-start flag, and onUpdate handles both until the tap is released. At the end
 * disableInteraction settles the moon's type before playing its sound, setPosition starts a glide
 * that onUpdate carries out, and kill turns the update into a shrink.
 */
#include "puzzles/black/PuzzleBlackMoon.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "core/BoxEvents.h"
#include "core/CrossInput.h"
#include "core/Custom.h"
#include "core/SharedLooks.h"
#include "input/SwipeGesture.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextMesh.h"
#include "puzzles/black/PuzzleBlackFace.h"
#include "puzzles/common/PuzzleScoreManager.h"

namespace qt {

namespace {

// The body's metal takes its shade and highlight from its colour; the shade
// leans to the night's blue, so the lit side carries the hue.
void setBodyColor(MeshRenderer* r, const Color& c) {
  if (!r) return;
  Material* m = r->material();
  m->setColor("_Color", c);
  // White gives a shade of (0.34, 0.36, 0.50): blue keeps the largest share and a constant 0.04,
  // so even black gets a faint blue shade.
  m->setColor("_ShadowColor", Color(c.r * 0.34f, c.g * 0.36f, c.b * 0.46f + 0.04f, c.a));
  m->setColor("_HighlightColor", Color::lerp(c, Color::white(), 0.4f));
}

}  // namespace

// Linear with a floor, so a moon without drops stays visible: 0 drops give 0.2, 3 give 0.3 and 30
// give 1.2.
float PuzzleBlackMoon::bodyScaleFactor(int dropCount) { return static_cast<float>(dropCount) / 30.0f + 0.2f; }

// The clamp keeps an empty moon at 0 instead of a negative scale. With modifier 1, one drop gives
// 0.125 and three give 0.625.
float PuzzleBlackMoon::haloTargetScale(int dropCount, float modifier) {
  return std::max(static_cast<float>(dropCount) - 0.5f, 0.0f) / 4.0f * modifier;
}

// Lifts each channel into the range 1/3 to 2/3, so a dark drop colour still glows. The alpha is
// only a starting value that onUpdate eases away from.
Color PuzzleBlackMoon::haloTintFor(const Color& c) { return {(c.r + 1) / 3, (c.g + 1) / 3, (c.b + 1) / 3, 0.14f}; }

// Null for a preview moon, which has no face, and for an index outside the board. The pointer
// leads into the board's own vector, so it is fetched anew for each query and not stored.
const BlackMoonState* PuzzleBlackMoon::boardState() const {
  if (!puzzleFace) return nullptr;
  const std::vector<BlackMoonState>& moons = puzzleFace->getBoard().moons();
  return index >= 0 && index < static_cast<int>(moons.size()) ? &moons[static_cast<size_t>(index)] : nullptr;
}

int PuzzleBlackMoon::dropCount() const {
  const BlackMoonState* s = boardState();
  return s ? s->dropCount : previewDropCount;
}
bool PuzzleBlackMoon::isOcean() const {
  const BlackMoonState* s = boardState();
  return s && s->isOcean;
}
bool PuzzleBlackMoon::connectionIn() const {
  const BlackMoonState* s = boardState();
  return s && s->connectionIn;
}
bool PuzzleBlackMoon::connectionOut() const {
  const BlackMoonState* s = boardState();
  return s && s->connectionOut;
}

void PuzzleBlackMoon::onCreate() {
  starCollider = getComponent<SphereCollider>();
  // The halo starts at nothing and grows to its target in onUpdate.
  if (scalePlane) scalePlane->transform().setLocalScale(Vector3::zero());
  if (representionRenderer) representionRenderer->material()->setRenderQueue(3001);
}

Vector3 PuzzleBlackMoon::bodyScale() const {
  return represention ? represention->transform().localScale() : Vector3::one();
}

Vector3 PuzzleBlackMoon::haloScale() const {
  return scalePlane ? scalePlane->transform().localScale() : Vector3::zero();
}

Color PuzzleBlackMoon::haloTint() const {
  return scalePlaneRenderer ? scalePlaneRenderer->material()->getColor("_TintColor") : Color::clear();
}

void PuzzleBlackMoon::setBodyScale(const Vector3& s) {
  if (represention) represention->transform().setLocalScale(s);
  // The radius never drops below 0.3, so a small moon can still be hit: a body of 0.2 gets 0.3,
  // one of 0.5 gets 0.5.
  if (starCollider) starCollider->radius = std::max(s.x, 0.3f);
}

// Meant to run once per moon: the factor multiplies the scale the body already has, so a second
// call would compound it. The index and face must be set before isOcean() is asked, since the
// answer comes from the board.
void PuzzleBlackMoon::Init(int moonIndex, int count, PuzzleBlackFace* face, const Color& color) {
  index = moonIndex;
  gameObject().setName("Moon_" + std::to_string(moonIndex));
  const Vector3 own = represention ? represention->transform().localScale() : Vector3::one();
  const Vector3 body = own * bodyScaleFactor(count);
  setBodyScale(body);
  starScale = body.x;
  startLocalScale = body;
  puzzleFace = face;
  // The count's badge sits off the body's lower right, where no line starts
  // from the moon's centre more than any other way.
  if (countText && countText->transform().parent()) {
    Transform& badge = *countText->transform().parent();
    // 0.7071 is the cosine of 45 degrees, so the badge's centre lies body.x + 0.24 away on the
    // diagonal. A body of 0.3 gives d = 0.54 * 0.7071, about 0.38.
    const float d = (body.x + 0.24f) * 0.7071f;
    badge.setLocalPosition(Vector3(d, -d, badge.localPosition().z));
  }
  dropColor = color;
  scaleRandomOffset = {Random::range(0.0f, 1.0f), Random::range(0.0f, 1.0f)};
  if (scalePlaneRenderer)
    scalePlaneRenderer->material()->setColor(
        "_TintColor", isOcean() ? SharedLooks::Instance().materialReference.goldColor : haloTintFor(color));
  setBodyColor(representionRenderer, color);
  resetOutline();
}

// With no face set, the board queries fall back to the count kept here and to false, and
// onPressStart ignores presses. The preview scale multiplies the halo's modifier as well, so halo
// and body shrink together.
void PuzzleBlackMoon::PreviewInit(int count, const Color& color, float previewScale) {
  const Vector3 own = represention ? represention->transform().localScale() : Vector3::one();
  const Vector3 body = own * bodyScaleFactor(count) * previewScale;
  setBodyScale(body);
  starScale = body.x;
  startLocalScale = body;
  previewDropCount = count;
  dropColor = color;
  scalePlaneModifier *= previewScale;
  scaleRandomOffset = {Random::range(0.0f, 1.0f), Random::range(0.0f, 1.0f)};
  if (scalePlaneRenderer) scalePlaneRenderer->material()->setColor("_TintColor", haloTintFor(color));
  setBodyColor(representionRenderer, color);
}

void PuzzleBlackMoon::setOutlineVisible(bool visible) {
  if (outline) outline->gameObject().setActive(visible);
}

void PuzzleBlackMoon::resetOutline() {
  overrideOutline(dropColor);
  overrideOutlineScale(1);
  currentOutlineWrongLerp = 0;
}

void PuzzleBlackMoon::overrideOutline(const Color& c) {
  if (outline) outline->material()->setColor("_Color", Color(c.r, c.g, c.b, 0.85f));
}

// The margin is added to the body's scale rather than multiplied, so it is equally wide on small
// and large moons: f = 1 adds 0.08, f = 5 adds 0.4, and f = 0 leaves the outline flush with the
// body.
void PuzzleBlackMoon::overrideOutlineScale(float f) {
  if (!outline) return;
  const Vector3 b = bodyScale();
  const float m = outLineWidth * f;
  outline->transform().setLocalScale(Vector3(b.x + m, b.y + m, b.z + m));
}

void PuzzleBlackMoon::onPressStart() {
  if (BoxEvents::Instance().faceChanging() || !puzzleFace || puzzleFace->isDragging() || killed || isOcean()) return;
  // A moon that already has an outgoing line cannot start another. The warning begun here grows in
  // onUpdate, and the ambient sound lasts until the tap is released.
  if (connectionOut()) {
    Log::info(gameObject().name() + " indicate wrong StartMoon");
    overrideOutline(SharedLooks::Instance().materialReference.forbiddenColor);
    outlineWrong = true;
    setOutlineVisible(true);
    SoundManager::Instance().ambientPlay("CrossingLinesAmbient");
    SoundManager::Instance().play("CrossingLinesImpulse");
    return;
  }
  currentOutlineWrongLerp = 0;
  outlineWrong = false;
  resetOutline();
  setOutlineVisible(true);
  puzzleFace->lineDragStart(this);
}

bool PuzzleBlackMoon::lineIsDragging() const { return puzzleFace && puzzleFace->isDragging(); }

void PuzzleBlackMoon::updateCountText() {
  if (!countText) return;
  const int drops = dropCount();
  // Depends on the face's drag, not this moon's, so the numerals appear on all moons of the face
  // that hold drops, oceans and killed moons excepted.
  const bool show = !killed && !isOcean() && drops > 0 && lineIsDragging();
  SceneObject& badge =
      countText->transform().parent() ? countText->transform().parent()->gameObject() : countText->gameObject();
  if (badge.activeSelf() != show) badge.setActive(show);
  const std::string numeral = std::to_string(drops);
  if (show && countText->text != numeral) countText->text = numeral;
}

void PuzzleBlackMoon::onUpdate() {
  const float dt = Time::deltaTime();
  if (killed) {
    // At factor 4 the shrink takes a quarter of a second. It starts from the scale saved by
    // kill(), and the early return keeps the halo and glide code from running.
    killLerp += killAnimationTimeFactor * dt;
    if (represention)
      represention->transform().setLocalScale(
          Vector3::lerp(killedStartScale, Vector3::zero(), Custom::SmootherStep(mathf::clamp01(killLerp))));
    updateCountText();
    return;
  }
  updateCountText();

  if (CrossInput::IsTapUp()) {
    if (outlineWrong) overrideOutlineScale(0);
    outlineWrong = false;
    SoundManager::Instance().ambientStop("CrossingLinesAmbient");
    // Every moon looks; the first to see the flag ends the drag.
    if (lineIsDragging()) puzzleFace->lineDragEnd();
  }

  if (scalePlane) {
    Transform& halo = scalePlane->transform();
    const int drops = dropCount();
    if (isOcean()) {
      halo.setLocalScale(Vector3::zero());
    } else {
      // A face change sends the target to 0, so the halo shrinks away. Each frame closes 3 * dt of
      // the gap, about 5% at 60 frames a second.
      const float target = BoxEvents::Instance().faceChanging() ? 0.0f : haloTargetScale(drops, scalePlaneModifier);
      halo.setLocalScale(Vector3::lerp(halo.localScale(), Vector3(target, target, target), 3 * dt));
    }
    if (scalePlaneRenderer) {
      Material* m = scalePlaneRenderer->material();
      Color tint = m->getColor("_TintColor");
      // The alpha eases towards a value that falls as drops are added, so a bigger halo is
      // fainter: 0.47 for none, 0.17 for three.
      tint.a += (0.4f / (static_cast<float>(drops) + 1) + 0.07f - tint.a) * (1 - Custom::KeptAfter(0.98f, dt));
      m->setColor("_TintColor", tint);
      const float s = halo.localScale().x;
      // Tiling follows the halo's size, so the pattern keeps its density while the disc grows. The
      // offset of minus half the tiling pins the centre: at s = 1, 0.5 * 0.2 - 0.1 = 0, leaving
      // just the moon's random offset.
      m->setTextureScale("_MainTex", Vector2(s / 5, s / 5));
      m->setTextureOffset("_MainTex", Vector2(-s / 10, -s / 10) + scaleRandomOffset);
    }
  }

  if (outlineWrong) {
    // The warning takes one second to reach full width, its margin growing from 0.08 to 0.4. The
    // swipe ban is set again every frame it lasts.
    currentOutlineWrongLerp = mathf::clamp01(currentOutlineWrongLerp + dt);
    overrideOutlineScale(mathf::lerp(1, 5, Custom::SmootherStep(currentOutlineWrongLerp)));
    SwipeGesture::Instance().forbidSwipe = true;
  } else if (!lineIsDragging()) {
    resetOutline();
    setOutlineVisible(false);
  }
  if (currentOutlineWrongLerp <= 0 && !lineIsDragging()) {
    resetOutline();
    setOutlineVisible(false);
  }

  if (gotTargetLocalPosition) {
    // Undoes the enlargement from popup(): the lerp starts at the resting scale and keeps a
    // shrinking share of the excess.
    if (represention && represention->transform().localScale() != startLocalScale)
      represention->transform().setLocalScale(
          Vector3::lerp(startLocalScale, represention->transform().localScale(), Custom::KeptAfter(0.95f, dt)));
    targetLocalPositionLerp += dt * targetLocalPositionTimeFactor;
    const float f = Custom::SmootherStep(mathf::clamp01(targetLocalPositionLerp));
    // The lerp starts from the current position each frame, not from where the glide began, so
    // most of the way is covered early. After 2.5 seconds f is 1 and the moon sits exactly on its
    // target; the colour below follows the same course.
    transform().setLocalPosition(Vector3::lerp(transform().localPosition(), targetLocalPosition, f));
    if (gotTargetColor && representionRenderer)
      setBodyColor(representionRenderer,
                   Color::lerp(representionRenderer->material()->getColor("_Color"), targetMoonColor, f));
  }
}

// Takes effect once; later calls return at the flag, so neither the sound nor the score icon
// repeats. A moon with no incoming line counts as a start and swaps its body for the ring mesh.
void PuzzleBlackMoon::disableInteraction() {
  if (disabledStatus) return;
  setBodyColor(representionRenderer, SharedLooks::Instance().materialReference.silverColor);
  if (connectionIn()) {
    moonType = MoonType::Transit;
  } else {
    moonType = MoonType::Start;
    if (representionRenderer && circleStartMoon) representionRenderer->mesh = circleStartMoon;
    if (puzzleFace) {
      if (puzzleFace->scoreManager) puzzleFace->scoreManager->addAllowedIcon(transform().localPosition());
    }
  }
  playMoonTypeSound();
  disabledStatus = true;
}

void PuzzleBlackMoon::setPosition(const Vector3& target) {
  if (starCollider) {
    // Without its collider the moon takes no more presses. The pointer is cleared because
    // setBodyScale tests it before writing the radius.
    scene().destroy(starCollider);
    starCollider = nullptr;
  }
  outlineWrong = false;
  targetLocalPosition = target;
  gotTargetLocalPosition = true;
  targetLocalPositionLerp = 0;
}

void PuzzleBlackMoon::overridePosition(const Vector3& localPosition) { transform().setLocalPosition(localPosition); }

// Only Additional moons change colour. The body's blend runs inside onUpdate's glide, so it shows
// only once setPosition has been called.
void PuzzleBlackMoon::applyMoonTypeColor() {
  if (moonType != MoonType::Additional) return;
  const Color forbidden = SharedLooks::Instance().materialReference.forbiddenColor;
  overrideOutline(forbidden);
  targetMoonColor = forbidden;
  gotTargetColor = true;
}

void PuzzleBlackMoon::playMoonTypeSound() const {
  switch (moonType) {
    case MoonType::None:
      break;
    case MoonType::Start:
      SoundManager::Instance().play("MoonStart");
      break;
    case MoonType::Transit:
      SoundManager::Instance().play("MoonTransit");
      break;
    case MoonType::Additional:
      SoundManager::Instance().play("MoonAdditional");
      break;
  }
}

void PuzzleBlackMoon::playMoonTypeSoundLast() const {
  SoundManager::Instance().play(moonType == MoonType::Additional ? "MoonAdditional" : "MoonLast");
}

void PuzzleBlackMoon::popup() {
  // Enlarges whatever scale the body has now, so two calls in a row give 1.44 times. It settles
  // back only while a target position is set.
  if (represention) represention->transform().setLocalScale(represention->transform().localScale() * 1.2f);
}

void PuzzleBlackMoon::kill() {
  // The scale is captured here so that a moon still enlarged by popup() shrinks from its present
  // size without a jump.
  killedStartScale = bodyScale();
  killed = true;
}

}  // namespace qt
