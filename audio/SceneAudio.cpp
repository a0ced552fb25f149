/*
 * Ties sounds to face changes and to the time since the last tap. An arrival component gets its
 * sounds from `setup`, and on its first frame learns whether its turn is still undecided. Its
 * update then plays everything once and destroys the component; a cancelled turn or a left face
 * destroys it unplayed. The other components release delayed sounds one by one, lower the ambience
 * after a time without taps, and give special faces their arrival sound.
 */
#include "audio/SceneAudio.h"

#include "audio/ArrivalSounds.h"
#include "audio/SoundManager.h"
#include "core/BoxEvents.h"
#include "core/CrossInput.h"
#include "core/PuzzlePalettes.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "progress/SaveData.h"

namespace qt {

namespace {
SoundBank& bank() { return SoundManager::Instance().bank(); }

std::vector<SoundSettings*> byKeys(const std::vector<std::string>& keys) {
  std::vector<SoundSettings*> out;
  for (const auto& key : keys)
    if (SoundSettings* s = bank().getSoundSettings(key)) out.push_back(s);
  return out;
}
}  // namespace

std::vector<SoundSettings*> PlayAudioAfterLoading::getStopAmbients(const std::vector<SoundSettings*>& startAmbients) {
  return ArrivalSounds::getStopAmbients(bank(), startAmbients);
}

PlayAudioAfterLoading* PlayAudioAfterLoading::setup(std::vector<SoundSettings*> oneShots,
                                                    std::vector<SoundSettings*> ambients) {
  startOneShots = std::move(oneShots);
  startAmbients = std::move(ambients);
  // Fixed at this point: changing `startAmbients` afterwards does not update the stop list.
  stopAmbients = getStopAmbients(startAmbients);
  isSetup = true;
  return this;
}

PlayAudioAfterLoading* PlayAudioAfterLoading::setup(const std::vector<std::string>& oneShots,
                                                    const std::vector<std::string>& ambients) {
  return setup(byKeys(oneShots), byKeys(ambients));
}

// Has to follow `setup`, which overwrites `startOneShots`; an unknown key leaves no start sound.
void PlayAudioAfterLoading::replaceStartSound(const std::string& key) {
  startOneShots.clear();
  if (SoundSettings* s = bank().getSoundSettings(key)) startOneShots.push_back(s);
}

PlayAudioAfterLoading* PlayAudioAfterLoading::checkIfWorld() {
  replaceStartSound(BoxEvents::Instance().lastTurn().to == FaceType::World ? "ToOtherWorld" : "ToWorld");
  return this;
}

PlayAudioAfterLoading* PlayAudioAfterLoading::checkIfReplay() {
  replaceStartSound(PuzzlePalettes::Instance().resetColors ? "ToElement" : "PuzzleRepeat");
  return this;
}

void PlayAudioAfterLoading::onCreate() {
  BoxEvents& events = BoxEvents::Instance();
  // Each handler checks the turn against this component's own face, since a turn elsewhere must
  // not release or remove it.
  committed_ = events.turnCommitted.connect([this](const FaceTurn& turn) {
    if (BoxEvents::onFace(gameObject(), turn)) waiting_ = false;
  });
  const auto offWithItsFace = [this](const FaceTurn& turn) {
    if (BoxEvents::onFace(gameObject(), turn)) switchOff();
  };
  cancelled_ = events.turnCancelled.connect(offWithItsFace);
  left_ = events.faceLeft.connect(offWithItsFace);
}

// By now the component sits on its face (content is placed after it is made).
void PlayAudioAfterLoading::onFirstFrame() {
  const BoxEvents& events = BoxEvents::Instance();
  waiting_ = events.undecided() && BoxEvents::onFace(gameObject(), events.lastTurn());
}

// A face that is thrown away or left never greets: its sound and ambience
// would play over the face that stays.
void PlayAudioAfterLoading::switchOff() {
  // With `isSetup` off, an update that still comes does nothing, and without subscriptions later
  // turn events do not reach this component.
  isSetup = false;
  committed_.reset();
  cancelled_.reset();
  left_.reset();
  setEnabled(false);
  scene().destroy(this);
}

void PlayAudioAfterLoading::onUpdate() {
  if (!isSetup || waiting_) return;
  // The sound switch is read at the moment of playing, not at `setup`.
  ArrivalSounds::play(bank(), startOneShots, startAmbients, stopAmbients, SaveData::runtime.settings.soundEnabled);
  isSetup = false;
  scene().destroy(this);
}

void WorldAudioPlayer::onUpdate() {
  // Delays stand still while a face is changing.
  if (BoxEvents::Instance().faceChanging()) return;
  for (Data& d : datas) d.delay -= Time::deltaTime();
  // Walks from the newest entry and plays at most one per frame: two sounds due together start in
  // successive frames, the later added first.
  for (auto it = datas.rbegin(); it != datas.rend(); ++it) {
    if (it->delay > 0) continue;
    const SoundType type = it->soundType;
    // A reverse iterator's base lies one past its element, hence the `next`. The erase invalidates
    // `it`, so the loop must end after this play.
    datas.erase(std::next(it).base());
    SoundManager::Instance().play(type == SoundType::Start       ? "ElementProgressStart"
                                  : type == SoundType::Continued ? "ElementProgressContinued"
                                                                 : "ElementProgressEnd");
    break;
  }
}

void AmbienceMuter::onUpdate() {
  const float dt = Time::deltaTime();
  if (CrossInput::IsTap())
    inactiveTimer = 0;
  else
    inactiveTimer += dt;
  // `muteSpeed` is the length of a full fade in seconds. With the defaults, 30 s without a tap
  // start it and about 5 s later the level is -15 dB; halfway, `muteLerp` 0.5 gives -7.5 dB. A tap
  // reverses the ramp from where it stands.
  const float step = dt / muteSpeed;
  muteLerp = mathf::clamp01(inactiveTimer >= inactiveThreshold ? muteLerp + step : muteLerp - step);
  const float shaped = lerpCurve ? lerpCurve(muteLerp) : mathf::smoothstep(0, 1, muteLerp);
  level_ = mathf::lerpUnclamped(maxVolume, minVolume, shaped);
  SoundManager::Instance().setMixerFloat("GameAmbientVolume", level_);
  SoundManager::Instance().setMixerFloat("ElementAmbientVolume", level_);
}

void SpecialFaceGenericSound::onFirstFrame() {
  gameObject().addComponent<PlayAudioAfterLoading>()->setup(std::vector<std::string>{"ToShop"}, {});
}

}  // namespace qt
