#pragma once
// The face after the last world of a universe: a word of farewell and, in the
// first universe, a large black-puzzle moon.
#include "platform/Component.h"

namespace qt {

class WorldEndFace : public Component {
 protected:
  void onFirstFrame() override;
};

void registerEndTemplates();

}  // namespace qt
