#pragma once
// What a finger did on a board, in the board's own terms: moons, trees and
// triangles by index, never a screen point. A move taken at one face size
// plays the same on a board built at another, so a face can be rebuilt by
// applying its moves again.
#include <variant>
#include <vector>

namespace qt {

// Black: a line let go on moon `to` after a drag from moon `from` (the ocean
// by its index, the last moon).
struct LineMove {
  int from = 0;
  int to = 0;
  bool operator==(const LineMove&) const = default;
};

// Green: a space let go where these trees cover it (the kami-holding trees
// in tree order, as the board judged the release).
struct DropMove {
  std::vector<int> trees;
  bool operator==(const DropMove&) const = default;
};

// Red: a path pressed on its first triangle, drawn over the others in order
// and let go.
struct PathMove {
  std::vector<int> triangles;
  bool operator==(const PathMove&) const = default;
};

using PuzzleMove = std::variant<LineMove, DropMove, PathMove>;

}  // namespace qt
