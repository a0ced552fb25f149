#pragma once
// When sounds start and stop around face changes: the arrival sound and
// ambience of a face, the staggered pop-ups of map icons, the quiet-down of
// ambience when nobody touches the screen, and the arrival of special faces.
#include <string>
#include <vector>

#include "core/Signal.h"
#include "platform/Component.h"

namespace qt {

class SoundSettings;

class PlayAudioAfterLoading : public Component {
 public:
  bool isSetup = false;
  std::vector<SoundSettings*> startOneShots;
  std::vector<SoundSettings*> startAmbients;
  std::vector<SoundSettings*> stopAmbients;

  PlayAudioAfterLoading* setup(std::vector<SoundSettings*> oneShots, std::vector<SoundSettings*> ambients);
  // By key; keys without a definition are logged by the sound manager and left out.
  PlayAudioAfterLoading* setup(const std::vector<std::string>& oneShots, const std::vector<std::string>& ambients);
  PlayAudioAfterLoading* checkIfWorld();
  PlayAudioAfterLoading* checkIfReplay();
  // The five ambiences in their order, less those in `startAmbients`.
  static std::vector<SoundSettings*> getStopAmbients(const std::vector<SoundSettings*>& startAmbients);
  // Held back by a turn by hand that may still fall back.
  bool waiting() const { return waiting_; }

 protected:
  void onCreate() override;
  void onFirstFrame() override;
  void onUpdate() override;

 private:
  void replaceStartSound(const std::string& key);
  void switchOff();

  bool waiting_ = false;
  // Its face reached for sure, thrown away, or left.
  Subscription committed_, cancelled_, left_;
};

class WorldAudioPlayer : public Component {
 public:
  enum class SoundType { Start = 0, Continued = 1, End = 2 };
  struct Data {
    SoundType soundType;
    float delay;
  };
  std::vector<Data> datas;

  void addSound(SoundType soundType, float delay) { datas.push_back({soundType, delay}); }

 protected:
  void onUpdate() override;
};

class AmbienceMuter : public Component {
 public:
  float maxVolume = 0;
  float minVolume = -15;
  float inactiveThreshold = 30;
  float inactiveTimer = 0;
  float muteLerp = 0;
  float muteSpeed = 5;
  // The shape of the muting progress; a smooth ease unless the scene says otherwise.
  float (*lerpCurve)(float) = nullptr;
  float level() const { return level_; }

 protected:
  void onUpdate() override;

 private:
  float level_ = 0;
};

class SpecialFaceGenericSound : public Component {
 protected:
  void onFirstFrame() override;
};

}  // namespace qt
