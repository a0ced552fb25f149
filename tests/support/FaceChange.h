#pragma once
// A face change announced the way the box announces one, for tests that need
// the box busy without building a face: the turn is about no face, so no
// face's own listeners take it for theirs.
#include "core/BoxEvents.h"

namespace qt::test {

inline void announceFaceChange() { BoxEvents::Instance().publishStarted({}); }

// The announced change falls back (nothing when none is under way).
inline void cancelFaceChange() {
  BoxEvents& events = BoxEvents::Instance();
  if (events.faceChanging()) events.publishCancelled();
}

}  // namespace qt::test
