// A black level file; a level that reads is built as a board and played a little.
#include "puzzles/black/rules/BlackBoard.h"
#include "puzzles/black/rules/BlackLevel.h"
#include "tests/fuzz/targets/FuzzMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qt;
  const BlackLevelResult r = parseBlackLevel(fuzz::bytes(data, size));
  if (!r.ok) return 0;
  BlackBoard board = BlackBoard::fromLevel(r.level);
  const int moons = static_cast<int>(r.level.moons.size()) + 1;  // and the ocean
  for (int from = 0; from < moons && from < 12; ++from)
    for (int to = 0; to < moons && to < 12; ++to) board.tryLine(from, to);
  return 0;
}
