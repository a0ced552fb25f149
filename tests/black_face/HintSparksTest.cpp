// The hint marks the moon where its move starts with sparks that a player
// sees: particles drawn around that moon, and none once the move is drawn.
#include <gtest/gtest.h>

#include "core/PuzzlePalettes.h"
#include "platform/render/ParticleSystem.h"
#include "puzzles/black/SolutionButtonBlack.h"
#include "tests/black_face/BlackFaceWorld.h"

namespace qt {
namespace {

using test::BlackFaceWorld;

TEST(BlackFaceHint, SparksGatherAroundTheHintedStartMoonAndStopWithTheMove) {
  BlackFaceWorld w("black-hint-sparks", 0, 0, 5);
  PuzzlePalettes::Instance().resetColors = false;  // a replay offers the hint
  // The face the constructor settled was built before the flag above was cleared, so a second one
  // is created and settled before its button is read.
  w.h.box().createFace(Direction::left, FaceSelector::FaceType::Puzzle);
  w.h.settle();
  SolutionButtonBlack* button = w.face()->getSolutionButton();
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->focusParticles, nullptr);
  w.seconds(2.5f);
  EXPECT_EQ(button->focusParticles->particleCount(), 0) << "no sparks before the hint is asked for";

  button->OnMonoMouseUp();
  w.seconds(0.6f);
  // Step 0 of the solution is the move being hinted; its from moon should carry the sparks.
  const auto step = button->perfectSolution->getData(0);
  ASSERT_TRUE(step);
  ParticleSystem& sparks = *button->focusParticles;
  ASSERT_GT(sparks.particleCount(), 3) << "the sparks are drawn";
  EXPECT_TRUE(sparks.gameObject().activeInHierarchy());
  EXPECT_EQ(sparks.gameObject().transform().parent(), &w.h.box().newFace()->transform()) << "they live on the face";
  const Vector3 moon = w.moon(step->from)->transform().position();
  const Vector3 other = w.moon(step->to)->transform().position();
  for (const ParticleSystem::Particle& p : sparks.particles()) {
    // Particle positions are local or world depending on the system's simulation space, so local
    // ones are converted first; the moon positions they are compared with are in world space.
    const Vector3 at =
        sparks.simulationSpace == SimulationSpace::World ? p.position : sparks.transform().transformPoint(p.position);
    const Vector2 d(at.x - moon.x, at.y - moon.y);
    EXPECT_LT(d.magnitude(), 1.2f) << "a spark far from the hinted moon";
  }
  // If the two moons lay within 1.2 of each other, sparks around the wrong one could still pass
  // the distance check in the loop.
  EXPECT_GT((Vector2(other.x, other.y) - Vector2(moon.x, moon.y)).magnitude(), 1.2f) << "the moons are told apart";

  w.line(step->from, step->to);
  // Stopping emission leaves live particles behind, so two seconds pass before the count must be
  // zero.
  w.seconds(2.0f);
  EXPECT_FALSE(sparks.isEmitting());
  EXPECT_EQ(sparks.particleCount(), 0) << "the sparks fade once the move is drawn";
}

}  // namespace
}  // namespace qt
