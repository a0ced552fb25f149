#pragma once

namespace qt {

// Carries (universe, world, element) locations among other things.
struct Int3 {
  int x = 0, y = 0, z = 0;
  constexpr Int3() = default;
  constexpr Int3(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
  static constexpr Int3 zero() { return {0, 0, 0}; }
  static constexpr Int3 one() { return {1, 1, 1}; }
  constexpr bool operator==(const Int3&) const = default;
};

}  // namespace qt
