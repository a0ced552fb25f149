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
};

// The start face's content is the special content placed by the box controller.
class StartFace : public Face {};
// An empty face that shows only the box side.
class BetweenFace : public Face {};

}  // namespace qt
