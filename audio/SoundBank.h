#pragma once
// The sound manager's rules without its players: every loaded definition with
// its run-time settings, looked up by key, and the key-based operations.
// The SoundManager component owns one and implements its SoundOutput.
#include <string>
#include <utility>
#include <vector>

#include "audio/SoundOutput.h"
#include "audio/SoundSettings.h"

namespace qt {

class SoundBank {
 public:
  // One loaded asset: its name (the key) and its JSON text.
  using Asset = std::pair<std::string, std::string>;

  // Replaces the bank with `assets`, in load order; pointers from earlier
  // lookups become invalid. Unreadable definitions are logged and left out.
  // Every ambience loop gets its own player from `output` (may be null).
  void load(const std::vector<Asset>& assets, SoundOutput* output);

  // The first definition named exactly `key`, or null with a logged line.
  SoundSettings* getSoundSettings(const std::string& key);
  const SoundSetup* getSoundSetup(const std::string& key) const;

  void play(const std::string& key);
  void play(const std::string& key, int id);
  void ambientPlay(const std::string& key);
  void ambientStop(const std::string& key);
  void pentatonicCounterReset(const std::string& key);
  // Per frame: every sound's ambience fade.
  void updateAmbience(float deltaTime);

  std::vector<SoundSettings>& settings() { return settings_; }
  const std::vector<SoundSettings>& settings() const { return settings_; }

 private:
  std::vector<SoundSettings> settings_;
};

// Resource path of a word's spoken clip.
struct VocabularyClip {
  static std::string getPath(const std::string& keyword) { return "Sound/Vocabulary/" + keyword; }
};

}  // namespace qt
