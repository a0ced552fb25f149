#pragma once

namespace qt {

// The side of the box whose face turns into view.
enum class Direction { left = 0, right = 1, up = 2, down = 3 };

const char* directionName(Direction d);

}  // namespace qt
