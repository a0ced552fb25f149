/*
 * Checks how a particle system emits, ages, places and moves its particles, and the mesh it builds
 * from them. Most tests take a quiet system from make(), set what they need, then drive it with
 * emit(), or with play() followed by run(). Since run() moves time in fixed steps, counts and
 * positions can be worked out beforehand.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // Switches off automatic play and emission over time, so that the particles in a test come only
  // from what the test asks for.
  ParticleSystem* make() {
    auto* ps = scene.createObject("ps")->addComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->startLifetime = 1.0f;
    return ps;
  }
  void run(ParticleSystem* ps, float seconds) {
    // Rounding gives 0.35 s its 21 steps even if the float product lands just below 21.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) ps->simulate(1.0f / 60.0f);
  }
  test::TestEnvironment env{"particles"};
  Scene scene;
};

TEST_F(ParticleSystemTest, EmitAddsExactlyThatManyUpToTheCap) {
  ParticleSystem* ps = make();
  ps->emit(25);
  EXPECT_EQ(ps->particleCount(), 25);
  ps->maxParticles = 30;
  ps->emit(25);
  EXPECT_EQ(ps->particleCount(), 30);
  // A negative count adds nothing and takes nothing away.
  ps->emit(-3);
  EXPECT_EQ(ps->particleCount(), 30);
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsPerSecondOfFrameTime) {
  struct Case {
    float rate, seconds;
    int expected;
  };
  for (const Case& c : {Case{30, 0.5f, 15}, Case{10, 1.0f, 10}, Case{7, 0.25f, 1}, Case{0, 1.0f, 0}}) {
    ParticleSystem* ps = make();
    ps->rateOverTime = c.rate;
    // Long enough that no particle dies during the run, so the count equals the number emitted.
    ps->startLifetime = 100.0f;
    ps->play();
    run(ps, c.seconds);
    // Fractions carry from frame to frame: never more than the rate allows.
    EXPECT_NEAR(ps->particleCount(), c.expected, 1) << c.rate << "/s for " << c.seconds << " s";
    // 7 per second for 0.25 s gives 1.75, so one particle at most; the small margin keeps a
    // product just under a whole number from being cut down by one.
    EXPECT_LE(ps->particleCount(), static_cast<int>(c.rate * c.seconds + 1e-3f));
  }
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAndParticlesDieAtTheirLifetime) {
  ParticleSystem* ps = make();
  ps->duration = 1.0f;
  ps->looping = false;
  ps->startLifetime = 0.5f;
  ps->bursts = {{0.0f, 12}, {0.3f, 5}};
  ps->play();
  // The burst at time 0 fires inside play(), before any step.
  EXPECT_EQ(ps->particleCount(), 12);
  run(ps, 0.35f);
  EXPECT_EQ(ps->particleCount(), 17);
  run(ps, 0.25f);  // the first burst is 0.6 s old: gone
  EXPECT_EQ(ps->particleCount(), 5);
  run(ps, 1.0f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearRemovesParticles) {
  ParticleSystem* ps = make();
  ps->rateOverTime = 60;
  ps->startLifetime = 10;
  ps->play();
  run(ps, 0.5f);
  const int before = ps->particleCount();
  ps->stop();
  // The 10 s lifetime rules out deaths here, so a changed count could only come from emission.
  run(ps, 0.5f);
  EXPECT_EQ(ps->particleCount(), before);
  ps->stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsBeforeTheFirstFrame) {
  auto* ps = scene.createObject("ps")->addComponent<ParticleSystem>();
  ps->rateOverTime = 60;
  EXPECT_FALSE(ps->isPlaying());
  test::stepFrames(scene, 30);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_NEAR(ps->particleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, ShapesPlaceParticlesWhereTheySay) {
  ParticleSystem* ps = make();
  ps->startSpeed = 0.0f;
  ps->shape = ParticleShape::Circle;
  ps->radius = 2.0f;
  ps->emitFromEdge = true;
  ps->emit(50);
  for (const auto& p : ps->particles()) {
    EXPECT_NEAR(Vector2(p.position.x, p.position.y).magnitude(), 2.0f, 1e-4f);
    EXPECT_EQ(p.position.z, 0.0f);
  }
  ps->clear();
  ps->shape = ParticleShape::Box;
  ps->boxSize = {2, 4, 0};
  ps->emit(50);
  for (const auto& p : ps->particles()) {
    EXPECT_LE(std::fabs(p.position.x), 1.0f);
    EXPECT_LE(std::fabs(p.position.y), 2.0f);
  }
  // A mesh shape emits from its triangles: this one is a unit quad at z = 3.
  ps->clear();
  MeshPtr quad = Mesh::combine({{Mesh::quad().get(), Matrix4x4::trs({0, 0, 3}, Quaternion::identity(), {1, 1, 1})}});
  ps->shape = ParticleShape::Mesh;
  ps->shapeMesh = quad;
  // The direction shows only in the velocity, so the speed can no longer be 0.
  ps->startSpeed = 1.0f;
  ps->emit(50);
  for (const auto& p : ps->particles()) {
    EXPECT_NEAR(p.position.z, 3.0f, 1e-5f);
    EXPECT_LE(std::fabs(p.position.x), 0.5f + 1e-5f);
    EXPECT_NEAR(p.velocity.z, -1.0f, 1e-4f);  // along the face normal
  }
}

TEST_F(ParticleSystemTest, ParticlesFadeOutAndMoveWithDrag) {
  ParticleSystem* ps = make();
  ps->startSpeed = 2.0f;
  ps->shape = ParticleShape::Box;
  // An empty box puts the particle at the origin, so its x is the distance travelled.
  ps->boxSize = {0, 0, 0};
  ps->boxDirection = {1, 0, 0};
  ps->fadeOut = 0.5f;
  ps->drag = 1.0f;
  ps->emit(1);
  run(ps, 0.5f);
  const auto& p = ps->particles().at(0);
  // Slower than without drag, but still moving right.
  EXPECT_GT(p.position.x, 0.5f);
  // Without drag, 2 units per second for 0.5 s would reach 1.0.
  EXPECT_LT(p.position.x, 1.0f);
  RenderView view;
  bool world = false;
  run(ps, 0.25f);  // three quarters of the life: half faded
  const Mesh* m = ps->meshForView(view, Matrix4x4::identity(), world);
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(world);
  EXPECT_EQ(m->vertexCount(), 4);
  // The fade takes the last half of the 1 s life, so at 0.75 s the alpha is (1 - 0.75) / 0.5 =
  // 0.5.
  EXPECT_NEAR(m->colors()[0].a, 0.5f, 0.05f);
}

}  // namespace
}  // namespace qt
