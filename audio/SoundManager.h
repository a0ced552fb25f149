#pragma once
// Every sound of the game by key. The rules live in SoundBank; this component
// loads the definitions of "Sound/Setups", owns the players (a pool of
// one-shot players and one looping player per ambience), drives the ambience
// fades and sets the mixer values.
#include <memory>
#include <string>

#include "audio/PooledSoundOutput.h"
#include "audio/SoundBank.h"
#include "core/SingletonComponent.h"

namespace qt {

class SoundManager : public SingletonComponent<SoundManager> {
 public:
  static constexpr const char* kTypeName = "SoundManager";
  static constexpr float kSilentDecibel = -80.0f;

  int minimumAudioPool = PooledSoundOutput::kDefaultMinimumPool;  // read when the component is created

  void play(const std::string& key) { bank_.play(key); }
  void play(const std::string& key, int id) { bank_.play(key, id); }
  void ambientPlay(const std::string& key) { bank_.ambientPlay(key); }
  void ambientStop(const std::string& key) { bank_.ambientStop(key); }
  void pentatonicCounterReset(const std::string& key) { bank_.pentatonicCounterReset(key); }
  SoundSettings* getSoundSettings(const std::string& key) { return bank_.getSoundSettings(key); }

  // A clip once on a pool player.
  void playInPool(float pitch, float volume, const std::string& clip, const std::string& channel);
  // A clip once at pitch 1 on the reverb channel (vocabulary clips, instruments).
  void playInPool(float volume, const std::string& clip);
  // The spoken clip of a vocabulary word.
  void playVocabulary(const std::string& keyword, float volume) {
    playInPool(volume, VocabularyClip::getPath(keyword));
  }

  // Mixer values in dB by their exposed names ("MasterVolume", ...).
  void setMixerFloat(const std::string& name, float dB);
  // The options' sound switch: "MasterVolume" at 0 dB, or -80 dB when off.
  void applySoundEnabled(bool enabled);

  SoundBank& bank() { return bank_; }
  PooledSoundOutput* output() { return output_.get(); }

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  std::unique_ptr<PooledSoundOutput> output_;  // outlives bank_, which points at it
  SoundBank bank_;
};

}  // namespace qt
