#pragma once
// The cells of the arrangement of a board's circles: every region of the face
// with its own set of covering trees, each with a point well inside it. Found
// from the geometry (the crossings of every pair of circles and the rims of
// circles that cross none), not by sampling a grid.
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "puzzles/green/rules/GreenBoard.h"

namespace qt {

struct GreenCell {
  uint32_t trees = 0;   // bit i: tree i covers the cell (kami or not)
  Vector2 point;        // strictly inside the cell, as far from every rim as the search found
  float clearance = 0;  // distance from `point` to the nearest rim
};

class GreenArrangement {
 public:
  // Cells covered by at least `minTrees` trees, ordered by their tree sets.
  static std::vector<GreenCell> cells(const std::vector<GreenTreeState>& trees, int minTrees = 2);
  // The trees that cover a space dragged at `point`, kami or not, by the board's own test.
  static uint32_t coverMask(const std::vector<GreenTreeState>& trees, const Vector2& point);
  // Distance from `point` to the nearest rim a dragged space sees.
  static float clearance(const std::vector<GreenTreeState>& trees, const Vector2& point);
};

}  // namespace qt
