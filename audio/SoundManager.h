#pragma once
// Every sound of the game by key. The rules live in SoundBank; this component
// loads the definitions of "Sound/Setups" and drives the ambience fades.
#include <string>

#include "audio/SoundBank.h"
#include "core/SingletonComponent.h"

namespace qt {

class SoundManager : public SingletonComponent<SoundManager> {
 public:
  static constexpr const char* kTypeName = "SoundManager";

  void play(const std::string& key) { bank_.play(key); }
  void play(const std::string& key, int id) { bank_.play(key, id); }
  void ambientPlay(const std::string& key) { bank_.ambientPlay(key); }
  void ambientStop(const std::string& key) { bank_.ambientStop(key); }
  void pentatonicCounterReset(const std::string& key) { bank_.pentatonicCounterReset(key); }
  SoundBank& bank() { return bank_; }

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  SoundBank bank_;
};

}  // namespace qt
