/*
 * Keeps one-shots in call order and ambience players in a vector whose index is the handle given
 * out, so tests can read both directly.
 */
#pragma once
// Records what the sound rules ask the audio platform to do.
#include <string>
#include <vector>

#include "audio/SoundOutput.h"

namespace qt::test {

class FakeSoundOutput : public SoundOutput {
 public:
  struct Played {
    float pitch;
    float volume;
    std::string clip;
    std::string channel;
  };
  struct Player {
    std::string name;
    bool playing = false;
    // A negative volume means that setVolume was not called yet.
    float volume = -1.0f;
    int starts = 0;
    int stops = 0;
  };

  void playInPool(float pitch, float volume, const std::string& clip, const std::string& channel) override {
    played.push_back({pitch, volume, clip, channel});
  }
  int createAmbiencePlayer(const SoundSetup& setup) override {
    players.push_back({setup.name});
    return static_cast<int>(players.size()) - 1;
  }
  // A bad handle throws from at(); -1 turns into a huge index and throws as well. Starting a
  // player that already plays still counts, which exposes needless restarts.
  bool isPlaying(int player) const override { return players.at(static_cast<size_t>(player)).playing; }
  void start(int player) override {
    auto& p = players.at(static_cast<size_t>(player));
    p.playing = true;
    ++p.starts;
  }
  void stop(int player) override {
    auto& p = players.at(static_cast<size_t>(player));
    p.playing = false;
    ++p.stops;
  }
  void setVolume(int player, float volume) override { players.at(static_cast<size_t>(player)).volume = volume; }

  std::vector<Played> played;
  std::vector<Player> players;
};

}  // namespace qt::test
