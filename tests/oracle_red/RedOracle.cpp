/*
 * Reads a red level into face-space triangles, decides which ones touch, folds a path into its
 * number, and plays or solves the board by brute force. parseLevel feeds a Board, whose triangle
 * indices are the identity that Play, isWinningPath and solve share. Play takes a press, then
 * hovers, then a release, and leans on Board for adjacency and for the number. The solver and
 * isWinningPath work from the board alone, without pointer state. randomLevelJson produces text in
 * the format parseLevel reads, so generated levels take the same route as stored ones.
 */
#include "RedOracle.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <random>

namespace qt::oracle::red {

Kind kindFromLetter(const std::string& letter) {
  if (letter == "e") return Kind::End;
  if (letter == "p") return Kind::Plus;
  if (letter == "m") return Kind::Minus;
  if (letter == "q") return Kind::Swap;
  if (letter == "z") return Kind::Zero;
  return Kind::Start;
}

// A start or zero discards the incoming number, so effects depend on order and cannot be undone:
// plus then zero gives 0, zero then plus gives 1.
int applyKind(Kind kind, int number) {
  switch (kind) {
    case Kind::Start:
      return 1;
    case Kind::End:
      return number;
    case Kind::Plus:
      return number + 1;
    case Kind::Minus:
      return number - 1;
    case Kind::Swap:
      return -number;
    case Kind::Zero:
      return 0;
  }
  return number;
}

// The map from 0..400 onto -5..5, written out the long way round so that its
// rounding is the face's.
float mapDesign(float v) { return 10.0f * v / 400.0f - 5.0f; }

// Design (80, 40) maps to (-3, -4); negating y and lowering it by 2 gives face (-3, 2).
Point toFace(float px, float py) { return {mapDesign(px), -mapDesign(py) - 2.0f}; }

// The bound is on the squared distance, so vertices match when closer than 1e-5 face units, which
// is 4e-4 design units at 40 design units per face unit.
bool samePoint(Point a, Point b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return dx * dx + dy * dy < 1e-10;
}

namespace {

// In the single precision of the face's vectors: points on an edge are a
// matter of rounding, and the rounding should be the face's.
float sign(Point p1, Point p2, Point p3) { return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y); }

// A missing or non-numeric coordinate becomes design 0, so an entry with none of its keys
// collapses to the single face point (-5, 3).
float numberField(const nlohmann::json& entry, const char* key) {
  const auto it = entry.find(key);
  return it != entry.end() && it->is_number() ? it->get<float>() : 0.0f;
}

}  // namespace

std::array<Point, 3> ordered(const std::array<Point, 3>& c) {
  if (c[0].y > c[1].y && c[0].y > c[2].y) return c;
  if (c[1].y > c[2].y) return {c[1], c[2], c[0]};
  return {c[2], c[0], c[1]};
}

bool pointInTriangle(Point p, const Triangle& t) {
  const std::array<Point, 3> c = ordered(t.corners);
  const bool b1 = sign(p, c[0], c[1]) < 0;
  const bool b2 = sign(p, c[1], c[2]) < 0;
  const bool b3 = sign(p, c[2], c[0]) < 0;
  // Agreement of all three accepts either winding. Zero groups with the positive side: signs (+,
  // +, 0) agree and hold the point, (-, -, 0) do not.
  return b1 == b2 && b2 == b3;
}

std::optional<Level> parseLevel(const std::string& text) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  Level level;
  const auto list = doc.find("triangles");
  // No "triangles" key is an empty level, not a failure; a key of the wrong type fails.
  if (list == doc.end()) return level;
  if (!list->is_array()) return std::nullopt;
  for (const auto& entry : *list) {
    // One entry that is not an object rejects the whole file rather than being skipped, which
    // would shift later indices.
    if (!entry.is_object()) return std::nullopt;
    Triangle t;
    const auto type = entry.find("type");
    t.kind = type != entry.end() && type->is_string() ? kindFromLetter(type->get<std::string>()) : Kind::Start;
    t.corners = {toFace(numberField(entry, "p1x"), numberField(entry, "p1y")),
                 toFace(numberField(entry, "p2x"), numberField(entry, "p2y")),
                 toFace(numberField(entry, "p3x"), numberField(entry, "p3y"))};
    level.triangles.push_back(t);
  }
  return level;
}

Board::Board(Level level) : level_(std::move(level)) {}

// A triangle with finite corners is its own neighbour by this count, so callers must exclude
// repeats themselves.
bool Board::neighbours(int a, int b) const {
  int equalPairs = 0;
  for (const Point& p : level_.triangles[a].corners)
    for (const Point& q : level_.triangles[b].corners)
      if (samePoint(p, q)) ++equalPairs;
  return equalPairs > 1;
}

std::optional<int> Board::hitTest(Point p) const {
  for (int t = 0; t < size(); ++t)
    if (pointInTriangle(p, level_.triangles[t])) return t;
  return std::nullopt;
}

// Refolded from the start each time because a reset has no inverse: s p p z gives 1, 2, 3, 0, and
// dropping z must bring back 3.
int Board::numberOf(const std::vector<int>& path) const {
  int number = 1;
  for (const int t : path) number = applyKind(kind(t), number);
  return number;
}

std::array<Point, 2> Board::gateEdge(int t) const {
  const std::array<Point, 3> c = ordered(level_.triangles[t].corners);
  auto isCorner = [](Point p, const Triangle& other) {
    return std::any_of(other.corners.begin(), other.corners.end(), [&](Point q) { return samePoint(p, q); });
  };
  std::array<Point, 2> kept{};
  // Starting at zero with a strict comparison keeps the earlier edge on a tie and never picks an
  // edge without length.
  float keptLength = 0;
  for (int i = 0; i < 3; ++i) {
    const Point a = c[i], b = c[(i + 1) % 3];
    bool free = true;
    for (int u = 0; u < size() && free; ++u)
      if (u != t && isCorner(a, level_.triangles[u]) && isCorner(b, level_.triangles[u])) free = false;
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (free && length > keptLength) {
      kept = {a, b};
      keptLength = length;
    }
  }
  return kept;
}

// An abandoned attempt does not count as finished, so a new press may follow it. The index must be
// one of the board's.
void Play::press(std::optional<int> t) {
  if (finished() || drawing_ || !t || board_.kind(*t) != Kind::Start) return;
  drawing_ = true;
  path_ = {*t};
}

void Play::hover(std::optional<int> t) {
  if (finished() || !drawing_ || !t) return;
  const size_t n = path_.size();
  // Stepping back must be tested before the on-path check, which would refuse it. From path 0 1 2,
  // hovering 1 leaves 0 1, but hovering 0 changes nothing.
  if (n > 1 && path_[n - 2] == *t) {
    path_.pop_back();
    shown_ = board_.numberOf(path_);
    return;
  }
  const bool onPath = std::find(path_.begin(), path_.end(), *t) != path_.end();
  if (onPath || !board_.neighbours(path_.back(), *t)) return;
  path_.push_back(*t);
  shown_ = board_.numberOf(path_);
}

Outcome Play::release() {
  if (finished() || !drawing_) return Outcome::None;
  const int number = board_.numberOf(path_);
  // Taken before the path is cleared, so an abandoned attempt reports its score too.
  lastScore_ = static_cast<int>(path_.size()) - 2;
  if (board_.kind(path_.back()) == Kind::End && number == 1) {
    outcome_ = lastScore_ <= ideal_ ? Outcome::Perfected : Outcome::Completed;
    // A win leaves the path and the drawing flag as they are; finished() is what blocks further
    // input.
    return outcome_;
  }
  path_.clear();
  drawing_ = false;
  shown_ = 1;
  outcome_ = Outcome::Abandoned;
  return outcome_;
}

bool isWinningPath(const Board& board, const std::vector<int>& path) {
  if (path.empty() || board.kind(path.front()) != Kind::Start) return false;
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] < 0 || path[i] >= board.size()) return false;
    if (std::find(path.begin(), path.begin() + static_cast<long>(i), path[i]) != path.begin() + static_cast<long>(i))
      return false;
    if (i > 0 && !board.neighbours(path[i - 1], path[i])) return false;
  }
  return board.kind(path.back()) == Kind::End && board.numberOf(path) == 1;
}

namespace {

// Depth-first over simple paths of exactly `length` triangles.
bool extendTo(const Board& board, std::vector<int>& path, std::vector<bool>& used, int number, size_t length) {
  if (path.size() == length) return board.kind(path.back()) == Kind::End && number == 1;
  for (int t = 0; t < board.size(); ++t) {
    if (used[t] || !board.neighbours(path.back(), t)) continue;
    used[t] = true;
    path.push_back(t);
    if (extendTo(board, path, used, applyKind(board.kind(t), number), length)) return true;
    path.pop_back();
    used[t] = false;
  }
  return false;
}

}  // namespace

// Lengths rise by one, so the first hit is the shortest within the range. Triangles never repeat,
// which caps the length at the board's size. The cost can grow exponentially with length.
std::optional<Solution> solve(const Board& board, int maxLength, int minLength) {
  for (int length = std::max(2, minLength); length <= std::min(maxLength, board.size()); ++length) {
    for (int s = 0; s < board.size(); ++s) {
      if (board.kind(s) != Kind::Start) continue;
      std::vector<int> path{s};
      std::vector<bool> used(board.size(), false);
      used[s] = true;
      if (extendTo(board, path, used, 1, static_cast<size_t>(length))) return Solution{path};
    }
  }
  return std::nullopt;
}

std::string randomLevelJson(uint32_t seed, int maxTriangles) {
  std::mt19937 rng(seed);
  // Needs n above zero, hence the std::max guards around computed bounds.
  auto below = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  // Lattice point (i, j) of a sheared triangular grid, in design units that
  // stay exact in face units.
  auto lattice = [](int i, int j) { return std::array<float, 2>{40.0f + 40.0f * i + 20.0f * j, 40.0f + 40.0f * j}; };
  std::vector<std::array<std::array<float, 2>, 3>> cells;
  // Enough cells for the triangles asked for, a few to spare.
  const int rows = 1 + below(std::max(1, maxTriangles / 6));
  const int cols = 2 + below(std::max(2, maxTriangles / (2 * rows)));
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      // The two cells split one lattice parallelogram and share its diagonal.
      cells.push_back({lattice(i, j), lattice(i + 1, j), lattice(i, j + 1)});
      cells.push_back({lattice(i + 1, j), lattice(i + 1, j + 1), lattice(i, j + 1)});
    }
  // Shuffling before the cut leaves a random subset with gaps, in scrambled file order.
  std::shuffle(cells.begin(), cells.end(), rng);
  // Keeps 2 to maxTriangles cells when maxTriangles is at least 2; the min stops resize from
  // adding blank cells. The extra triangle emitted later can exceed that by one.
  cells.resize(std::min<size_t>(cells.size(), 2 + below(std::max(1, maxTriangles - 1))));

  static const char* const letters[] = {"s", "s", "e", "e", "p", "p", "m", "m", "q", "z"};
  nlohmann::json list = nlohmann::json::array();
  auto emit = [&](std::array<std::array<float, 2>, 3> c, const std::optional<std::string>& letter) {
    // Three turns times an optional swap reach all six corner orders.
    const int turn = below(3);
    std::rotate(c.begin(), c.begin() + turn, c.end());
    if (below(2) == 1) std::swap(c[1], c[2]);  // the other winding
    nlohmann::json entry = {{"id", list.size()}};
    if (letter) entry["type"] = *letter;
    const char* keys[3][2] = {{"p1x", "p1y"}, {"p2x", "p2y"}, {"p3x", "p3y"}};
    for (int k = 0; k < 3; ++k) {
      entry[keys[k][0]] = c[k][0];
      entry[keys[k][1]] = c[k][1];
    }
    list.push_back(entry);
  };
  for (const auto& cell : cells) {
    auto corners = cell;
    // One draw out of 20 picks at most one oddity per cell. The shifts 3e-5 and 0.01 are 7.5e-7
    // and 2.5e-4 face units, on either side of the 1e-5 tolerance.
    const int oddity = below(20);
    if (oddity == 0) corners[0][0] += 3e-5f;  // still the same vertex
    if (oddity == 1) corners[0][0] += 0.01f;  // no longer the same vertex
    std::string letter = letters[below(10)];
    if (oddity == 2) letter = below(2) == 0 ? std::string() : std::string("P");
    // One that lies across others: the file order decides the hit test.
    if (oddity == 4) {
      const int i1 = below(cols), j1 = below(rows);
      const int i2 = below(cols + 1), j2 = below(rows + 1);
      corners = {lattice(i1, j1), lattice(i2, j2), corners[2]};
    }
    emit(corners, oddity == 3 ? std::nullopt : std::optional<std::string>(letter));
  }
  if (below(6) == 0 && !cells.empty()) {
    // One draw per statement: argument order would differ between compilers.
    const auto& c = cells[below(static_cast<int>(cells.size()))];
    const bool copy = below(2) == 0;
    const std::string letter = letters[below(10)];
    // Either an exact copy of an unaltered cell or a flat triangle whose repeated corner counts
    // twice against a single vertex.
    emit(copy ? c : std::array<std::array<float, 2>, 3>{c[0], c[0], c[1]}, letter);
  }
  nlohmann::json doc = {{"triangles", list}};
  // At least two cells survive the cut, so back() has an entry; erasing an absent key does
  // nothing.
  if (below(10) == 0) doc["triangles"].back().erase("type");
  return doc.dump();
}

}  // namespace qt::oracle::red
