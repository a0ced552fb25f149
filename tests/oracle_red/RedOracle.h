#pragma once
// A second, deliberately plain statement of the red rules, written apart from
// the game's own rule code so the two can be held against each other. It knows
// triangles by their index in the level file; pointer positions only matter
// for the hit test.
//
// Readings of the rules where the wording leaves room:
// - Neighbours: the nine vertex pairs of two triangles are compared and
//   counted; more than one equal pair makes them neighbours. Taken literally,
//   so a degenerate triangle with a repeated vertex can count twice against a
//   single vertex of another, and two copies of one triangle are neighbours.
// - Vertex equality: squared distance in face units strictly below 1e-10.
// - The number of a path folds every triangle's effect over 1 in path order;
//   an empty path shows 1. Starting a path does not repaint the number.
// - Hit test: first triangle in file order whose point-in-triangle test holds.
//   That test is the sign test with "< 0" on the ordered corners, in single
//   precision, so a point on an edge counts as inside for one winding and
//   outside for the other, and a triangle whose corners coincide contains
//   every point.
// - Every entry is a triangle, one without area too; the id is never read.
//   What a file with values of the wrong JSON type means is not said; such
//   files are only checked for a log line and no crash.
// - A press while a path is already being drawn cannot happen with one
//   pointer; it is ignored here.
// - A release ends the drawing whatever the pointer is over; only the path's
//   last triangle decides. After a solution the board takes no more input.
// - The score of a release is path length - 2 (so -1 for a path of one start
//   triangle that is abandoned). Perfected when the score is at most the
//   ideal score, completed otherwise.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qt::oracle::red {

enum class Kind { Start, End, Plus, Minus, Swap, Zero };

// Exact letters only; anything else, the empty text and a missing key all
// make a start triangle.
Kind kindFromLetter(const std::string& letter);
int applyKind(Kind kind, int number);

struct Point {
  float x = 0;
  float y = 0;
};

struct Triangle {
  Kind kind = Kind::Start;
  std::array<Point, 3> corners{};  // face units, in file order
};

// Design units (400 x 400, y down) to face units.
Point toFace(float px, float py);
bool samePoint(Point a, Point b);
// Turned so the highest corner comes first, unless the first already is
// strictly; the winding stays. The hit test works on this order.
std::array<Point, 3> ordered(const std::array<Point, 3>& corners);
bool pointInTriangle(Point p, const Triangle& t);

struct Level {
  std::vector<Triangle> triangles;
};

// Reads a level file. Returns nothing when the text is not a JSON object or
// its "triangles" is not an array of objects; missing keys keep defaults.
std::optional<Level> parseLevel(const std::string& text);

class Board {
 public:
  explicit Board(Level level);

  int size() const { return static_cast<int>(level_.triangles.size()); }
  Kind kind(int t) const { return level_.triangles[t].kind; }
  bool neighbours(int a, int b) const;
  std::optional<int> hitTest(Point p) const;
  int numberOf(const std::vector<int>& path) const;
  // Where an end triangle's gate stands: of the ordered edges that no other
  // triangle has both corners of, the longest, the earlier on a tie; two
  // zero points when none is free.
  std::array<Point, 2> gateEdge(int t) const;
  const Level& level() const { return level_; }

 private:
  Level level_;
};

enum class Outcome { None, Abandoned, Completed, Perfected };

// One attempt at the puzzle driven by pointer events over triangles.
class Play {
 public:
  Play(const Board& board, int ideal) : board_(board), ideal_(ideal) {}

  void press(std::optional<int> t);
  void hover(std::optional<int> t);
  Outcome release();

  const std::vector<int>& path() const { return path_; }
  bool drawing() const { return drawing_; }
  bool finished() const { return outcome_ == Outcome::Completed || outcome_ == Outcome::Perfected; }
  Outcome outcome() const { return outcome_; }
  int shownNumber() const { return shown_; }
  int lastScore() const { return lastScore_; }

 private:
  const Board& board_;
  int ideal_;
  std::vector<int> path_;
  bool drawing_ = false;
  int shown_ = 1;
  int lastScore_ = 0;
  Outcome outcome_ = Outcome::None;
};

struct Solution {
  std::vector<int> path;
  int score() const { return static_cast<int>(path.size()) - 2; }
};

// The shortest winning path over all simple paths of minLength to maxLength
// triangles, searched exhaustively by increasing length; nothing if none.
std::optional<Solution> solve(const Board& board, int maxLength, int minLength = 2);

// Whether `path` is a legal, winning path: starts on a start triangle, each
// step onto a new neighbour, ends on an end triangle with the number 1.
bool isWinningPath(const Board& board, const std::vector<int>& path);

// Small random levels for comparisons: pieces of a triangular lattice with
// random types, corner orders and the odd degenerate or copied triangle.
std::string randomLevelJson(uint32_t seed, int maxTriangles);

}  // namespace qt::oracle::red
