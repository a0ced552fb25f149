#pragma once
// Proves the best score of a red board: the fewest inner triangles of a
// simple path from a start triangle to an end triangle that arrives with 1.
// Depth-first branch and bound over the rules' own moves; the bound is the
// distance to a goal in the relaxed game that may reuse triangles, so it
// never cuts a better path.
#include <cstdint>
#include <vector>

#include "puzzles/red/rules/RedBoard.h"

namespace qt {

struct RedSolveResult {
  bool solvable = false;
  bool complete = false;  // the search ran to the end: minimumScore is proven
  int minimumScore = -1;
  std::vector<int> path;  // a best path, start first
  uint64_t nodes = 0;     // path extensions tried
  uint64_t pruned = 0;    // extensions cut by the bound
};

// The routes the eye finds first: the simple paths with the fewest triangles
// from a start to an end, numbers unseen. When every one of them arrives with
// 1 the board holds no number puzzle.
struct RedShortestRoutes {
  int triangles = -1;    // path triangles of a shortest route; -1 when no end is reachable
  uint64_t routes = 0;   // how many there are (saturates)
  uint64_t winning = 0;  // how many of them arrive with 1
  bool allWin() const { return routes > 0 && winning == routes; }
};

class RedSolver {
 public:
  static constexpr uint64_t DEFAULT_NODE_LIMIT = 50'000'000;
  static RedSolveResult solve(const RedBoard& board, uint64_t nodeLimit = DEFAULT_NODE_LIMIT);
  // Distance (moves) from each (triangle, number) to a solved release in the
  // relaxed game, for numbers within +-numberRange(board); -1 where none.
  // Every number a simple path carries lies in that window, so the distance
  // never exceeds the real one. Empty when the board is too big for the
  // table; the search then bounds by the distance to an end alone.
  static constexpr int MAX_NUMBER_RANGE = 1000;
  static int numberRange(const RedBoard& board);
  static std::vector<int> relaxedDistances(const RedBoard& board);
  // How hard the board is for someone who sees its shape but must work out
  // the numbers: the extensions a search over simple paths tries when it
  // knows only how far every triangle is from an end, up to paths of the
  // best score. Every trap of the best length or shorter counts, so two
  // boards with the same best score differ by their decoys. Deterministic;
  // stops counting at the limit.
  static uint64_t effort(const RedBoard& board, int minimumScore, uint64_t limit = DEFAULT_NODE_LIMIT);
  static RedShortestRoutes shortestRoutes(const RedBoard& board);
  // The share (0..1) of `walks` random plays that perfect the board: each
  // starts on a random start triangle and steps to a random free neighbour
  // until it stands on an end (where it lets go) or is stuck. A walk perfects
  // when it arrives with 1 within `idealScore`. Deterministic for a seed.
  static double randomPerfectShare(const RedBoard& board, int idealScore, int walks, uint64_t seed);
};

}  // namespace qt
