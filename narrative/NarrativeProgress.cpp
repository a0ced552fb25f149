/*
 * Updates the save record when a story page is opened or finished, and answers which ways on are
 * open.
 */
#include "narrative/NarrativeProgress.h"

namespace qt::narrativeprogress {

void pageOpened(SaveData& save, const WorldEditor& world) {
  save.setCurrentElementCompleted();
  save.setNextElementsUnlocked(world);
}

Finish pageFinished(SaveData& save, const WorldEditor& world) {
  Finish finish;
  // Read before the updates below, so it describes the record as it stood before this finish.
  finish.allowRight = !save.isCurrentWorldFinished() || save.isReplayingWorld(world);
  save.setCurrentElementPerfected();
  save.setNextElementsUnlocked(world);
  return finish;
}

WinEffect winEffect(SaveData& save) {
  if (!save.isCurrentWorldFinished()) return WinEffect::Right;
  return save.isCurrentWorldJustFinished() ? WinEffect::Top : WinEffect::None;
}

}  // namespace qt::narrativeprogress
