/*
 * Gives each direction a lower-case name, and "unknown" for a value outside the enum.
 */
#include "core/Direction.h"

namespace qt {

const char* directionName(Direction d) {
  switch (d) {
    case Direction::left:
      return "left";
    case Direction::right:
      return "right";
    case Direction::up:
      return "up";
    case Direction::down:
      return "down";
  }
  return "unknown";
}

}  // namespace qt
