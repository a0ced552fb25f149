/*
 * Decides how one sound is played and hands the result to the output. A one-shot play goes from
 * nextPlay, which settles pitch, volume and clip, to send, which passes them on; what the previous
 * play chose is kept in the object so that the next can differ from it or continue the walk.
 * Ambience takes another path: ambientPlay and ambientStop set the wanted state, and
 * updateAmbience has to run every frame to move the volume towards it and to stop the player once
 * it has faded out.
 */
#include "audio/SoundSettings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/Custom.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace qt {

namespace {
// A five-note scale over two octaves around the clip's own pitch.
constexpr std::array<int, 11> SCALE_SEMITONES = {-6, -5, -1, 1, 2, 6, 7, 11, 13, 14, 18};
}  // namespace

SoundSettings::SoundSettings(SoundSetup setup, SoundOutput* output) : soundSetup(std::move(setup)), output_(output) {}

int SoundSettings::getPentatonic(int input) {
  if (input < 0) return 0;
  // Inputs 0 to 10 index the table directly. Beyond that 19 becomes 10 - 9 = 1 and 20 becomes 0,
  // so the index stays within the eleven entries for every input.
  int step = input;
  if (input > 10 && input < 20)
    step = 10 - input % 10;
  else if (input >= 20)
    step = input % 10;
  return SCALE_SEMITONES[static_cast<size_t>(step)];
}

float SoundSettings::pitchOfStep(int input) {
  // Each semitone multiplies the pitch by the factor: step 0 is -6 semitones, about 0.71, and step
  // 6 is 7 semitones, about 1.5. The table has no 0, so no step gives exactly the clip's own
  // pitch.
  return std::pow(HALFTONE_FACTOR, static_cast<float>(getPentatonic(input)));
}

bool SoundSettings::hasClips() const {
  if (!soundSetup.clips.empty()) return true;
  Log::error(soundSetup.name + " has no AudioClips loaded!");
  return false;
}

float SoundSettings::getPitch() {
  switch (soundSetup.pitchMode) {
    case PitchMode::Halftones: {
      if (soundSetup.halftonesRandom) {
        lastHalftoneIndex = Custom::getRandomExcludingLastIndex(soundSetup.halftonesVariations, lastHalftoneIndex);
        return pitchOfStep(lastHalftoneIndex);
      }
      const int steps = soundSetup.halftonesVariations;
      // The step is taken before the counter moves, so the first play after a reset uses step 0.
      // With three variations the plays run 0, 1, 2, 1, 0, 1: the direction flips when the next
      // move would leave the range, and an end is not played twice in a row.
      const int step = pentatonicCounter;
      const int next = pentatonicCounter + pentatonicIncrement;
      if (next < 0 || next >= steps) pentatonicIncrement = -pentatonicIncrement;
      // With one step in use there is nowhere to turn to: the walk stands.
      const int moved = pentatonicCounter + pentatonicIncrement;
      if (moved >= 0 && moved < steps) pentatonicCounter = moved;
      return pitchOfStep(step);
    }
    case PitchMode::Range:
      return Random::range(soundSetup.pitchRange.x, soundSetup.pitchRange.y);
    case PitchMode::Fixed:
      break;
  }
  return soundSetup.pitchFixed;
}

float SoundSettings::getVolume() const {
  if (soundSetup.volumeMode == VolumeMode::Range)
    return Random::range(soundSetup.volumeRange.x, soundSetup.volumeRange.y);
  return soundSetup.volumeFixed;
}

int SoundSettings::getClip() {
  const int count = static_cast<int>(soundSetup.clips.size());
  // A single clip needs no draw, and lastAudioClipIndex is left as it was.
  if (count == 1) return 0;
  lastAudioClipIndex = Custom::getRandomExcludingLastIndex(count, lastAudioClipIndex);
  return lastAudioClipIndex;
}

std::optional<SoundPlay> SoundSettings::nextPlay() {
  if (!hasClips()) return std::nullopt;
  SoundPlay decided;
  decided.pitch = getPitch();
  decided.volume = getVolume();
  decided.clipIndex = getClip();
  return decided;
}

std::optional<SoundPlay> SoundSettings::nextPlay(int id) {
  if (!hasClips()) return std::nullopt;
  SoundPlay decided;
  // Bypassing getPitch leaves the walk and the last random halftone alone, while getClip still
  // moves the clip memory on.
  decided.pitch = pitchOfStep(id);
  decided.volume = getVolume();
  decided.clipIndex = getClip();
  return decided;
}

void SoundSettings::send(const SoundPlay& decided) {
  if (output_ == nullptr) return;
  // The index is not checked here, so it must come from nextPlay with the clip list unchanged
  // since.
  const std::string clip = clipPath(decided.clipIndex);
  output_->playInPool(decided.pitch, decided.volume, clip, soundSetup.channel);
  output_->notePlayed(soundSetup.name, decided.pitch, decided.volume, clip);
}

void SoundSettings::play() {
  if (const auto decided = nextPlay()) send(*decided);
}

void SoundSettings::play(int id) {
  if (const auto decided = nextPlay(id)) send(*decided);
}

bool SoundSettings::isAmbience(const char* operation) const {
  if (soundSetup.isAmbientLoop) return true;
  Log::warning("[SoundSettings] " + soundSetup.name + " is no ambience loop; " + operation + " ignored.");
  return false;
}

bool SoundSettings::hasAmbiencePlayer() const { return output_ != nullptr && ambienceAudioSource >= 0; }

void SoundSettings::ambientPlay() {
  if (!isAmbience("ambientPlay")) return;
  // A player still sounding in its fade-out is not started again; the volume just climbs from
  // where it is.
  if (hasAmbiencePlayer() && !output_->isPlaying(ambienceAudioSource)) output_->start(ambienceAudioSource);
  ambientActive = true;
}

void SoundSettings::ambientStop() {
  if (!isAmbience("ambientStop")) return;
  // Only the wish is recorded; updateAmbience fades the sound and stops the player.
  ambientActive = false;
}

void SoundSettings::updateAmbience(float deltaTime) {
  // Tests the flag directly, because isAmbience would log a warning each frame for every one-shot
  // sound.
  if (!soundSetup.isAmbientLoop) return;
  const float full = soundSetup.volumeFixed;
  // Both fades take their time whatever the full volume; a fade of no length is a cut.
  const float step = deltaTime * full;
  const bool hasPlayer = hasAmbiencePlayer();
  if (ambientActive) {
    const float seconds = soundSetup.ambientFadeInSeconds;
    // With full volume 0.5, a 4 s fade and 0.1 s frames, step is 0.05 and each frame adds 0.0125,
    // so full is reached after 40 frames.
    ambientVolume = seconds > 0.0f ? ambientVolume + step / seconds : full;
  } else {
    const float seconds = soundSetup.ambientFadeOutSeconds;
    ambientVolume = seconds > 0.0f ? ambientVolume - step / seconds : -1.0f;
    // Has to come before the clamp, which would lift the negative value that marks the end of the
    // fade. A cut uses -1 to get here in the same frame.
    if (ambientVolume < 0.0f && hasPlayer && output_->isPlaying(ambienceAudioSource))
      output_->stop(ambienceAudioSource);
  }
  ambientVolume = mathf::clamp(ambientVolume, 0.0f, std::max(full, 0.0f));
  if (hasPlayer) output_->setVolume(ambienceAudioSource, ambientVolume);
}

void SoundSettings::pentatonicCounterReset() {
  // Both are set together, since a walk left heading down would otherwise keep its direction from
  // step 0.
  pentatonicCounter = 0;
  pentatonicIncrement = 1;
}

}  // namespace qt
