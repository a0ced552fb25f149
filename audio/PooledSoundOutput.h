#pragma once
// The sound manager's players: a pool of one-shot players that grows when all
// are busy and hands out free ones again, and one looping player per ambience.
// Players come from a factory, so the pool runs the same on the platform's
// players, on silent ones (headless) and on test doubles.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "audio/SoundOutput.h"

namespace qt {

// What the pool needs of one player.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void setup(const std::string& clip, float pitch, float volume, const std::string& channel, bool loop) = 0;
  virtual void setVolume(float volume) = 0;
  virtual void play() = 0;
  virtual void stop() = 0;
  virtual bool isPlaying() const = 0;
};

// A SoundPlayer on the audio platform (silent without a device).
std::unique_ptr<SoundPlayer> makePlatformSoundPlayer();

class PooledSoundOutput : public SoundOutput {
 public:
  using PlayerFactory = std::function<std::unique_ptr<SoundPlayer>()>;
  static constexpr int kDefaultMinimumPool = 20;

  explicit PooledSoundOutput(PlayerFactory factory = makePlatformSoundPlayer,
                             int minimumAudioPool = kDefaultMinimumPool);

  void playInPool(float pitch, float volume, const std::string& clip, const std::string& channel) override;
  // Pitch 1 on the reverb channel: the direct plays (vocabulary, instruments).
  void playInPool(float volume, const std::string& clip);

  int createAmbiencePlayer(const SoundSetup& setup) override;
  bool isPlaying(int player) const override;
  void start(int player) override;
  void stop(int player) override;
  void setVolume(int player, float volume) override;

  void notePlayed(const std::string& key, float pitch, float volume, const std::string& clip) override;
  // Every sound played this run, in order: its key (a clip played directly
  // is named by its file name), frame, pitch, volume and clip.
  // Keys and clips are kept once each: a long session plays thousands of sounds.
  struct PlayedSound {
    std::string_view key;
    int64_t frame;
    float pitch;
    float volume;
    std::string_view clip;
  };
  const std::vector<PlayedSound>& played() const { return played_; }

  // Per frame: stopped players go back to the free list, playing ones leave it.
  void update();

  int poolSize() const { return static_cast<int>(players_.size()); }
  int busyCount() const { return static_cast<int>(audioPool_.size()); }
  int availableCount() const { return static_cast<int>(availablePool_.size()); }
  // Every pool play so far, sounding or not.
  int playCount() const { return playCount_; }
  // The pool player the last play used (index into the pool).
  int lastPoolPlayer() const { return lastPoolPlayer_; }
  int ambienceCount() const { return static_cast<int>(ambience_.size()); }

 private:
  SoundPlayer* ambience(int player) const;

  PlayerFactory factory_;
  std::vector<std::unique_ptr<SoundPlayer>> players_;  // the pool, never shrinks
  std::vector<int> audioPool_;                         // in use
  std::vector<int> availablePool_;                     // free
  std::vector<std::unique_ptr<SoundPlayer>> ambience_;
  int playCount_ = 0;
  int lastPoolPlayer_ = -1;
  std::vector<PlayedSound> played_;
  std::set<std::string, std::less<>> names_;  // every key and clip played, pointed at by played_
};

}  // namespace qt
