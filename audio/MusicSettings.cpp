/*
 * Plays single notes at random pauses: onCreate prepares one player per scale step, and onUpdate
 * counts down and picks a different step once musicPlaying is set.
 */
#include "audio/MusicSettings.h"

#include <cmath>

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
    // 1.05946 is the twelfth root of two, one semitone, so a step of 12 doubles the pitch.
    player->setPitch(std::pow(1.05946f, static_cast<float>(SoundSettings::getPentatonic(i))));
    player->setVolume(volumeFixed);
    player->setOutputChannel(audioMixerGroup);
    player->setClip(metal);
    player->setLoop(false);
    audioSources.push_back(std::move(player));
  }
}

int MusicSettings::nextIndex(int last) {
  if (last <= 0) return Random::range(1, 11);
  if (last >= 10) return Random::range(0, 10);
  // Draws from above or below last, about evenly: after 4, from 5 upwards or from 0 upwards to
  // below 4.
  return Random::range(0, 100) <= 50 ? Random::range(last + 1, 11) : Random::range(0, last);
}

void MusicSettings::onUpdate() {
  if (!musicPlaying) return;
  metalTimer -= Time::deltaTime();
  if (metalTimer > 0) return;
  metalTimer = Random::range(metalPauseRange.x, metalPauseRange.y);
  lastIndex = nextIndex(lastIndex);
  // nextIndex assumes eleven steps; with fewer players a higher index stays silent.
  if (lastIndex < static_cast<int>(audioSources.size())) audioSources[static_cast<size_t>(lastIndex)]->play();
  ++notesPlayed;
}

}  // namespace qt
