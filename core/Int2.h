/*
 * Pairs two ints that start at 0, compare member by member and work in constant expressions.
 */
#pragma once

namespace qt {

struct Int2 {
  int x = 0, y = 0;
  constexpr Int2() = default;
  constexpr Int2(int x_, int y_) : x(x_), y(y_) {}
  static constexpr Int2 zero() { return {0, 0}; }
  static constexpr Int2 one() { return {1, 1}; }
  constexpr bool operator==(const Int2&) const = default;
};

}  // namespace qt
