#pragma once
// Backs up every black level as pretty-printed JSON, one ".dat" file per level.
#include <string>

#include "platform/Json.h"
#include "puzzles/black/rules/BlackLevel.h"

namespace qt {

class PuzzleBackupModule {
 public:
  std::string PATH_PUZZLES_BLACK = "Levels/Black";

  // Writes "<folder>/<level name>.dat" for every level that reads; the number written.
  // An empty `folder` means "SavePuzzles" under the working folder.
  int saveBlackPuzzles(const std::string& folder = "") const;
};

// The level as its authored JSON: what parseBlackLevel reads back to the same level.
Json blackLevelToJson(const BlackLevel& level);

}  // namespace qt
