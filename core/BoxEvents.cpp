/*
 * Keeps the state of the current face change and announces its steps. Each publish call sets its
 * flags before it emits, so a listener that asks back sees the new state.
 */
#include "core/BoxEvents.h"

#include "platform/SceneObject.h"

namespace qt {

bool BoxEvents::onFace(const SceneObject& object, const FaceTurn& turn) {
  for (const SceneObject* o = &object; o; o = o->parent())
    if (o == turn.face) return true;
  return false;
}

void BoxEvents::publishStarted(const FaceTurn& turn) {
  last_ = turn;
  changing_ = true;
  undecided_ = turn.byHand;
  committed_ = false;
  turnStarted.emit(last_);
  if (!turn.byHand) publishCommitted();
}

void BoxEvents::publishCommitted() {
  if (committed_) return;
  committed_ = true;
  undecided_ = false;
  turnCommitted.emit(last_);
}

void BoxEvents::publishReached(SceneObject* leftFace) {
  changing_ = false;
  publishCommitted();
  ++reached_;
  // A listener that starts another turn from inside faceReached would overwrite last_; the copy
  // keeps faceLeft describing this turn.
  const FaceTurn reached = last_;
  faceReached.emit(reached);
  if (!leftFace) return;
  FaceTurn left = reached;
  left.face = leftFace;
  faceLeft.emit(left);
}

void BoxEvents::publishCancelled() {
  changing_ = false;
  undecided_ = false;
  ++cancelled_;
  const FaceTurn cancelled = last_;
  turnCancelled.emit(cancelled);
}

}  // namespace qt
