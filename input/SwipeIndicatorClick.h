#pragma once
#include "core/Direction.h"
#include "input/MonoMouseBehaviour.h"

namespace qt {

class Swipe;

// Tapping an open indicator has the effect of its swipe, with an automatic turn.
class SwipeIndicatorClick : public NonLoadingMonoMouseBehaviour {
 public:
  Direction direction = Direction::left;
  Swipe* swipe = nullptr;
  void init(Direction d, Swipe* s) {
    direction = d;
    swipe = s;
  }
  void OnMonoMouseUp() override;
};

}  // namespace qt
