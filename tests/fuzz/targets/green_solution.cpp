// A green solution file, read, written back and replayed on a small board.
#include <cstdlib>

#include "puzzles/green/rules/GreenBoard.h"
#include "puzzles/green/rules/GreenLevel.h"
#include "puzzles/green/rules/GreenSolver.h"
#include "tests/fuzz/targets/FuzzMain.h"

// Parses a solution, requires its rewritten form to parse with the same score and cell count, then
// replays it on three fixed trees.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qt;
  const GreenSolutionResult r = parseGreenSolution(fuzz::bytes(data, size));
  if (!r.ok) return 0;
  const GreenSolutionResult again = parseGreenSolution(greenSolutionToJson(r.solution));
  if (!again.ok || again.solution.score != r.solution.score || again.solution.cells.size() != r.solution.cells.size())
    std::abort();
  GreenLevel level;
  // The circles overlap: (0, 0) is 1.0 from the first two centres, within their radius 1.5, but
  // 1.5 from the third, beyond its 1.2.
  level.trees = {{{-1.0f, 0.0f}, 1.5f, 2}, {{1.0f, 0.0f}, 1.5f, 1}, {{0.0f, 1.5f}, 1.2f, 1}};
  GreenSolver::replay(GreenBoard::fromLevel(level), r.solution);
  return 0;
}
