#pragma once
// The rules of the red puzzle, free of the engine: the triangles, which of
// them are neighbours, the distinct edges, and the path the player draws with
// its running number, release decision and score. The face, the solver and
// the tests all ask this one place.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "puzzles/red/rules/RedLevel.h"
#include "puzzles/red/rules/RedMath.h"
#include "puzzles/rules/PuzzleMove.h"

namespace qt {

struct RedCell {
  RedTriangleType type = RedTriangleType::Start;
  RedVertices p;                // face units, ordered
  std::array<int, 3> vertex{};  // vertex ids of P1, P2, P3
  std::array<int, 3> edge{};    // edge ids of P1-P2, P2-P3, P3-P1
  Vector2 center() const { return RedMath::center(p); }
};

// One distinct edge of the board; neighbours share it.
struct RedEdge {
  Vector2 startPoint, endPoint;
  int a = 0, b = 0;        // vertex ids
  std::vector<int> cells;  // triangles that have it, in file order
};

enum class RedPathChange { None, Started, Extended, Shortened };

struct RedRelease {
  bool solved = false;  // the path stays and the board is finished
  int number = 1;       // the path's number at release
  int score = 0;        // path triangles - 2
  // A drag was under way and this ended it. Last, so that a brace list of the
  // three above still means them.
  bool released = false;
};

class RedBoard {
 public:
  RedBoard() = default;
  // Vertices are found through a hash of their position, so building is
  // linear in the number of triangles. Neighbours are decided by the pairwise
  // vertex count; the shared edge lines by merged vertices.
  static RedBoard fromSetups(const std::vector<TriangleSetup>& setups);

  const std::vector<RedCell>& cells() const { return cells_; }
  const std::vector<RedEdge>& edges() const { return edges_; }
  int size() const { return static_cast<int>(cells_.size()); }
  RedTriangleType type(int t) const { return cells_[static_cast<size_t>(t)].type; }
  // The triangles that share an edge with t, ascending; worked out on first
  // use, so a board of many copies of one triangle costs nothing until asked.
  const std::vector<int>& neighbours(int t) const;
  bool areNeighbours(int a, int b) const;
  // The first triangle in file order that contains the point, or -1.
  int triangleAt(const Vector2& p) const;
  // Which of the triangle's three edges no other triangle has both corners of.
  std::array<bool, 3> freeEdges(int t) const;
  // Where an end triangle's gate stands: its longest free edge.
  std::pair<Vector2, Vector2> gateEdge(int t) const;

  // ---- the path
  // Begins a path on a start triangle; anything else is refused.
  RedPathChange pathDragStart(int t);
  // The pointer is over triangle t while the press is held: back onto the
  // second-to-last triangle shortens, a free neighbour of the last extends.
  RedPathChange pathDragOver(int t);
  // The press ends: on an end triangle with 1 the puzzle is solved (once);
  // anything else abandons the path.
  RedRelease pathDragEnd();
  // The move as data: pressed on its first triangle, over the others, let go.
  // Refused (nothing changes, `released` false) unless every step draws: a
  // start triangle first, then each triangle extends the path.
  RedRelease apply(const PathMove& move);

  bool isDragging() const { return dragging_; }
  bool isSolved() const { return solved_; }
  bool isPuzzleWinnable() const { return winnable_; }
  const std::vector<int>& path() const { return path_; }
  bool onPath(int t) const { return t >= 0 && t < size() && onPath_[static_cast<size_t>(t)]; }
  // The number the end triangles show: 1 without a path.
  int number() const { return numbers_.empty() ? 1 : numbers_.back(); }
  // Path triangles - 2 at the last release.
  int currentPuzzleScore() const { return score_; }
  // Every edge of a path triangle, in edge order.
  std::vector<int> pathEdges() const;

  // The number a path arrives with, from 1.
  int calculateTooriNumber(const std::vector<int>& path) const;
  // Plays a whole drag through the rules on a copy: press on path[0], over
  // every following triangle, release. What the release decided.
  RedRelease replay(const std::vector<int>& path) const;

 private:
  std::vector<RedCell> cells_;
  std::vector<RedEdge> edges_;
  std::unordered_multimap<uint64_t, int> corners_;  // corner bucket -> triangle
  mutable std::vector<std::vector<int>> neighbours_;
  mutable std::vector<char> neighboursKnown_;
  std::vector<int> path_;
  std::vector<int> numbers_;  // the number after each path triangle
  std::vector<char> onPath_;
  bool dragging_ = false;
  bool solved_ = false;
  bool winnable_ = true;
  int score_ = 0;

  void clearPath();
  // Calls visit(u) for every other triangle with a corner near one of t's
  // (some more than once) until it answers false.
  template <typename Visit>
  void forEachNearby(int t, Visit visit) const;
};

}  // namespace qt
