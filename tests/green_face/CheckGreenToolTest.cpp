#include <gtest/gtest.h>

#include "tests/support/ContentCheckTool.h"

namespace qt {
namespace {

// The content check CI relies on: every shipped green level solves with its
// ideal score and its stored solution, dragged in the game, wins perfectly;
// every green world's curve table matches the solver.
TEST(CheckGreenTool, EveryShippedLevelSolvesAndReplaysToAPerfectedVictory) {
  test::expectCheckCoversEveryLevel("check-green", WorldEditor::WorldType::Green);
}

}  // namespace
}  // namespace qt
