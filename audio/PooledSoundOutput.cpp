/*
 * Plays one-shot sounds on a growing pool of players and ambiences on looping players addressed by
 * handle. A pool play takes a free index or adds a player, and that index counts as busy until
 * `update` finds the player stopped. Both lists hold indexes into `players_`, and an index belongs
 * to exactly one of them. Playing does not write the record of played sounds; `notePlayed` has to
 * be called for that.
 */
#include "audio/PooledSoundOutput.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/audio/Audio.h"

namespace qt {
namespace {

class PlatformSoundPlayer : public SoundPlayer {
 public:
  void setup(const std::string& clip, float pitch, float volume, const std::string& channel, bool loop) override {
    player_.stop();
    player_.setClip(clip);
    player_.setPitch(pitch);
    player_.setVolume(volume);
    player_.setOutputChannel(channel);
    player_.setLoop(loop);
  }
  void setVolume(float volume) override { player_.setVolume(volume); }
  void play() override { player_.play(); }
  void stop() override { player_.stop(); }
  bool isPlaying() const override { return player_.isPlaying(); }

 private:
  AudioPlayer player_;
};

}  // namespace

std::unique_ptr<SoundPlayer> makePlatformSoundPlayer() { return std::make_unique<PlatformSoundPlayer>(); }

PooledSoundOutput::PooledSoundOutput(PlayerFactory factory, int minimumAudioPool) : factory_(std::move(factory)) {
  // Calling an empty factory would throw, so it falls back to the platform's players.
  if (!factory_) factory_ = makePlatformSoundPlayer;
  for (int i = 0; i < std::max(minimumAudioPool, 0); ++i) {
    players_.push_back(factory_());
    availablePool_.push_back(i);
  }
}

void PooledSoundOutput::playInPool(float pitch, float volume, const std::string& clip, const std::string& channel) {
  int index;
  if (!availablePool_.empty()) {
    // The index that has been free longest goes first, which rotates use through the pool.
    index = availablePool_.front();
    availablePool_.erase(availablePool_.begin());
  } else {
    index = static_cast<int>(players_.size());
    players_.push_back(factory_());
  }
  audioPool_.push_back(index);
  SoundPlayer& player = *players_[static_cast<size_t>(index)];
  player.setup(clip, pitch, volume, channel, false);
  player.play();
  ++playCount_;
  lastPoolPlayer_ = index;
}

void PooledSoundOutput::notePlayed(const std::string& key, float pitch, float volume, const std::string& clip) {
  // Set nodes stay in place as the set grows, so the views in `played_` remain valid; a repeated
  // text yields a view of the first copy.
  const auto name = [this](const std::string& text) { return std::string_view(*names_.insert(text).first); };
  played_.push_back({name(key), Time::frameCount(), pitch, volume, name(clip)});
}

void PooledSoundOutput::playInPool(float volume, const std::string& clip) {
  playInPool(1.0f, volume, clip, SoundChannels::REVERB);
}

int PooledSoundOutput::createAmbiencePlayer(const SoundSetup& setup) {
  auto player = factory_();
  player->setup(setup.clips.empty() ? std::string() : setup.clips[0], setup.pitchFixed, setup.volumeFixed,
                setup.channel, true);
  ambience_.push_back(std::move(player));
  // The handle is the position in `ambience_`, from which nothing is removed, so it stays valid.
  return static_cast<int>(ambience_.size()) - 1;
}

// An unknown handle logs a warning and gives null, which the methods below turn into false or no
// action.
SoundPlayer* PooledSoundOutput::ambience(int player) const {
  if (player < 0 || player >= static_cast<int>(ambience_.size())) {
    Log::warning("[PooledSoundOutput] no ambience player " + std::to_string(player));
    return nullptr;
  }
  return ambience_[static_cast<size_t>(player)].get();
}

bool PooledSoundOutput::isPlaying(int player) const {
  const SoundPlayer* p = ambience(player);
  return p && p->isPlaying();
}
void PooledSoundOutput::start(int player) {
  if (SoundPlayer* p = ambience(player)) p->play();
}
void PooledSoundOutput::stop(int player) {
  if (SoundPlayer* p = ambience(player)) p->stop();
}
void PooledSoundOutput::setVolume(int player, float volume) {
  if (SoundPlayer* p = ambience(player)) p->setVolume(volume);
}

// With 0 and 1 busy, 2 free and 0 just stopped, the lists become busy 1 and free 2, 0. The second
// pass takes out a free player that is playing, so `playInPool` does not hand it out and cut it
// off.
void PooledSoundOutput::update() {
  std::vector<int> stillBusy;
  for (int index : audioPool_) {
    if (players_[static_cast<size_t>(index)]->isPlaying()) {
      stillBusy.push_back(index);
    } else {
      availablePool_.push_back(index);
    }
  }
  audioPool_ = std::move(stillBusy);
  std::vector<int> stillFree;
  for (int index : availablePool_) {
    if (players_[static_cast<size_t>(index)]->isPlaying()) {
      audioPool_.push_back(index);
    } else {
      stillFree.push_back(index);
    }
  }
  availablePool_ = std::move(stillFree);
}

}  // namespace qt
