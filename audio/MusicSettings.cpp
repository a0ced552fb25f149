/*
 * Strikes one clip at random intervals and varying pitches while switched on. `onCreate` prepares
 * one player per pitch; `onUpdate` counts down a pause, picks another player than the last and
 * plays it.
 */
#include "audio/MusicSettings.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "audio/SoundSettings.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/audio/Audio.h"

namespace qt {

MusicSettings::MusicSettings() = default;
MusicSettings::~MusicSettings() = default;

void MusicSettings::onCreate() {
  metalTimer = Random::range(metalPauseRange.x, metalPauseRange.y);
  musicPlaying = false;
  audioSources.clear();
  for (int i = 0; i < halfTonesVariations; ++i) {
    auto player = std::make_unique<AudioPlayer>();
    // 1.05946 is about the twelfth root of 2, so the exponent counts semitones: 12 would double
    // the pitch.
    player->setPitch(std::pow(1.05946f, static_cast<float>(SoundSettings::getPentatonic(i))));
    player->setVolume(volumeFixed);
    player->setOutputChannel(audioMixerGroup);
    player->setClip(metal);
    player->setLoop(false);
    audioSources.push_back(std::move(player));
  }
}

// With `last` 4 it draws from 5 to 10 or 0 to 3, which needs an integer range without its upper
// bound. The 11 does not follow `halfTonesVariations`.
int MusicSettings::nextIndex(int last) {
  if (last <= 0) return Random::range(1, 11);
  if (last >= 10) return Random::range(0, 10);
  return Random::range(0, 100) <= 50 ? Random::range(last + 1, 11) : Random::range(0, last);
}

void MusicSettings::onUpdate() {
  if (!musicPlaying) return;
  metalTimer -= Time::deltaTime();
  if (metalTimer > 0) return;
  metalTimer = Random::range(metalPauseRange.x, metalPauseRange.y);
  lastIndex = nextIndex(lastIndex);
  // With fewer than 11 players a high index passes in silence, yet still counts in `notesPlayed`.
  if (lastIndex < static_cast<int>(audioSources.size())) {
    AudioPlayer& note = *audioSources[static_cast<size_t>(lastIndex)];
    note.play();
    // Played outside the pool, yet heard: the run's record lists it too.
    if (PooledSoundOutput* record = SoundManager::Instance().output())
      record->notePlayed(metal.substr(metal.find_last_of('/') + 1), note.pitch(), volumeFixed, metal);
  }
  ++notesPlayed;
}

}  // namespace qt
