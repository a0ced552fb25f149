/*
 * Turns an option string into a GameMode and a mode into its name. Matching is exact and
 * case-sensitive: anything unknown, even the name "Developer", gives Release.
 */
#include "core/GameMode.h"

namespace qt {

GameMode gameModeFromOption(const std::string& option) {
  if (option == "developer") return GameMode::Developer;
  if (option == "store-previews") return GameMode::StorePreviews;
  if (option == "exhibition") return GameMode::Exhibition;
  return GameMode::Release;
}

const char* gameModeName(GameMode mode) {
  switch (mode) {
    case GameMode::Developer:
      return "Developer";
    case GameMode::StorePreviews:
      return "StorePreviews";
    case GameMode::Exhibition:
      return "Exhibition";
    default:
      return "Release";
  }
}

}  // namespace qt
