#pragma once
// The card after a merely completed puzzle: how few start points the level
// can be solved with.
#include <string>

#include "platform/Component.h"

namespace qt {

class TextFadeController;

class PuzzleReplayContainer : public Component {
 public:
  TextFadeController* textExplanation = nullptr;
  TextFadeController* textScore = nullptr;

  // The current score is not shown; the card only names the target. An
  // explanation given replaces the start points' line.
  void setup(int idealScore, int currentScore = 0, const std::string& explanation = {});
  static std::string explanationText(int idealScore);
};

}  // namespace qt
