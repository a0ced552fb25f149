/*
 * Holds the loaded sound definitions in one vector and forwards key-based calls to the matching
 * entry. Lookups scan from the front and return pointers into that vector, so load() has to run
 * first and makes earlier pointers invalid. Key-based operations on an unknown key end with the
 * logged warning.
 */
#include "audio/SoundBank.h"

#include "platform/Log.h"

namespace qt {

void SoundBank::load(const std::vector<Asset>& assets, SoundOutput* output) {
  settings_.clear();
  settings_.reserve(assets.size());
  for (const auto& [name, text] : assets) {
    auto setup = readSoundSetup(name, text);
    if (!setup) continue;
    settings_.emplace_back(std::move(*setup), output);
  }
  Log::info("[SoundManager] loaded " + std::to_string(settings_.size()) + " sounds!");
  // Without an output the ambience handles stay at -1, which SoundSettings takes as having no
  // player; its fades are still computed.
  if (output == nullptr) return;
  for (auto& sound : settings_) {
    if (sound.soundSetup.isAmbientLoop) sound.ambienceAudioSource = output->createAmbiencePlayer(sound.soundSetup);
  }
}

SoundSettings* SoundBank::getSoundSettings(const std::string& key) {
  for (auto& sound : settings_) {
    if (sound.soundSetup.name == key) return &sound;
  }
  Log::warning("[SoundManager] No SoundSettings for this key found.");
  return nullptr;
}

const SoundSetup* SoundBank::getSoundSetup(const std::string& key) const {
  for (const auto& sound : settings_) {
    if (sound.soundSetup.name == key) return &sound.soundSetup;
  }
  Log::warning("[SoundManager] No SoundSetup for this key found.");
  return nullptr;
}

// Looks the key up again on each call, so callers hold no pointer that a reload could invalidate.
void SoundBank::play(const std::string& key) {
  if (auto* sound = getSoundSettings(key)) sound->play();
}

void SoundBank::play(const std::string& key, int id) {
  if (auto* sound = getSoundSettings(key)) sound->play(id);
}

void SoundBank::ambientPlay(const std::string& key) {
  if (auto* sound = getSoundSettings(key)) sound->ambientPlay();
}

void SoundBank::ambientStop(const std::string& key) {
  if (auto* sound = getSoundSettings(key)) sound->ambientStop();
}

void SoundBank::pentatonicCounterReset(const std::string& key) {
  if (auto* sound = getSoundSettings(key)) sound->pentatonicCounterReset();
}

void SoundBank::updateAmbience(float deltaTime) {
  for (auto& sound : settings_) sound.updateAmbience(deltaTime);
}

}  // namespace qt
