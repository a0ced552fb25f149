#include "faces/sky/WorldInstrument.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "box/BoxController.h"
#include "core/BoxEvents.h"
#include "core/CrossInput.h"
#include "core/Custom.h"
#include "core/Prefabs.h"
#include "input/SwipeGesture.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureAssets.h"

namespace qt {

// ---- button on a sky icon

void WorldInstrumentButton::setup(int i, const Element& e, const std::string& key) {
  buttonIndex = i;
  element = e;
  contentKeyword = key;
  icon = getComponent<WorldElementIcon>();
  // Other elements get no disc. Their worldInstrument stays null, so every use of it needs a
  // check.
  if (!perfectedPuzzle()) return;
  SceneObject* o = BoxController::Instance().localCenterPrefabReference(
      Prefabs::Instance().worldInstrumentContainer, Vector3(element.buttonLocation.x, element.buttonLocation.y, 0));
  worldInstrument = o ? o->getComponent<WorldInstrumentContainer>() : nullptr;
  if (worldInstrument) worldInstrument->setup(buttonIndex);
}

void WorldInstrumentButton::onPressStart() {
  SwipeGesture::Instance().forbidSwipe = true;
  if (instrumental_ && element.isPerfected()) displayInstrumentFast();
}

void WorldInstrumentButton::onPressDrag() {
  checkFor3DTouch = true;
  SwipeGesture::Instance().forbidSwipe = true;
}

void WorldInstrumentButton::OnMonoMouseUp() {
  checkFor3DTouch = false;
  if (instrumental_) return;  // it sounded on the press; nothing is entered
  if (perfectedPuzzle() && currentInstrumentSlowTime <= 0 && worldInstrument)
    displayInstrumentSlow();
  else
    loadElement();
}

void WorldInstrumentButton::setInstrumentalMode(bool on) {
  instrumental_ = on;
  if (worldInstrument) worldInstrument->setInstrumentalMode(on);
}

void WorldInstrumentButton::displayInstrumentSlow() {
  if (currentInstrumentSlowTime > 0) return;
  SoundManager::Instance().play("ElementVocabularyTap", buttonIndex);
  currentInstrumentSlowTime = displayInstrumentSlowTime;
  // The clip starts after 5 / 3, about 1.67 seconds, when the disc has had time to open.
  if (worldInstrument) worldInstrument->audioPlayInvoke(displayInstrumentSlowTime / 3);
}

void WorldInstrumentButton::displayInstrumentFast() {
  if (worldInstrument) worldInstrument->audioPlayInvoke(0);
}

void WorldInstrumentButton::onUpdate() {
  if (!instrumental_ && checkFor3DTouch && CrossInput::IsTap() && CrossInput::GetTapPressure() > deepPressThreshold) {
    checkFor3DTouch = false;
    loadElement();
  }
  if (currentInstrumentSlowTime <= 0) return;
  if (instrumental_) {
    // Cut at once: the zoom would otherwise freeze wherever it stood and keep
    // the disc open after the mode goes off again.
    currentInstrumentSlowTime = 0;
    if (worldInstrument) worldInstrument->interruptSlowDisplay();
    return;
  }
  currentInstrumentSlowTime = std::max(0.0f, currentInstrumentSlowTime - Time::deltaTime());
  if (worldInstrument)
    worldInstrument->updateZoomLerp(mathf::clamp01(currentInstrumentSlowTime / displayInstrumentSlowTime));
}

// ---- instrument disc

void WorldInstrumentContainer::onCreate() {
  if (!sphereCollider) sphereCollider = getComponent<SphereCollider>();
  // The disc takes no touches of its own until overrideActivate switches the collider on; before
  // that, presses are handled by the icon's button.
  if (sphereCollider) sphereCollider->setEnabled(false);
  setDiscScale(0);
}

float WorldInstrumentContainer::discScale() const {
  return zoomerMeshFilter ? zoomerMeshFilter->transform().localScale().x : 0.0f;
}

void WorldInstrumentContainer::setDiscScale(float s) {
  // Depth stays fixed while x and y change, so the offsets of the rim and picture do not move with
  // the zoom.
  if (zoomerMeshFilter) zoomerMeshFilter->transform().setLocalScale({s, s, zoomerDepthScale});
}

void WorldInstrumentContainer::setup(int index) {
  setDiscScale(0);
  if (index < 0) return;
  const auto i = static_cast<size_t>(index);
  if (i < iconPictures.size()) {
    if (Texture2DPtr texture = TextureAssets::load(iconPictures[i])) {
      // Recorded only once the texture has loaded; after a failed load the template's picture
      // remains.
      picture = iconPictures[i];
      if (iconMeshFilter) iconMeshFilter->material()->setMainTexture(texture);
    }
  }
  // An index beyond the list leaves audioClip unchanged. If it is still empty, executeAudioPlay
  // plays nothing.
  if (i < instrumentClips.size()) audioClip = instrumentClips[i];
}

void WorldInstrumentContainer::overrideActivate(bool active, float delay) {
  isOverrideActive = active;
  if (sphereCollider) sphereCollider->setEnabled(active);
  // A positive delay hides the disc at once, and onUpdate holds it at zero until the time has
  // passed. With no delay the disc eases from its present size.
  if (delay > 0) {
    showUpDelay = delay;
    setDiscScale(0);
  }
}

void WorldInstrumentContainer::updateZoomLerp(float lerp) {
  if (instrumental_ || isOverrideActive) return;
  zoomLerp = Custom::SmootherStep(mathf::clamp01(2 * Custom::lerpThereAndBack(lerp)));
}

void WorldInstrumentContainer::interruptSlowDisplay() { zoomLerp = 0; }

void WorldInstrumentContainer::setInstrumentalMode(bool on) { instrumental_ = on; }

void WorldInstrumentContainer::onUpdate() {
  const float dt = Time::deltaTime();
  if (showUpDelay > 0) {
    setDiscScale(0);
    showUpDelay -= dt;
    return;
  }
  float target =
      instrumental_ || isOverrideActive ? iconFastScales.x : mathf::lerp(iconSlowScales.x, iconSlowScales.y, zoomLerp);
  if (isOverrideActive) target *= overrideScale;
  setDiscScale(mathf::lerp(discScale(), target, mathf::clamp01(dt * iconFastPopupSpeed)));
}

void WorldInstrumentContainer::audioPlayInvoke(float seconds) {
  // A press in instrumental mode sounds in the same frame, not the next one.
  if (seconds <= 0) {
    executeAudioPlay();
    return;
  }
  invoke(
      "executeAudioPlay", [this] { executeAudioPlay(); }, seconds);
}

void WorldInstrumentContainer::executeAudioPlay() {
  if (audioClip.empty() || BoxEvents::Instance().faceChanging()) return;
  setDiscScale(iconFastScales.y * (isOverrideActive ? overrideScale : 1.0f));
  SoundManager::Instance().playInPool(instrumentVolume, audioClip);
  ++playCount;
}

void WorldInstrumentContainer::OnMonoMouseUp() { audioPlayInvoke(0); }

// ---- instrumental mode and metronome

// The mode ends with its face: a sky shown again starts in normal mode. Its
// icons are on the same face, out of sight with it, so they need not hear it.
void WorldInstrumentToggle::onShow() {
  instrumental_ = false;
  updateToggle();
}

void WorldInstrumentToggle::onHide() { instrumental_ = false; }

void WorldInstrumentToggle::setInstrumentalMode(bool on) {
  if (on == instrumental_) return;
  instrumental_ = on;
  updateToggle();
  modeChanged.emit(on);
}

void WorldInstrumentToggle::updateToggle() {
  const bool on = instrumental_;
  if (toggleMeshFilter) toggleMeshFilter->mesh = toggleMeshes[on ? 1 : 0];
  if (metronomToggleCollider) metronomToggleCollider->setEnabled(on);
  if (metronomRenderer) metronomRenderer->setEnabled(on);
}

void WorldInstrumentToggle::onPressStart() { SwipeGesture::Instance().forbidSwipe = true; }
void WorldInstrumentToggle::onPressDrag() { SwipeGesture::Instance().forbidSwipe = true; }

void WorldInstrumentToggle::stopMetronom() {
  metronomTimer = 0;
  metronomMode = false;
  metronomIndex = 0;
  lastBeat = -1;
}

void WorldInstrumentToggle::OnMonoMouseUp() {
  SoundManager::Instance().play("SwitchGoalDisplay");
  stopMetronom();
  setInstrumentalMode(!instrumental_);
}

void WorldInstrumentToggle::toggleMetronom() {
  // Read before stopMetronom clears it. A restart begins at beat 0 with the timer at 0, so the
  // first beat sounds in the next onUpdate.
  const bool running = metronomMode;
  stopMetronom();
  metronomMode = !running;
}

void WorldInstrumentToggle::onUpdate() {
  const float dt = Time::deltaTime();
  const float rest = instrumental_ ? metronomScales.x : 0.0f;
  const float ease = mathf::clamp01(dt * metronomPopupSpeed);
  for (Transform* light : metronomVisuals) {
    if (!light) continue;
    const float s = mathf::lerp(light->localScale().x, rest, ease);
    light->setLocalScale({s, s, s});
  }
  if (!metronomMode) return;
  metronomTimer -= dt;
  // Within a microsecond counts as due: frame times do not add up exactly,
  // and a beat a whole frame late is heard.
  constexpr float due = 1e-6f;
  if (metronomTimer > due) return;
  SoundManager::Instance().play(metronomIndex == 0 ? "SkyMetronomOne" : "SkyMetronomOther");
  if (metronomIndex < static_cast<int>(metronomVisuals.size()))
    if (Transform* light = metronomVisuals[static_cast<size_t>(metronomIndex)])
      light->setLocalScale(Vector3::one() * metronomScales.y);
  // From the second beat on the period is added, not set, so the overshoot
  // of this frame is carried and the bar keeps time at any frame rate. The
  // first beat starts the count afresh (the tap came within this frame), and
  // so does a beat after a long stall.
  const float period = 60.0f / bpm;
  metronomTimer = lastBeat < 0 ? period : metronomTimer + period;
  if (metronomTimer <= 0) metronomTimer = period;
  lastBeat = metronomIndex;
  metronomIndex = (metronomIndex + 1) % beatsPerBar;
}

void MetronomButton::onPressStart() { SwipeGesture::Instance().forbidSwipe = true; }

}  // namespace qt
