#include "devtools/CheatCodes.h"

#include "audio/SoundManager.h"
#include "audio/SoundSettings.h"
#include "input/SwipeController.h"
#include "platform/Input.h"
#include "progress/SaveData.h"
#include "text/LocalizationHandler.h"

namespace qt {

namespace {
// The map of the cursor's world, built anew so its icons show the change. On
// the sky that is the sky's own map: a world map of it would draw lines and
// close the world.
void rebuildWorldFace() {
  const bool sky = SaveData::runtime.isSky();
  SwipeController::Instance().executeSwipeCommand(Direction::down,
                                                  sky ? Swipe::Commands::Sky : Swipe::Commands::currentWorld);
}
}  // namespace

void CheatCodes::lockCurrentWorld() {
  SaveData& save = SaveData::runtime;
  save.setCurrentWorldProgress(Element::Progress::Locked);
  save.progress.unlockFirstElement(save.CurrentUniverse(), save.CurrentWorld());
  rebuildWorldFace();
}

void CheatCodes::perfectCurrentWorld() {
  SaveData::runtime.setCurrentWorldProgress(Element::Progress::Perfected);
  rebuildWorldFace();
}

void CheatCodes::onUpdate() {
  if (Input::getKeyDown(currentWorldLocked)) lockCurrentWorld();
  if (Input::getKeyDown(currentWorldPerfected)) perfectCurrentWorld();
  if (Input::getKeyDown(languageToggle)) LocalizationHandler::ToggleLanguage(1);
  if (Input::getKeyDown(playPentatonicAudio)) {
    playedPentatonicIndex = pentatonicIndex;
    heardPentatonicIndex = SoundSettings::getPentatonic(pentatonicIndex);
    SoundManager::Instance().play("ElementVocabularyTap", pentatonicIndex);
    pentatonicIndex += 1;
  }
}

void AudioByHotkey::onUpdate() {
  if (Input::getKeyDown("H")) SoundManager::Instance().play("ElementProgressStart");
  if (Input::getKeyDown("J")) SoundManager::Instance().play("ElementProgressContinued");
  if (Input::getKeyDown("K")) SoundManager::Instance().play("ElementProgressEnd");
}

}  // namespace qt
