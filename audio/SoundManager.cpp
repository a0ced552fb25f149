/*
 * Loads the sound definitions, builds the players and updates both each frame. Plays by key go
 * through the bank; clips without a key go straight to the pool here and are then noted in the
 * run's record under their file name.
 */
#include "audio/SoundManager.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/audio/Audio.h"
#include "progress/SaveData.h"

namespace qt {

void SoundManager::onCreate() {
  AudioDevice::open();  // headless runs and machines without sound stay silent
  // Must exist before `load`, which takes a player from it for every ambience loop.
  output_ = std::make_unique<PooledSoundOutput>(makePlatformSoundPlayer, minimumAudioPool);
  std::vector<SoundBank::Asset> assets;
  for (const std::string& path : Resources::listFolder("Sound/Setups", ".json")) {
    if (auto text = Resources::loadText(path)) assets.emplace_back(path.substr(path.find_last_of('/') + 1), *text);
  }
  bank_.load(assets, output_.get());
  applySoundEnabled(SaveData::runtime.settings.soundEnabled);
}

void SoundManager::onUpdate() {
  bank_.updateAmbience(Time::deltaTime());
  if (output_) output_->update();
}

namespace {
// A clip played without a sound key is named by its file name ("voc_umi", "Instrument_3").
std::string clipName(const std::string& clip) {
  const size_t slash = clip.find_last_of('/');
  return slash == std::string::npos ? clip : clip.substr(slash + 1);
}
}  // namespace

void SoundManager::playInPool(float pitch, float volume, const std::string& clip, const std::string& channel) {
  // Until `onCreate` has made the output, a play is dropped and not recorded.
  if (!output_) return;
  output_->playInPool(pitch, volume, clip, channel);
  output_->notePlayed(clipName(clip), pitch, volume, clip);
}

void SoundManager::playInPool(float volume, const std::string& clip) {
  if (!output_) return;
  output_->playInPool(volume, clip);
  // The 1.0 repeats the pitch this pool overload uses, so the record matches the play.
  output_->notePlayed(clipName(clip), 1.0f, volume, clip);
}

void SoundManager::setMixerFloat(const std::string& name, float dB) { AudioDevice::setFloat(name, dB); }

void SoundManager::applySoundEnabled(bool enabled) {
  // Only the master volume changes, so players and fades run on while muted.
  AudioDevice::setFloat("MasterVolume", enabled ? 0.0f : kSilentDecibel);
}

}  // namespace qt
