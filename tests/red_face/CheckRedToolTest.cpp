#include <gtest/gtest.h>

#include "tests/support/ContentCheckTool.h"

namespace qt {
namespace {

// The content check CI relies on: every shipped red level is proven at its
// ideal score and its stored solution, dragged in the game, perfects it;
// every red world's curve table matches the solver.
TEST(CheckRedTool, EveryShippedLevelIsProvenAndItsSolutionPerfectsItInTheGame) {
  test::expectCheckCoversEveryLevel("check-red", WorldEditor::WorldType::Red);
}

}  // namespace
}  // namespace qt
