#pragma once
// Exhaustive search over the black rules: which sequence of lines ends in
// victory with the fewest start moons. Every move is played through
// BlackBoard, so the solver only finds what a player can draw.
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "puzzles/black/rules/BlackBoard.h"
#include "puzzles/black/rules/BlackLevel.h"

namespace qt {

struct BlackSolverOptions {
  // Gives up (complete = false) after expanding this many states.
  uint64_t nodeLimit = 20000000;
};

struct BlackSolveResult {
  bool solvable = false;
  bool complete = true;  // the search ran to the end, so minimumScore is proven
  int minimumScore = 0;
  std::vector<BlackSolutionStep> solution;  // a perfect solution, in drawing order
  uint64_t nodes = 0;                       // states expanded
};

// What a check of one level found: ok, or the first problem in words.
struct BlackLevelCheck {
  bool ok = false;
  std::string problem;
  uint64_t nodes = 0;  // states expanded over all widths
};

struct BlackSolutionCount {
  uint64_t perfect = 0;  // line sequences that win within the ideal score
  uint64_t all = 0;      // line sequences that win at all
  uint64_t states = 0;
  bool complete = true;
};

// The parts of the line test that never change during a play (snapping, moons
// passed, which lines would cross which), worked out once per board with the
// board's own tests, so that the search can reject most moves with a few bit
// operations. A move it accepts is still played through BlackBoard.
class BlackMoveTable {
 public:
  static constexpr int MAX_MOONS = 32;  // the ocean included
  using LineSet = std::bitset<MAX_MOONS * MAX_MOONS>;

  explicit BlackMoveTable(const BlackBoard& board);

  bool fits() const { return fits_; }
  int pair(int from, int to) const { return from * MAX_MOONS + to; }
  static LineSet lineSet(const BlackBoard& board);
  // Geometry only: snaps to `to`, passes no other moon, crosses none of `lines`.
  bool geometryAllows(int from, int to, const LineSet& lines) const;
  // Everything lineIsValid checks, for boards played from the one this table was made for.
  bool allows(const BlackBoard& board, int from, int to, const LineSet& lines) const;

 private:
  bool fits_ = false;
  int moonCount_ = 0;
  std::vector<bool> staticOk_;    // per pair: snaps to its end, passes no other moon
  std::vector<LineSet> crosses_;  // per pair: the permanent lines it would cross
};

class BlackSolver {
 public:
  static BlackSolveResult solve(const BlackBoard& board, const BlackSolverOptions& options = {});
  static BlackSolveResult solve(const BlackLevel& level, const BlackBoardSettings& settings = {},
                                const BlackSolverOptions& options = {});

  // Counts winning sequences, a rough measure of how forgiving a level is.
  static BlackSolutionCount countSolutions(const BlackBoard& board, int idealScore,
                                           const BlackSolverOptions& options = {});

  // Replays steps through the rules; true when every step is accepted and the
  // last one wins. The final board goes to `end` when given.
  static bool replay(const BlackBoard& board, const std::vector<BlackSolutionStep>& steps, BlackBoard* end = nullptr);

  // The share (0..1) of `plays` random plays that perfect the board: each
  // draws lines picked at random among those the rules accept until the board
  // is won (perfected within `idealScore` start moons) or no line is left.
  // Deterministic for a seed.
  static double randomPerfectShare(const BlackBoard& board, int idealScore, int plays, uint64_t seed);

  // The face widths a level must work on: the narrowest and widest face and
  // the steps between (levels are squeezed in x below 9).
  static std::vector<float> faceWidths();
  // A level ships only if, at every face width, a complete search proves its
  // idealPuzzleScore to be the minimum. A search cut off by its node limit
  // proves nothing and fails.
  static BlackLevelCheck checkLevel(const BlackLevel& level, const BlackSolverOptions& options = {});

  // The part of a board that decides its future: every moon's outgoing line
  // and drop count, the dancers and the ocean.
  static std::string stateKey(const BlackBoard& board);
};

}  // namespace qt
