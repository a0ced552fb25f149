#pragma once
// The overview's face: it places the map of universes.
#include "box/Face.h"

namespace qt {

class OverviewFace : public Face {
 public:
  void init() override;
  // What its content shows.
  void writeState(Json& face) const override;
};

}  // namespace qt
