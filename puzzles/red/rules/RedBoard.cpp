/*
 * Turns level data into a board and runs the path drawn on it. fromSetups merges corners into
 * vertex ids, numbers the distinct edges and files the triangles by corner bucket; the neighbour
 * and free-edge queries search that table instead of the whole board. A drag goes through
 * pathDragStart, pathDragOver and pathDragEnd, and apply and replay feed whole lists of triangles
 * through the same three. path_, numbers_ and onPath_ describe one path and have to change
 * together.
 */
#include "puzzles/red/rules/RedBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace qt {

namespace {

// Buckets one tolerance wide: equal vertices lie in the same or a
// neighbouring bucket.
constexpr double kBucket = 1e-5;

struct VertexIndex {
  std::unordered_multimap<uint64_t, int> buckets;
  std::vector<Vector2> points;

  // Different buckets may share a key. idOf compares the points themselves, so a clash costs time
  // but merges nothing.
  static uint64_t key(int64_t bx, int64_t by) {
    return (static_cast<uint64_t>(bx) * 0x9E3779B97F4A7C15ull) ^ static_cast<uint64_t>(by);
  }
  int idOf(const Vector2& p) {
    // floor keeps the buckets around zero equally wide: -0.3 goes to -1, where a plain cast gives
    // 0. Close values can straddle a border, as 0.0000199 and 0.0000201 land in 1 and 2, hence the
    // search one bucket each way.
    const int64_t bx = static_cast<int64_t>(std::floor(p.x / kBucket));
    const int64_t by = static_cast<int64_t>(std::floor(p.y / kBucket));
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy) {
        const auto range = buckets.equal_range(key(bx + dx, by + dy));
        for (auto it = range.first; it != range.second; ++it)
          if (RedMath::sameVertex(points[static_cast<size_t>(it->second)], p)) return it->second;
      }
    const int id = static_cast<int>(points.size());
    points.push_back(p);
    buckets.emplace(key(bx, by), id);
    return id;
  }
};

uint64_t edgeKey(int a, int b) {
  // Sorted so that both directions of an edge agree: (5, 2) and (2, 5) both put 2 in the upper
  // half and 5 in the lower.
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

uint64_t cornerBucket(const Vector2& p, int64_t dx = 0, int64_t dy = 0) {
  return VertexIndex::key(static_cast<int64_t>(std::floor(p.x / kBucket)) + dx,
                          static_cast<int64_t>(std::floor(p.y / kBucket)) + dy);
}

}  // namespace

RedBoard RedBoard::fromSetups(const std::vector<TriangleSetup>& setups) {
  RedBoard board;
  VertexIndex vertices;
  std::unordered_map<uint64_t, int> edgeIds;
  board.cells_.reserve(setups.size());
  for (const TriangleSetup& s : setups) {
    RedCell cell;
    cell.type = redTypeFromLetter(s.type);
    cell.p = RedMath::orderVertices(RedMath::designToFace(s.p1x, s.p1y), RedMath::designToFace(s.p2x, s.p2y),
                                    RedMath::designToFace(s.p3x, s.p3y));
    for (size_t i = 0; i < 3; ++i) cell.vertex[i] = vertices.idOf(cell.p[i]);
    const int index = static_cast<int>(board.cells_.size());
    for (size_t i = 0; i < 3; ++i) {
      const int a = cell.vertex[i], b = cell.vertex[(i + 1) % 3];
      // The id offered is the index the next new edge will take, so a new edge must be appended
      // before the next lookup. A triangle that finds its edge present just adds itself to that
      // edge's cells.
      const auto [it, added] = edgeIds.try_emplace(edgeKey(a, b), static_cast<int>(board.edges_.size()));
      if (added) board.edges_.push_back({cell.p[i], cell.p[(i + 1) % 3], a, b, {}});
      board.edges_[static_cast<size_t>(it->second)].cells.push_back(index);
      cell.edge[i] = it->second;
    }
    board.cells_.push_back(cell);
  }
  for (size_t c = 0; c < board.cells_.size(); ++c)
    for (const Vector2& p : board.cells_[c].p) board.corners_.emplace(cornerBucket(p), static_cast<int>(c));
  board.neighbours_.assign(board.cells_.size(), {});
  board.neighboursKnown_.assign(board.cells_.size(), 0);
  board.onPath_.assign(board.cells_.size(), 0);
  return board;
}

template <typename Visit>
void RedBoard::forEachNearby(int t, Visit visit) const {
  for (const Vector2& p : cells_[static_cast<size_t>(t)].p)
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy) {
        // A triangle sharing two corners with t turns up at least twice, and a key clash can bring
        // in a distant one, so visitors must test what they get and bear repeats.
        const auto range = corners_.equal_range(cornerBucket(p, dx, dy));
        for (auto it = range.first; it != range.second; ++it)
          if (it->second != t && !visit(it->second)) return;
      }
}

// Neighbours by the vertex-pair count itself, not through the merged vertex
// ids: equality within the tolerance is not transitive, so two vertices can
// both be equal to a third that took the id first and still differ from each
// other; and a triangle with a repeated corner meets a single vertex twice.
bool RedBoard::areNeighbours(int a, int b) const {
  if (a < 0 || b < 0 || a >= size() || b >= size() || a == b) return false;
  return RedMath::verticesShared(cells_[static_cast<size_t>(a)].p, cells_[static_cast<size_t>(b)].p);
}

const std::vector<int>& RedBoard::neighbours(int t) const {
  const size_t i = static_cast<size_t>(t);
  // The cache is filled although the method is const, so threads sharing one board need a lock
  // around this. t is not range-checked.
  if (!neighboursKnown_[i]) {
    std::vector<int> found;
    forEachNearby(t, [&](int u) {
      if (areNeighbours(t, u)) found.push_back(u);
      return true;
    });
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    neighbours_[i] = std::move(found);
    neighboursKnown_[i] = 1;
  }
  return neighbours_[i];
}

int RedBoard::triangleAt(const Vector2& p) const {
  for (int i = 0; i < size(); ++i)
    if (RedMath::contains(cells_[static_cast<size_t>(i)].p, p)) return i;
  return -1;
}

std::array<bool, 3> RedBoard::freeEdges(int t) const {
  // Asked of the other triangles' corners, not of the shared edge lines: a
  // triangle with a repeated corner lists one line twice without another
  // triangle having it. Only a triangle with a corner near t's can hold both
  // ends of an edge; the search stops once no edge is left free.
  const RedVertices& p = cells_[static_cast<size_t>(t)].p;
  std::array<bool, 3> free{true, true, true};
  forEachNearby(t, [&](int u) {
    const RedVertices& other = cells_[static_cast<size_t>(u)].p;
    for (size_t i = 0; i < 3; ++i)
      if (RedMath::HasPointFromOtherTriangle(p[i], other) && RedMath::HasPointFromOtherTriangle(p[(i + 1) % 3], other))
        free[i] = false;
    return free[0] || free[1] || free[2];
  });
  return free;
}

std::pair<Vector2, Vector2> RedBoard::gateEdge(int t) const {
  return RedMath::longestFreeEdge(cells_[static_cast<size_t>(t)].p, freeEdges(t));
}

void RedBoard::clearPath() {
  // The flags are reset by walking the path, so this has to come before path_ is emptied.
  for (int t : path_) onPath_[static_cast<size_t>(t)] = 0;
  path_.clear();
  numbers_.clear();
  dragging_ = false;
}

RedPathChange RedBoard::pathDragStart(int t) {
  // Refusing before clearPath means a press elsewhere leaves the present path as it is.
  if (solved_ || t < 0 || t >= size() || type(t) != RedTriangleType::Start) return RedPathChange::None;
  clearPath();
  dragging_ = true;
  path_.push_back(t);
  numbers_.push_back(redApplyType(type(t), 1));
  onPath_[static_cast<size_t>(t)] = 1;
  return RedPathChange::Started;
}

RedPathChange RedBoard::pathDragOver(int t) {
  if (!dragging_ || t < 0 || t >= size()) return RedPathChange::None;
  // Must precede the onPath test, which would refuse a triangle already on the path. With path 4,
  // 7, 9, moving over 7 drops 9 and its number, so the number after 7 is current again; moving
  // over 4 does nothing.
  if (path_.size() > 1 && t == path_[path_.size() - 2]) {
    onPath_[static_cast<size_t>(path_.back())] = 0;
    path_.pop_back();
    numbers_.pop_back();
    return RedPathChange::Shortened;
  }
  if (onPath(t) || !areNeighbours(path_.back(), t)) return RedPathChange::None;
  path_.push_back(t);
  numbers_.push_back(redApplyType(type(t), numbers_.back()));
  onPath_[static_cast<size_t>(t)] = 1;
  return RedPathChange::Extended;
}

RedRelease RedBoard::pathDragEnd() {
  RedRelease r;
  if (!dragging_) return r;
  r.released = true;
  // Read before clearPath resets it to 1. A path of five triangles scores 3 and a lone start
  // triangle -1; score_ takes the value even when the release does not solve.
  r.number = number();
  r.score = static_cast<int>(path_.size()) - 2;
  score_ = r.score;
  if (type(path_.back()) == RedTriangleType::End && r.number == 1 && winnable_) {
    r.solved = true;
    solved_ = true;
    winnable_ = false;
    dragging_ = false;
    return r;
  }
  clearPath();
  return r;
}

std::vector<int> RedBoard::pathEdges() const {
  std::vector<char> used(edges_.size(), 0);
  // Marking first and collecting afterwards lists a shared edge once and yields ascending ids.
  for (int t : path_)
    for (int e : cells_[static_cast<size_t>(t)].edge) used[static_cast<size_t>(e)] = 1;
  std::vector<int> out;
  for (size_t e = 0; e < used.size(); ++e)
    if (used[e]) out.push_back(static_cast<int>(e));
  return out;
}

int RedBoard::calculateTooriNumber(const std::vector<int>& path) const {
  int n = 1;
  // Ids off the board are skipped, and nothing checks that the triangles touch, unlike in replay.
  for (int t : path)
    if (t >= 0 && t < size()) n = redApplyType(type(t), n);
  return n;
}

RedRelease RedBoard::apply(const PathMove& move) {
  // Refused during a drag, because pathDragStart would discard the path being drawn.
  if (dragging_ || move.triangles.empty()) return {};
  bool drawn = pathDragStart(move.triangles.front()) == RedPathChange::Started;
  // Stepping back counts as a failure too: 4, 7, 4 gives Shortened at its third entry and ends the
  // move.
  for (size_t i = 1; drawn && i < move.triangles.size(); ++i)
    drawn = pathDragOver(move.triangles[i]) == RedPathChange::Extended;
  if (!drawn) {
    // Between drags an unsolved board holds no path, so this is where it was.
    clearPath();
    dragging_ = false;
    return {};
  }
  return pathDragEnd();
}

RedRelease RedBoard::replay(const std::vector<int>& path) const {
  RedBoard copy = *this;
  copy.clearPath();
  if (path.empty() || copy.pathDragStart(path[0]) != RedPathChange::Started) return {};
  // A refused step reports the number reached so far and a score of -1. A lone start triangle
  // scores -1 as well, but there released is true.
  for (size_t i = 1; i < path.size(); ++i)
    if (copy.pathDragOver(path[i]) != RedPathChange::Extended) return {false, copy.number(), -1};
  return copy.pathDragEnd();
}

}  // namespace qt
