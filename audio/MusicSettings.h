#pragma once
// A random note player over the scale: silent until musicPlay().
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace qt {

class AudioPlayer;

class MusicSettings : public Component {
 public:
  MusicSettings();
  ~MusicSettings() override;

  std::string audioMixerGroup = "SFX";
  std::string metal = "Sound/Clips/NarrativeMetal_0";  // a struck bowl
  float volumeFixed = 0.6f;
  Vector2 metalPauseRange{1.7f, 5.4f};
  int halfTonesVariations = 11;
  std::vector<std::unique_ptr<AudioPlayer>> audioSources;
  float metalTimer = 0;
  bool musicPlaying = false;
  int lastIndex = -1;
  int notesPlayed = 0;

  void musicPlay() { musicPlaying = true; }
  void musicStop() { musicPlaying = false; }
  // The next player: never the one before.
  static int nextIndex(int last);

 protected:
  void onCreate() override;
  void onUpdate() override;
};

}  // namespace qt
