/*
 * Lists the modes the game runs in and converts them from and to text.
 */
#pragma once
#include <string>

namespace qt {

enum class GameMode { Release = 0, Developer = 1, StorePreviews = 2, Exhibition = 3 };

GameMode gameModeFromOption(const std::string& option);
const char* gameModeName(GameMode mode);

}  // namespace qt
