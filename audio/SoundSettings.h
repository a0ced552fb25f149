#pragma once
// The run-time state of one sound key: which clip, pitch and volume the next
// play uses, the walk over the five-note scale, and the fade of an ambience.
// Plain code; the decisions go to a SoundOutput.
#include <optional>
#include <string>

#include "audio/SoundOutput.h"
#include "audio/SoundSetup.h"

namespace qt {

// One decided play of a one-shot sound.
struct SoundPlay {
  int clipIndex = 0;
  float pitch = 1.0f;
  float volume = 0.5f;
};

class SoundSettings {
 public:
  static constexpr float HALFTONE_FACTOR = 1.05946f;

  // `output` may be null: the decisions are still made, nothing sounds.
  SoundSettings(SoundSetup setup, SoundOutput* output);

  // Semitones of scale step `input`: steps 0..10 map through the scale, 11..19
  // fold back down (11 -> 9), 20 and above wrap (mod 10), negatives give 0.
  static int getPentatonic(int input);
  // Playback pitch of scale step `input`.
  static float pitchOfStep(int input);

  // Plays once with the setup's pitch and volume rules.
  void play();
  // Plays once at the pitch of scale step `id`; the scale counters stay put.
  void play(int id);
  // Decisions only, advancing the same state as play(); nothing when there
  // are no clips (logged).
  std::optional<SoundPlay> nextPlay();
  std::optional<SoundPlay> nextPlay(int id);

  void ambientPlay();
  void ambientStop();
  // Once per frame for every sound; only ambience loops act on it.
  void updateAmbience(float deltaTime);
  void pentatonicCounterReset();

  const std::string& name() const { return soundSetup.name; }
  const std::string& clipPath(int index) const { return soundSetup.clips[static_cast<size_t>(index)]; }

  SoundSetup soundSetup;
  int ambienceAudioSource = -1;  // handle of the ambience's own player
  int pentatonicCounter = 0;
  int pentatonicIncrement = 1;
  int lastHalftoneIndex = -1;
  int lastAudioClipIndex = -1;
  float ambientVolume = 0.0f;
  bool ambientActive = false;

 private:
  bool hasClips() const;
  float getPitch();
  float getVolume() const;
  int getClip();
  void send(const SoundPlay& decided);
  bool isAmbience(const char* operation) const;
  bool hasAmbiencePlayer() const;

  SoundOutput* output_;
};

}  // namespace qt
