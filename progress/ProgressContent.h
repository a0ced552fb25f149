#pragma once
// What the progress rules read of the game around them: the authored universes
// and the game mode (the exhibition build opens every universe). The owner of
// the content hands it to `SaveData::useContent`; the rules only look, so a
// test can drive them with a few worlds of its own and nothing else.
#include <vector>

#include "core/GameMode.h"
#include "progress/WorldEditor.h"

namespace qt {

struct ProgressContent {
  const std::vector<Universe>* universes = nullptr;  // owned by the caller
  const GameMode* gameMode = nullptr;                // owned by the caller; none means release

  const std::vector<Universe>& universeList() const {
    static const std::vector<Universe> none;
    return universes ? *universes : none;
  }
  bool allUniversesOpen() const { return gameMode && *gameMode == GameMode::Exhibition; }
};

}  // namespace qt
