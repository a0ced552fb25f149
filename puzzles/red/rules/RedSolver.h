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
};

}  // namespace qt
