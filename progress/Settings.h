#pragma once
// What the player chose (language, sound, motion, hints), what the game has
// shown them once (the tutorials), and the counters and flags of the shop and
// the rating prompt. Saved in the same file as the progress.
#include "platform/Json.h"

namespace qt {

struct Settings {
  int applicationBootCount = 0;
  int language = 10;
  bool soundEnabled = true;
  bool gyroscopeEnabled = true;
  bool hintsEnabled = true;
  bool swipeTutorialDone = false;
  bool midoriTutorialDone = false;
  bool akaTutorialDone = false;
  bool openSkyTutorialDone = false;
  bool shopEnabled = false;
  bool showRateRequest = true;
  int bootsSinceRateRequest = 0;

  // One more launch on both launch counters; they stop at the largest int
  // instead of overflowing (a save file may hold any number).
  void countLaunch();

  // Adds this record's keys to `j`, in the order the save file has always had them.
  void writeTo(Json& j) const;
  // Reads the keys present in `j` over this record; throws JsonTypeError.
  void readFrom(const Json& j);

  bool operator==(const Settings&) const = default;
};

}  // namespace qt
