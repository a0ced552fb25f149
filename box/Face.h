#pragma once
// Every screen is one face of the box: a fresh object with one face component
// that builds the face's content in init().
#include "platform/Component.h"
#include "platform/Json.h"

namespace qt {

class IFace {
 public:
  virtual ~IFace() = default;
  virtual void init() = 0;
};

class Face : public Component, public IFace {
 public:
  void init() override {}
  // What a player sees on this face, for the --state snapshot: positions in
  // face units. Keys once written stay stable; a face without anything of its
  // own writes nothing.
  virtual void writeState(Json& face) const { (void)face; }
  // A tap on the empty background of this face while it is in front.
  virtual void onBackgroundTap() {}

  // A rebuild for another screen shape (BoxController::refitFrontFace): the
  // face says whether it may go now and hands over what the new face must
  // carry (just before the new face's init, which it may prepare for); the
  // new face takes that back after its init. A face that only shows content
  // keeps the defaults: nothing to carry.
  enum class Rebuild { Now, Later, Never };
  virtual Rebuild rebuild() const { return Rebuild::Now; }
  virtual Json carryOver() { return nullptr; }
  virtual void takeOver(const Json& carried) { (void)carried; }
};

// The start face's content is the special content placed by the box controller.
class StartFace : public Face {};
// An empty face that shows only the box side.
class BetweenFace : public Face {};

}  // namespace qt
