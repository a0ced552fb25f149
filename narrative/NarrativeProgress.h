#pragma once
// What opening and finishing a story page do to the progress record and the
// swipes. Decided here once; the face applies the answers.
#include "progress/SaveData.h"
#include "progress/WorldEditor.h"

namespace qt::narrativeprogress {

// Opening: the page counts as read once (Completed) and its links open.
void pageOpened(SaveData& save, const WorldEditor& world);

struct Finish {
  bool allowTop = true;
  bool allowRight = false;
};
// The last paragraph: Perfected, links open; the way on opens to the right
// unless the world is finished and not being replayed.
Finish pageFinished(SaveData& save, const WorldEditor& world);

enum class WinEffect { None, Top, Right };
// The glow two seconds after the last paragraph: towards the map when the
// world was finished just now, to the next element while it is not finished.
WinEffect winEffect(SaveData& save);

}  // namespace qt::narrativeprogress
