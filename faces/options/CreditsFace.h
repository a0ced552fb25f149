#pragma once
// The options face: it places the options content and sounds its arrival.
#include "box/Face.h"

namespace qt {

class CreditsFace : public Face {
 public:
  void init() override;
  // What its content shows.
  void writeState(Json& face) const override;
};

}  // namespace qt
