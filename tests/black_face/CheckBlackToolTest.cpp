#include <gtest/gtest.h>

#include "tests/support/ContentCheckTool.h"

namespace qt {
namespace {

// The content check CI relies on: every shipped black level solves with its
// ideal score and its stored solution wins perfectly when drawn in the game;
// every black world's curve table matches the solver.
TEST(CheckBlackTool, EveryShippedLevelSolvesAndReplaysToAPerfectedVictory) {
  test::expectCheckCoversEveryLevel("check-black", WorldEditor::WorldType::Black);
}

}  // namespace
}  // namespace qt
