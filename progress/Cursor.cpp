/*
 * Keeps the current place as three indices, taken unchecked from a save and put right only when
 * asked for: one outside the slots becomes 0, with an error logged. The getters therefore change
 * state.
 */
#include "progress/Cursor.h"

#include <cstdio>

#include "platform/Log.h"

namespace qt {

void Cursor::moveTo(const SaveCache& c) {
  universe_ = c.universe;
  world_ = c.world;
  element_ = c.element;
}

int Cursor::universe(const std::vector<SaveUniverse>& slots) {
  if (universe_ < 0 || universe_ >= static_cast<int>(slots.size())) {
    universe_ = 0;
    Log::error("currentUniverse was out of bounds");
  }
  return universe_;
}

int Cursor::world(const std::vector<SaveUniverse>& slots) {
  const int u = universe(slots);
  const int count = static_cast<int>(slots[static_cast<size_t>(u)].saveWorlds.size());
  if (world_ < 0 || world_ >= count) {
    world_ = 0;
    Log::error("currentWorld was out of bounds");
  }
  return world_;
}

// Settles universe and world first, since they decide which list bounds the element; each of those
// lists must hold at least one entry.
int Cursor::element(const std::vector<SaveUniverse>& slots) {
  const int u = universe(slots);
  const int w = world(slots);
  const int count =
      static_cast<int>(slots[static_cast<size_t>(u)].saveWorlds[static_cast<size_t>(w)].saveElements.size());
  if (element_ < 0 || element_ >= count) {
    element_ = 0;
    Log::error("currentLevel was out of bounds");
  }
  return element_;
}

void Cursor::decrementWorld() {
  if (world_ > 0) --world_;
}

bool Cursor::incrementWorld(int worldCount) {
  if (world_ >= worldCount) return false;
  ++world_;
  return true;
}

bool Cursor::decrementElement() {
  if (element_ <= 0) {
    element_ = 0;
    return false;
  }
  --element_;
  return true;
}

// Universe 1, world 4, element 12 give "01_04_12".
std::string Cursor::locationName() const {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02d_%02d_%02d", universe_, world_, element_);
  return buffer;
}

}  // namespace qt
