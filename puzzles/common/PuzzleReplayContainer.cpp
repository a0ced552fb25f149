/*
 * Fills the replay card's two texts with the ideal score and a sentence about it, preferring the
 * caller's own explanation to the start-point sentence assembled here from localised fragments.
 */
#include "puzzles/common/PuzzleReplayContainer.h"

#include "platform/Log.h"
#include "text/LocalizationHandler.h"
#include "text/TextFadeController.h"

namespace qt {

std::string PuzzleReplayContainer::explanationText(int idealScore) {
  const LocalizationHandler& texts = LocalizationHandler::Instance();
  // An ideal of 1 takes the _a ending; every other number, 0 included, takes the _b ending.
  return texts.returnContent("tutorial_puzzle_less_starts_1") + " " + std::to_string(idealScore) + " " +
         texts.returnContent(idealScore == 1 ? "tutorial_puzzle_less_starts_2_a" : "tutorial_puzzle_less_starts_2_b");
}

void PuzzleReplayContainer::setup(int idealScore, int currentScore, const std::string& explanation) {
  (void)currentScore;
  if (!textExplanation || !textScore) {
    Log::error("[PuzzleReplayContainer] The card has no explanation or score text.");
    return;
  }
  textExplanation->setupManually(explanation.empty() ? explanationText(idealScore) : explanation, {});
  textScore->setupManually(std::to_string(idealScore), {});
}

}  // namespace qt
