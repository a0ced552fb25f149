/*
 * Hands a face arrival to the sound settings: start sounds are played, the face's ambiences begun
 * if sound is on, and the listed others stopped. Null entries are skipped.
 */
#include "audio/ArrivalSounds.h"

#include <algorithm>

namespace qt::ArrivalSounds {

std::vector<SoundSettings*> getStopAmbients(SoundBank& bank, const std::vector<SoundSettings*>& startAmbients) {
  std::vector<SoundSettings*> stops;
  for (const char* key :
       {"OceanAmbient", "OverviewAmbient", "CrossingLinesAmbient", "ParticlesAmbient", "WorldAmbient"}) {
    SoundSettings* settings = bank.getSoundSettings(key);
    // Compared by address, so `startAmbients` must come from the same load of the bank.
    if (settings && std::find(startAmbients.begin(), startAmbients.end(), settings) == startAmbients.end())
      stops.push_back(settings);
  }
  return stops;
}

void play(SoundBank& bank, const std::vector<SoundSettings*>& startOneShots,
          const std::vector<SoundSettings*>& startAmbients, const std::vector<SoundSettings*>& stopAmbients,
          bool soundEnabled) {
  for (SoundSettings* s : startOneShots) {
    if (s) s->play();
  }
  if (soundEnabled) {
    for (SoundSettings* s : startAmbients) {
      if (s) s->ambientPlay();
    }
  }
  for (SoundSettings* s : stopAmbients) {
    if (s) s->ambientStop();
  }
  // Runs last, so these two stop even when `startAmbients` holds them and `getStopAmbients`
  // therefore left them out.
  bank.ambientStop("ParticlesAmbient");
  bank.ambientStop("CrossingLinesAmbient");
}

}  // namespace qt::ArrivalSounds
