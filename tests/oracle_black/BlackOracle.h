#pragma once
// A second, separately written model of the black puzzle's rules, used only to
// judge the game's own rules and solver. Moves are (start moon, target moon):
// where exactly the finger lets go only matters for which moon it picks.
//
// Choices made where the rules leave room:
// - A moon's body radius is (drops / 30 + 0.2) of the authored drops (dancer
//   drops do not grow it); the ocean's is 0 and it sits at (0, -(16/2 - 1)).
// - A line, dragged and permanent, runs from its start moon's rim, (radius -
//   0.05) out of the centre towards the target's own rim point facing the
//   start (same inset), to the target's centre; the ocean's rim is its centre. That is
//   where the drag leaves it after a frame held over a valid target, and the
//   release is judged with that same segment.
// - A target can be picked when some release point strictly within the snap
//   radius of it lies outside the open ocean strip (y < -4.5, |x| < 1.75) and
//   has it as the nearest moon (a tie goes to the earlier moon; the start moon
//   and the ocean take part). The ocean is picked by any point in the strip.
//   A cell that meets the outside of the strip in a single tie point picks
//   nothing there.
// - Crossing: two segments cross when they meet, end points included, unless
//   they are parallel (collinear overlap is no crossing). A permanent line is
//   shortened by 0.25 at its target end first, and lines ending at the new
//   line's start moon are skipped.
// - Another moon (not the start, the target or the ocean) blocks a line when
//   its centre is strictly closer than 0.25 to the segment.
// - Counts move when a line is made; dancer drops travel with their moon's
//   drops and the dancer dies. After the line: the ocean opens when at most one
//   moon (the ocean aside) still holds drops; a line into the ocean that leaves
//   no drops wins; otherwise every live dancer moves its drops across. The
//   ocean test sees the counts before the dancers move.
// - The final score is the number of moons (the ocean aside) that no line
//   entered; perfected is solved with a score at most the ideal.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace oracle_black {

struct Moon {
  double x = 0;
  double y = 0;
  int drops = 1;
};

struct Dancer {
  int a = 0;  // moon holding its drops first
  int b = 0;
  int drops = 1;
};

struct Level {
  std::vector<Moon> moons;  // authored, without the ocean
  std::vector<Dancer> dancers;
  int ideal = 0;
};

struct Board {
  double boxWidth = 9;
  double boxHeight = 16;
  double snapRadius = 1.3;
};

// Moons as placed on the face (narrowed in x when the widest does not fit),
// plus the ocean as the last entry.
struct Placed {
  double x = 0;
  double y = 0;
  double radius = 0;
};
std::vector<Placed> place(const Level& level, const Board& board);

struct Line {
  int from = 0;
  int to = 0;
  double sx = 0, sy = 0, ex = 0, ey = 0;
};

struct DancerState {
  int a = 0, b = 0, drops = 0;
  bool atA = true;
  bool alive = true;
};

struct State {
  Board board;
  std::vector<Placed> moons;  // ocean last
  std::vector<int> count;     // drops held or on their way
  std::vector<bool> in, out;  // out of the ocean: closed as a target
  std::vector<Line> lines;
  std::vector<DancerState> dancers;
  int linesDrawn = 0;
  bool won = false;
  int finalScore = 0;  // valid once won
  int ocean() const { return static_cast<int>(moons.size()) - 1; }
};

State start(const Level& level, const Board& board);

enum class Verdict { Made, NotPressable, SameMoon, NoRelease, Crosses, PassesMoon, TargetClosed, TooFewDrops, Won };

// The moon a release at (x, y) picks from `from`, or nullopt (nothing near, or
// the start moon itself).
std::optional<int> pickAt(const State& s, const Board& board, int from, double x, double y);
// Whether some release point picks `to` when dragging from `from`.
bool reachable(const State& s, const Board& board, int from, int to);

Verdict judge(const State& s, int from, int to);
// Plays the line; a refused one changes nothing.
Verdict play(State& s, int from, int to);

bool solved(const State& s);
bool perfected(const State& s, int ideal);

struct SolveResult {
  std::optional<int> minimum;
  std::vector<std::pair<int, int>> moves;
};
// Lowest final score over every sequence of lines, exhaustive. Small levels.
SolveResult solve(const Level& level, const Board& board);

bool segmentsCross(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy);

// Shipped files. Throws std::runtime_error on bad input.
Level readLevel(const std::string& path);
struct Solution {
  int score = 0;
  std::vector<std::pair<int, int>> moves;
};
Solution readSolution(const std::string& path);

}  // namespace oracle_black
