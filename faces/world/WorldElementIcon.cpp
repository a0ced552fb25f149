/*
 * Runs what the player sees and taps on a map: icons, the lines between them, their buttons, the
 * focus marker and the word card. An icon is set up first, then shows an initial progress, and may
 * change to its real one after a delay. Its button either loads the element or, for a perfected
 * puzzle, first opens the word card, whose opening and closing the button drives from its own
 * countdown. Icons, lines and the spoken word all check whether the face is changing: the first
 * two wait, the word is dropped.
 */
#include "faces/world/WorldElementIcon.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "box/BoxController.h"
#include "core/BoxEvents.h"
#include "core/CrossInput.h"
#include "core/FaceSize.h"
#include "core/Main.h"
#include "core/Prefabs.h"
#include "core/SharedLooks.h"
#include "input/SwipeGesture.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "progress/SaveData.h"
#include "text/LocalizationHandler.h"
#include "text/TextCrumbleManager.h"
#include "text/TextFadeController.h"
#include "text/Utf.h"

namespace qt {

namespace {
// Slope and curvature are both zero at 0 and 1, so the zoom starts and stops without a jerk.
float smootherStep(float t) {
  t = mathf::clamp01(t);
  return t * t * t * (t * (6 * t - 15) + 10);
}
// Perfected does not count as open, so such an icon takes the closed mesh of its pair.
bool isOpen(Element::Progress p) { return p == Element::Progress::Unlocked || p == Element::Progress::Completed; }
}  // namespace

// ---- icon

void WorldElementIcon::setup(int i, const Element& e) {
  // Kept because instrument mode overwrites the radius; this is the value that comes back
  // afterwards.
  if (sphereCollider) templateColliderRadius = sphereCollider->radius;
  creationIndex = -1;
  index = i;
  element = e;
  type = determineType(element);
  scaleLerp = 0;
  targetScaleLerp = 0;
  turnIcon(type);
  gameObject().setName(std::string(worldmap::iconTypeName(type)) + "_" + progressName(element.progress));
  // The sky's map puts its own instrument buttons on the icons.
  if (!SaveData::runtime.isSky()) buttonScript = gameObject().addComponent<WorldFacePuzzleButton>();
  if (buttonScript) buttonScript->setup(index, element, element.contentKeyword);
  element.elementButton = Ref<SceneObject>(&gameObject());
}

// Shows a state at once, without animation. It needs the type found by setup, and the state may
// differ from the element's own when a popup is to follow.
void WorldElementIcon::initProgress(Element::Progress progress) {
  updateCollider(progress);
  updateMeshAndColor(progress);
  updateScale(progress);
  scaleProgress = progress;
}

// Collider and scale state switch to the new progress now, while mesh and colour wait for the
// delay to run out in onUpdate. A newly unlocked icon can therefore be tapped before it has popped
// up.
void WorldElementIcon::popupSetup(int wave, Element::Progress progress, float seconds) {
  creationIndex = wave;
  delay = seconds;
  delayingPopup = true;
  popupProgress = progress;
  updateCollider(progress);
  scaleProgress = progress;
}

void WorldElementIcon::setInstrumentalMode(bool on) {
  if (on == instrumental_) return;
  // Stored before the calls below, because updateCollider reads it to choose the radius.
  instrumental_ = on;
  // In instrument mode just the perfected icons stay gold and tappable; the others turn silver and
  // lose their collider. Leaving the mode restores both from the element's progress.
  if (!on || element.isPerfected()) {
    setColor(!element.isLocked());
    updateCollider(element.progress);
  } else {
    setColor(false);
    updateCollider(Element::Progress::Locked);
  }
}

void WorldElementIcon::startFocusBounce() {
  focusBounce = true;
  focusBounceLerp = 1;
}

void WorldElementIcon::updateCollider(Element::Progress progress) {
  if (!sphereCollider) return;
  sphereCollider->setEnabled(progress != Element::Progress::Locked);
  sphereCollider->radius = instrumental_ ? 1.05f : templateColliderRadius;
}

void WorldElementIcon::setColor(bool gold) {
  if (!iconRenderer) return;
  const MaterialReference& m = SharedLooks::Instance().materialReference;
  const bool red = Main::Instance().getWorldEditor().worldType == WorldEditor::WorldType::Red;
  iconRenderer->material()->setColor("_Color", gold ? m.goldOn(red) : m.silverColor);
}

void WorldElementIcon::updateMeshAndColor(Element::Progress progress) {
  shownProgress_ = progress;
  if (!iconRenderer) return;
  // Meshes lie in pairs, closed then open: type value 1 uses slot 2 when closed and slot 3 when
  // open. An undefined type borrows pair 2 and is never open, which gives slot 4.
  const int pair = type == Type::Undefined ? 2 : static_cast<int>(type);
  const bool open = type != Type::Undefined && isOpen(progress);
  const bool lock = lockedMesh && type != Type::Undefined && progress == Element::Progress::Locked;
  const size_t slot = static_cast<size_t>(pair) * 2 + (open ? 1 : 0);
  // The lock is optional: without its mesh a locked icon shows the closed mesh of its type, in
  // silver.
  iconRenderer->mesh = lock ? lockedMesh : meshes[slot];
  // Clears the turn first, since it belongs to the type's mesh and the lock must stand upright.
  iconRenderer->transform().setLocalRotation(Quaternion::identity());
  if (!lock) turnIcon(type);
  setColor(type != Type::Undefined && progress != Element::Progress::Locked);
}

void WorldElementIcon::turnIcon(Type t) {
  if (!iconRenderer) return;
  const float turn = t == Type::Narrative ? 45.0f : t == Type::Tutorial ? 90.0f : 0.0f;
  // Sets the rotation instead of adding to it, so calling this repeatedly does no harm.
  iconRenderer->transform().setLocalRotation(Quaternion::angleAxis(turn, Vector3::forward()));
}

bool WorldElementIcon::showsLock() const { return iconRenderer && lockedMesh && iconRenderer->mesh == lockedMesh; }

float WorldElementIcon::iconScale() const {
  const float base = scaleProgress == Element::Progress::Locked ? scaleLocked : scaleRest;
  // A scaleLerp of 1 gives the full popup size and 0 the resting size. The bounce adds 0.035 at
  // its peak and, being squared, only about 0.009 halfway down.
  return mathf::lerp(base, base * scalePopupFactor, mathf::clamp01(scaleLerp)) +
         0.035f * focusBounceLerp * focusBounceLerp;
}

const Mesh* WorldElementIcon::shownMesh() const { return iconRenderer ? iconRenderer->mesh.get() : nullptr; }

void WorldElementIcon::updateScale(Element::Progress progress) {
  if (focusBounce) {
    // Falls from 1 to 0 in two seconds and then jumps back to 1, so the bounce repeats for as long
    // as focusBounce is set.
    focusBounceLerp -= Time::deltaTime() * 0.5f;
    if (focusBounceLerp <= 0) focusBounceLerp = 1;
  }
  scaleProgress = progress;
  const float s = iconScale();
  if (iconRenderer) iconRenderer->transform().setLocalScale({s, s, s});
}

void WorldElementIcon::onUpdate() {
  if (BoxEvents::Instance().faceChanging()) return;
  // While the delay runs, nothing else moves. When it ends, the new mesh appears and scaleLerp
  // jumps to 1; the following frames let the icon sink back to its resting size.
  if (delayingPopup) {
    delay -= Time::deltaTime();
    if (delay <= 0) {
      updateMeshAndColor(popupProgress);
      scaleLerp = 1;
      targetScaleLerp = 0;
      delayingPopup = false;
    }
    return;
  }
  if (scaleLerp != targetScaleLerp || focusBounce) {
    // Covers a share of the remaining gap each frame, so the icon shrinks quickly at first and
    // ever more slowly near rest.
    scaleLerp = mathf::lerp(scaleLerp, targetScaleLerp, Time::deltaTime() * scaleTimeFactor);
    updateScale(scaleProgress);
  }
}

// ---- line

void WorldElementLine::setup(const Vector3& a, const Vector3& b, bool animated, float seconds) {
  delay = seconds;
  startPoint = a;
  endPoint = b;
  // For a line to the right, d = (1, 0), the angle below is atan2(-1, 0) = -90 degrees, which
  // turns up onto right.
  const Vector3 d = b - a;
  dist = d.magnitude();
  // Turns the line's up axis onto its direction.
  transform().setLocalRotation(Quaternion::angleAxis(std::atan2(-d.x, d.y) * kRad2Deg, Vector3::forward()));
  updatePosition();
  if (SceneObject* face = BoxController::Instance().newFace()) transform().setParent(&face->transform(), true);
  // A line that is not animated starts at 1; its first update after the delay just sets the final
  // place and length and switches it off.
  animationLerp = animated ? 0.0f : 1.0f;
  if (meshRenderer && Main::Instance().getWorldEditor().worldType == WorldEditor::WorldType::Red)
    meshRenderer->material()->setColor("_Color", SharedLooks::Instance().materialReference.goldOnRed.withAlpha(0.85f));
  updateScale();
}

void WorldElementLine::updatePosition() {
  // The middle moves half as far as the line grows, which pins the near end to startPoint. With
  // dist 2 and animationLerp 0.5 the middle is 0.5 along and the length 1, so the line spans 0 to
  // 1.
  transform().setLocalPosition(Vector3::lerp(startPoint, startPoint + (endPoint - startPoint) * 0.5f, animationLerp));
}

void WorldElementLine::updateScale() {
  transform().setLocalScale({0.05f, dist * animationLerp, 1});
  // The texture repeats in step with the length, so its pattern is not stretched as the line
  // grows.
  if (meshRenderer) meshRenderer->material()->setTextureScale("_MainTex", {0.05f, dist * animationLerp});
}

// Restarts only a finished line, and has to enable it again because onUpdate switches it off at
// the end.
void WorldElementLine::loopAnimation() {
  if (animationLerp >= 1) {
    animationLerp = 0;
    setEnabled(true);
  }
}

void WorldElementLine::onUpdate() {
  if (BoxEvents::Instance().faceChanging()) return;
  if (delay > 0) {
    delay -= Time::deltaTime();
    return;
  }
  animationLerp += Time::deltaTime() * mathf::lerp(animationSpeed.x, animationSpeed.y, animationLerp);
  if (animationLerp >= 1) animationLerp = 1;
  updatePosition();
  updateScale();
  if (animationLerp >= 1) setEnabled(false);
}

// ---- buttons

void WorldButton::loadElement() {
  BoxController::Instance().issueTouchFeedback(transform().localPosition());
  BoxController::Instance().loadElement(buttonIndex);
  // Takes the icon out of reach of further taps once its element is loading.
  if (auto* collider = getComponent<SphereCollider>()) collider->setEnabled(false);
}

void WorldFacePuzzleButton::setup(int i, const Element& e, const std::string& key) {
  buttonIndex = i;
  element = e;
  contentKeyword = key;
  // Only perfected puzzles get a word card; for other elements worldVocabulary is not set here and
  // a tap loads at once.
  if (element.isPuzzle() && element.isPerfected()) setVocabularyFunctionality(contentKeyword);
}

void WorldFacePuzzleButton::setVocabularyFunctionality(const std::string& key) {
  std::string kana;
  if (key == "-" || key.empty())
    Log::info("[PuzzleFace] Vocabulary key is (" + key + ")");
  else
    kana = LocalizationHandler::Instance().returnContent(key, Language::Japanese);
  // The length is counted in UTF-16 units, as the card's own setup does, so place and size agree.
  // Three kana count as 3 here, although they take nine bytes in UTF-8.
  const Vector2 at =
      WorldVocabularyContainer::placeOnMap(element.buttonLocation, static_cast<int>(utf8ToUtf16(kana).size()),
                                           element.isTutorial, FaceSize::Instance().boxWidth());
  SceneObject* card = BoxController::Instance().localCenterPrefabReference(Prefabs::Instance().worldVocabularyContainer,
                                                                           Vector3(at.x, at.y, 0));
  worldVocabulary = card ? card->getComponent<WorldVocabularyContainer>() : nullptr;
  if (worldVocabulary) worldVocabulary->setup(kana, key, element.isTutorial);
}

// A press that begins on an icon must not also turn the box, so swiping is forbidden here and
// again on every drag.
void WorldFacePuzzleButton::onPressStart() { SwipeGesture::Instance().forbidSwipe = true; }

void WorldFacePuzzleButton::onPressDrag() {
  checkFor3DTouch = true;
  SwipeGesture::Instance().forbidSwipe = true;
}

void WorldFacePuzzleButton::OnMonoMouseUp() {
  checkFor3DTouch = false;
  // The first tap on a perfected puzzle opens its card; a second one while the card is still
  // showing loads the puzzle. Without a card the first tap loads.
  if (element.isPuzzle() && element.isPerfected() && currentVocabularyTime <= 0 && worldVocabulary)
    displayVocabulary();
  else
    loadElement();
}

void WorldFacePuzzleButton::displayVocabulary() {
  if (currentVocabularyTime > 0) return;
  SoundManager::Instance().play("ElementVocabularyTap", buttonIndex);
  currentVocabularyTime = displayVocabularyTime;
  // The word is spoken a third of the way through, when the disc is already fully open.
  if (worldVocabulary) worldVocabulary->audioPlayInvoke(displayVocabularyTime / 3);
}

void WorldFacePuzzleButton::onUpdate() {
  // Only a drag arms this check. Clearing the flag first makes one deep press load once, and it
  // loads even where a tap would open the card.
  if (checkFor3DTouch && CrossInput::IsTap() && CrossInput::GetTapPressure() > deepPressThreshold) {
    checkFor3DTouch = false;
    loadElement();
  }
  if (currentVocabularyTime > 0) {
    // Stopping at exactly 0 makes the last update pass 0 to the card, which closes the disc and
    // removes the kana.
    currentVocabularyTime = std::max(0.0f, currentVocabularyTime - Time::deltaTime());
    if (worldVocabulary) worldVocabulary->update(mathf::clamp01(currentVocabularyTime / displayVocabularyTime));
  }
}

// ---- focus marker

void WorldNextElementFocus::onCreate() { goldParticles = getComponentInChildren<ParticleSystem>(true); }

void WorldNextElementFocus::setup(const MeshPtr& useMesh, float useSize, float shapeAngle, float rate) {
  if (goldParticles) {
    if (useMesh) {
      goldParticles->shape = ParticleShape::Mesh;
      goldParticles->shapeMesh = useMesh;
    }
    goldParticles->rateOverTime = rate;
  }
  transform().setLocalScale({useSize, useSize, useSize});
  // The angle is added to the present rotation, while the scale above is replaced, so a second
  // call would turn the marker further.
  transform().setLocalRotation(transform().localRotation() * Quaternion::angleAxis(shapeAngle, Vector3::forward()));
  if (goldParticles) goldParticles->play();
}

void WorldNextElementFocus::use() {
  if (goldParticles) {
    // The lifetime is set before emitting so that it applies to the closing burst.
    goldParticles->startLifetime = {3.0f};
    goldParticles->emit(200);
    goldParticles->stop();
  }
  setEnabled(false);
}

// ---- word card

void WorldVocabularyContainer::onCreate() {
  // A random shift of the texture keeps the cards from all showing the same patch.
  scaleRandomOffset = {Random::range(0.0f, 1.0f), Random::range(0.0f, 1.0f)};
}

void WorldVocabularyContainer::setup(const std::string& kanaString, const std::string& key, bool isTutorial) {
  contentKeyword = key;
  kana = kanaString;
  kanaLength = static_cast<int>(utf8ToUtf16(kanaString).size());
  if (kanaText) {
    kanaText->setColor(SharedLooks::Instance().materialReference.goldColor);
    kanaText->resetOverride("");
  }
  if (particles) {
    particles->shape = ParticleShape::Box;
    particles->boxSize = {static_cast<float>(kanaLength) * 0.35f, 0.5f, 0};
  }
  // Starts closed: the disc has no size and the kana no text until update is driven by a tap.
  if (zoomer) zoomer->setLocalScale(Vector3(0, 0, 0));
  if (zoomerMeshRenderer) zoomerMeshRenderer->mesh = isTutorial ? tutorialZoomerMesh : defaultZoomerMesh;
}

float WorldVocabularyContainer::reach(int kanaLength, bool isTutorial) {
  // The disc opens to the zoom below; the tutorial's triangle reaches a quarter further.
  return (static_cast<float>(kanaLength) * 0.22f + 0.1f) * (isTutorial ? 1.25f : 1.0f);
}

Vector2 WorldVocabularyContainer::placeOnMap(Vector2 icon, int kanaLength, bool isTutorial, float boxWidth) {
  // On its icon where it fits; otherwise moved just enough to stay under the
  // world's name and inside the face, clear of the arrows' row at the bottom.
  const float r = reach(kanaLength, isTutorial);
  // For a face 5 wide and three kana, r is 0.76 and side 1.69, so an icon at x = 2.2 gets its card
  // at 1.69. A card too wide for the face gives 0 and is centred.
  const float side = std::max(0.0f, boxWidth / 2 - r - 0.05f);
  const float top = kMapCardTop - r, bottom = kMapCardBottom + r;
  if (!std::isfinite(icon.x) || !std::isfinite(icon.y)) return {0, 0};
  return {mathf::clamp(icon.x, -side, side), top < bottom ? (top + bottom) / 2 : mathf::clamp(icon.y, bottom, top)};
}

bool WorldVocabularyContainer::kanaShown() const { return kanaText && !kanaText->content().empty(); }

float WorldVocabularyContainer::zoom() const { return zoomer ? zoomer->localScale().x : 0.0f; }

void WorldVocabularyContainer::update(float lerp) {
  // The value lerp falls from 1 to 0, and b turns it into a rise to 1 at the middle and a fall
  // back to 0. The kana show for lerp between 1/6 and 5/6.
  const float b = lerp < 0.5f ? 2 * lerp : 2 - 2 * lerp;
  // The kana wipe in from a third of the way and leave when the card closes.
  const bool show = lerp > 0 && b > 1.0f / 3.0f;
  // Compared with what the text holds now, so that a word already showing is not wiped in again
  // each frame.
  if (kanaText && show != kanaShown()) kanaText->resetOverride(show ? kana : std::string());
  // Doubling b means the disc is fully open for lerp between 0.75 and 0.25.
  const float z = smootherStep(mathf::clamp01(2 * b)) * (static_cast<float>(kanaLength) * 0.22f + 0.1f);
  if (zoomer) zoomer->setLocalScale({z, z, z});
  if (zoomerMeshRenderer) {
    Material* m = zoomerMeshRenderer->material();
    m->setTextureScale("_MainTex", {z / 5, z / 5});
    // Half the scale is taken off again, so the texture's centre stays put and the disc opens over
    // it like a window instead of enlarging it.
    m->setTextureOffset("_MainTex", Vector2(-z / 10, -z / 10) + scaleRandomOffset);
  }
}

void WorldVocabularyContainer::audioPlayInvoke(float seconds) {
  const auto crumble = [] { TextCrumbleManager::Instance().attemptCrumble(true); };
  invoke("crumbleAudio", crumble, 1.0);
  invoke(
      "executeAudioPlay", [this] { executeAudioPlay(); }, seconds);
  invoke("crumbleAudio2", crumble, seconds + 1.5);
}

void WorldVocabularyContainer::executeAudioPlay() {
  // A word that falls due while the face is changing is dropped, not postponed.
  if (BoxEvents::Instance().faceChanging()) return;
  ++wordsSpoken;
  SoundManager::Instance().playVocabulary(contentKeyword, vocabularyVolume);
  if (particles) particles->emit(Random::range(10, 20));
}

}  // namespace qt
