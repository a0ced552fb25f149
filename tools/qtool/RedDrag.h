#pragma once
// The pointer positions that draw a path with a finger, for the tests, the
// tools and the benchmarks: the centre of each triangle, reached through the
// middle of the shared edge so the pointer never crosses a third triangle.
// In the board's own units; redFaceDragPoints gives them where a face draws
// the board.
#include <algorithm>
#include <vector>

#include "puzzles/red/rules/RedBoard.h"

namespace qt {

inline std::vector<Vector2> redDragPoints(const RedBoard& board, const std::vector<int>& path) {
  std::vector<Vector2> points;
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] < 0 || path[i] >= board.size()) return points;
    const RedCell& cell = board.cells()[static_cast<size_t>(path[i])];
    if (i > 0) {
      const RedCell& prev = board.cells()[static_cast<size_t>(path[i - 1])];
      for (int e : cell.edge)
        if (std::find(prev.edge.begin(), prev.edge.end(), e) != prev.edge.end()) {
          const RedEdge& edge = board.edges()[static_cast<size_t>(e)];
          const Vector2 mid = (edge.startPoint + edge.endPoint) * 0.5f;
          points.push_back(mid + (prev.center() - mid) * 0.15f);
          points.push_back(mid + (cell.center() - mid) * 0.15f);
        }
    }
    points.push_back(cell.center());
  }
  return points;
}

// The same points on a face (PuzzleRedFace), which draws its board scaled
// and moved: where a finger goes on the face to draw `path`.
template <typename RedFace>
std::vector<Vector2> redFaceDragPoints(const RedFace& face, const std::vector<int>& path) {
  std::vector<Vector2> points = redDragPoints(face.getBoard(), path);
  for (Vector2& p : points) p = face.toFace(p);
  return points;
}

}  // namespace qt
