#pragma once
// What a face's arrival does to the sounds, as plain code for the arrival
// component: the start sounds always play (the options' sound switch mutes the
// master channel instead), the face's ambiences fade in only while sound is
// on, every other ambience fades out, and the win-particle and line-crossing
// ambiences never outlive a face change.
#include <vector>

#include "audio/SoundBank.h"

namespace qt {

namespace ArrivalSounds {

// The ambiences a face change fades out, in order, less those in `startAmbients`.
std::vector<SoundSettings*> getStopAmbients(SoundBank& bank, const std::vector<SoundSettings*>& startAmbients);

void play(SoundBank& bank, const std::vector<SoundSettings*>& startOneShots,
          const std::vector<SoundSettings*>& startAmbients, const std::vector<SoundSettings*>& stopAmbients,
          bool soundEnabled);

}  // namespace ArrivalSounds

}  // namespace qt
