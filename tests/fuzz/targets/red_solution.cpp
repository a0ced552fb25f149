// A red solution file, read, written back and replayed on a small board.
#include <cstdlib>

#include "puzzles/red/rules/RedBoard.h"
#include "puzzles/red/rules/RedLevel.h"
#include "tests/fuzz/targets/FuzzMain.h"
#include "tools/qtool/RedDrag.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qt;
  RedSolution s;
  if (!parseRedSolution(fuzz::bytes(data, size), s)) return 0;
  RedSolution back;
  if (!parseRedSolution(redSolutionToJson(s), back) || back.path != s.path || back.score != s.score) std::abort();
  // A strip: start, plus, minus, end, sharing edges in a row.
  std::vector<TriangleSetup> strip = {{"s", 0, 0, 0, 100, 0, 0, 100},
                                      {"p", 1, 100, 0, 100, 100, 0, 100},
                                      {"m", 2, 100, 0, 200, 0, 100, 100},
                                      {"e", 3, 200, 0, 200, 100, 100, 100}};
  const RedBoard board = RedBoard::fromSetups(strip);
  board.replay(s.path);
  board.calculateTooriNumber(s.path);
  redDragPoints(board, s.path);
  return 0;
}
