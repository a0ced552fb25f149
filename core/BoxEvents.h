#pragma once
// What the box announces about face changes. The box controller publishes; the
// swipes, arrival sounds, swipe conditions and the kiosk restart subscribe, so
// that nothing below the box has to ask it every frame.
//
// Whether a face change is under way is read here and nowhere else: it is true
// from turnStarted until the change ends (faceReached or turnCancelled), and
// false again by the time those are announced.
//
// Order of one face change: turnStarted (the new face is built and the turn
// begins), then turnCommitted as soon as the turn can no longer fall back (at
// once for a timed turn, when the finger lets go past half-way for a turn by
// hand), then either faceReached followed by faceLeft for the face turned away
// from, or turnCancelled for the new face that is thrown away. A face that
// has been left or cancelled is switched off at once: its components never run
// again, though the object is only destroyed at the end of the frame.
#include "core/Direction.h"
#include "core/FaceType.h"
#include "core/Signal.h"
#include "core/SingletonComponent.h"

namespace qt {

class SceneObject;

struct FaceTurn {
  Direction direction = Direction::right;
  FaceType from = FaceType::Start;
  FaceType to = FaceType::Start;
  // The face turning into view (for faceLeft: the face that was left).
  SceneObject* face = nullptr;
  bool byHand = false;
};

class BoxEvents : public SingletonComponent<BoxEvents> {
 public:
  static constexpr const char* kTypeName = "BoxEvents";

  Signal<const FaceTurn&> turnStarted;
  Signal<const FaceTurn&> turnCommitted;
  Signal<const FaceTurn&> faceReached;
  Signal<const FaceTurn&> turnCancelled;
  Signal<const FaceTurn&> faceLeft;

  // A face change is under way: a new face is being built or the box turns.
  bool faceChanging() const { return changing_; }
  // The face change under way, if any; after it, the last one.
  const FaceTurn& lastTurn() const { return last_; }
  // A turn by hand that may still fall back.
  bool undecided() const { return undecided_; }
  // Face changes finished and turns thrown away since start, for the state
  // snapshot: a soak counts real turns, not the swipes it scripted.
  int turnsReached() const { return reached_; }
  int turnsCancelled() const { return cancelled_; }
  // Whether `object` lies on the face that `turn` is about.
  static bool onFace(const SceneObject& object, const FaceTurn& turn);

  // Published by the box controller only.
  void publishStarted(const FaceTurn& turn);
  void publishCommitted();
  void publishReached(SceneObject* leftFace);
  void publishCancelled();

 private:
  FaceTurn last_;
  bool changing_ = false;
  bool undecided_ = false;
  bool committed_ = false;
  int reached_ = 0;
  int cancelled_ = 0;
};

}  // namespace qt
