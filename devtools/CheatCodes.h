#pragma once
// Keyboard cheats for the developers: progress of the current world, the
// display language and the note scale; and hotkeys for the map's pop-up sounds.
#include <string>

#include "platform/Component.h"

namespace qt {

class CheatCodes : public Component {
 public:
  // Keys by their SDL names.
  std::string currentWorldLocked = "L";
  std::string currentWorldPerfected = "P";
  std::string languageToggle = "W";
  std::string playPentatonicAudio = "M";
  int pentatonicIndex = 0;
  int playedPentatonicIndex = 0;
  int heardPentatonicIndex = 0;

  // Every element of the current world locked but its first, and the map built again.
  static void lockCurrentWorld();
  static void perfectCurrentWorld();

 protected:
  void onUpdate() override;
};

class AudioByHotkey : public Component {
 protected:
  void onUpdate() override;
};

}  // namespace qt
