#pragma once
// Breadth-first search over the green rules: the fewest spaces that empty
// every tree. The moves are the cells of the circles' arrangement; each is
// played with the board's own close list, refused-set rule and distribution.
#include <cstdint>
#include <vector>

#include "puzzles/green/rules/GreenArrangement.h"
#include "puzzles/green/rules/GreenBoard.h"
#include "puzzles/green/rules/GreenLevel.h"

namespace qt {

struct GreenSolverOptions {
  uint64_t nodeLimit = 5000000;  // gives up (complete = false) after expanding this many states
};

struct GreenSolveResult {
  bool solvable = false;
  bool complete = true;  // the search ran to the end, so minimumScore is proven
  int minimumScore = 0;
  GreenSolution solution;     // a perfect solution, points in the board's units
  uint64_t nodes = 0;         // states expanded: the search effort, a measure of difficulty
  int cellCount = 0;          // cells covered by two trees or more
  int optimalFirstMoves = 0;  // distinct first spaces that still allow the minimum
  bool noKami = false;        // a fresh board whose trees hold no kami: no drag can start, so it is never won
};

class GreenSolver {
 public:
  static GreenSolveResult solve(const GreenBoard& board, const GreenSolverOptions& options = {});
  // The level's trees as authored (solutions are stored in level units).
  static GreenSolveResult solve(const GreenLevel& level, const GreenSolverOptions& options = {});
  // Plays the steps' points through the rules; true when every space is
  // accepted with the listed trees and the last one wins. The final board
  // goes to `end` when given.
  static bool replay(const GreenBoard& board, const GreenSolution& solution, GreenBoard* end = nullptr);
  // The share (0..1) of `plays` random plays that perfect the board: each
  // drops spaces on cells picked at random among those a release would be
  // accepted on, until the board is won (perfected within `idealScore`
  // spaces) or no cell takes a space. Deterministic for a seed.
  static double randomPerfectShare(const GreenBoard& board, int idealScore, int plays, uint64_t seed);
};

}  // namespace qt
