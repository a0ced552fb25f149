// A green level file: what reads must write back to the same level, build a
// board and take releases all over it. (The solver is left out: its
// first-move probes each get the whole node budget, so a small budget does not
// bound its time.)
#include <cstdlib>

#include "puzzles/green/rules/GreenBoard.h"
#include "puzzles/green/rules/GreenLevel.h"
#include "tests/fuzz/targets/FuzzMain.h"

namespace {

bool sameLevel(const qt::GreenLevel& a, const qt::GreenLevel& b) {
  if (a.widthFactor != b.widthFactor || a.idealPuzzleScore != b.idealPuzzleScore || a.tutorialText != b.tutorialText ||
      a.trees.size() != b.trees.size())
    return false;
  for (size_t i = 0; i < a.trees.size(); ++i) {
    const qt::GreenLevelTree& s = a.trees[i];
    const qt::GreenLevelTree& t = b.trees[i];
    if (s.treePosition.x != t.treePosition.x || s.treePosition.y != t.treePosition.y || s.treeRadius != t.treeRadius ||
        s.kamis != t.kamis)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qt;
  const GreenLevelResult r = parseGreenLevel(fuzz::bytes(data, size));
  if (!r.ok) return 0;
  // The level tool rewrites level files: a level it writes must read back unchanged.
  if (!sameLevel(r.level, parseGreenLevel(greenLevelToJson(r.level)).level)) std::abort();

  GreenBoard board = GreenBoard::fromLevel(r.level);
  board.unwinnableTrees();
  const std::vector<GreenTreeState> trees = board.trees();
  for (size_t i = 0; i < trees.size(); ++i) {
    board.treesInRange(trees[i].position);
    for (size_t j = i + 1; j < trees.size(); ++j) board.releaseAt((trees[i].position + trees[j].position) * 0.5f);
    board.releaseAt(trees[i].position);
  }
  board.CheckPuzzleVictory();
  return 0;
}
