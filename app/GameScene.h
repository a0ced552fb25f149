#pragma once
// The one scene of the game, and what a --state snapshot says about it.
#include "platform/Application.h"
#include "platform/Json.h"

namespace qt {

class Scene;

// Options the game reads from the command line beyond the platform's own.
std::vector<std::pair<std::string, std::string>> gameOptions();
// Options without a value.
std::vector<std::pair<std::string, std::string>> gameSwitches();
// --document: an offscreen run that draws only the frames it photographs.
void adjustLaunchOptions(LaunchOptions& options);
void buildGameScene(Scene& scene);
void writeGameState(Json& state);
GameHooks gameHooks();

}  // namespace qt
