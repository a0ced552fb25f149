// The levels on the rules' exact boundaries, played through the real game by
// pointer: what the solver proves, a player can draw, at every screen shape.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "puzzles/black/PuzzleBlackEditor.h"
#include "puzzles/black/rules/BlackSolver.h"
#include "tests/black_face/BlackFaceWorld.h"
#include "tests/black_rules/BlackTestLevels.h"
#include "tests/support/ScreenShapes.h"

namespace qt {
namespace {

using namespace test;

// The real game resting on a black element whose level is `level`.
struct BoundaryGame {
  // Constructed in the initializer list, before the body touches SaveData, Main and BoxController,
  // so the harness exists by the time they are set up.
  GameHarness h;
  BoundaryGame(const std::string& name, const BlackLevel& level, const ScreenShape& shape)
      : h(name, shape.width, shape.height) {
    SaveData::runtime.settings.swipeTutorialDone = true;
    // This index must match the element whose template is replaced just below, or the face would
    // be built from another level.
    SaveData::runtime.setSaveCache({0, 0, 5});
    Main::Instance().getWorldEditor().elements[5].elementObject =
        std::make_shared<const Template>("Levels/Black/boundary", [level](Scene& s) {
          // The template holds its own copy of the level, captured by value, so building the
          // object does not depend on the constructor's reference still being valid.
          SceneObject* o = s.createObject("boundary");
          o->addComponent<PuzzleBlackEditor>()->setLevel(level);
          return o;
        });
    BoxController::Instance().setStartFaceType(FaceSelector::FaceType::Puzzle);
    h.settle();
  }
  PuzzleBlackFace* face() { return BoxController::Instance().newFace()->getComponent<PuzzleBlackFace>(); }
};

TEST(BlackFaceBoundary, TheSolversSolutionDrawnByPointerPerfectsAtItsHandMinimum) {
  for (const blacktest::BoundaryLevel& c : blacktest::boundaryLevels())
    for (const ScreenShape& shape : SCREEN_SHAPES) {
      SCOPED_TRACE(std::string(c.name) + " at " + shape.name);
      BoundaryGame g(std::string("black-boundary-") + shape.name, c.level, shape);
      PuzzleBlackFace* face = g.face();
      ASSERT_NE(face, nullptr);
      ASSERT_EQ(face->moonList.size(), c.level.moons.size() + 1) << "the moons and the ocean";
      if (face->getBoard().settings().boxWidth < c.narrowestWidth) continue;  // squeezed into another level
      // Solves the board the face holds, not the level passed in, so the steps and release points
      // belong to the layout at this screen shape.
      const BlackSolveResult result = BlackSolver::solve(face->getBoard());
      ASSERT_TRUE(result.solvable && result.complete);
      ASSERT_EQ(result.minimumScore, c.minimum);
      for (const BlackSolutionStep& step : result.solution) {
        // Asked afresh for each step, because the lines drawn before it have already changed the
        // board.
        const std::optional<Vector2> release = face->getBoard().releasePointFor(step.from, step.to);
        ASSERT_TRUE(release.has_value()) << step.from << "-" << step.to;
        // Comparing with the count before the drag catches both a refused line and a release that
        // makes two.
        const size_t before = face->lineList.size();
        g.h.drag(face->getBoard().moons()[static_cast<size_t>(step.from)].position, *release, 8);
        g.h.step(3);
        ASSERT_EQ(face->lineList.size(), before + 1) << "the game refused " << step.from << "-" << step.to;
      }
      EXPECT_TRUE(face->isPuzzleFinished());
      EXPECT_EQ(face->getCurrentPuzzleScore(), c.minimum);
      EXPECT_EQ(SaveData::runtime.getCurrentElementProgress(), Element::Progress::Perfected);
    }
}

}  // namespace
}  // namespace qt
