#pragma once
// What sound decisions turn into: the audio platform side of the sound
// manager implements this (a pool of one-shot players and one looping player
// per ambience, addressed by handle).
#include <string>

#include "audio/SoundSetup.h"

namespace qt {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;

  // Plays `clip` once, not looping, on a free pool player.
  virtual void playInPool(float pitch, float volume, const std::string& clip, const std::string& channel) = 0;

  // The looping player of an ambience: created stopped, pitch `pitchFixed`,
  // volume `volumeFixed`, on `channel`, with `clips[0]`. Returns its handle.
  virtual int createAmbiencePlayer(const SoundSetup& setup) = 0;
  virtual bool isPlaying(int player) const = 0;
  virtual void start(int player) = 0;
  virtual void stop(int player) = 0;
  virtual void setVolume(int player, float volume) = 0;
  // After a play of `key` was sent (`clip` at `pitch` and `volume`): an output
  // that keeps a record of what the run played (for --state) notes it; the
  // others ignore it.
  virtual void notePlayed(const std::string& key, float pitch, float volume, const std::string& clip) {
    (void)key;
    (void)pitch;
    (void)volume;
    (void)clip;
  }
};

}  // namespace qt
