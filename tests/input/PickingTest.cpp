/*
 * Checks which object answers a press and release, and when. The fixture starts a settled game,
 * places buttons with a sphere collider on the face and drives them with simulated mouse input,
 * and the buttons simply count their releases. Loading is switched on through Main in some tests
 * to see which reactions are held back. The ring test at the end needs no game and runs a touch
 * effect in a bare scene.
 */
#include <gtest/gtest.h>

#include "input/AnyTapSound.h"
#include "input/MonoMouseBehaviour.h"
#include "input/TouchFeedback.h"
#include "platform/Physics.h"
#include "tests/support/GameHarness.h"

namespace qt {
namespace {

using namespace test;

// The two button types differ just in their base class, so a difference in taps during loading
// comes from there.
struct Button : NonLoadingMonoMouseBehaviour {
  int taps = 0;
  void OnMonoMouseUp() override { ++taps; }
};
struct EagerButton : MonoMouseBehaviour {
  int taps = 0;
  void OnMonoMouseUp() override { ++taps; }
};

struct PickingFixture : ::testing::Test {
  GameHarness g{"picking"};
  // The tutorial flag is set before the first frames run, so the game settles with the tutorial
  // already done.
  void SetUp() override {
    SaveData::runtime.tutorialDone_Swipe = true;
    g.settle();
  }
  // The behaviour sits on the button object itself. With colliderOnChild the collider goes to a
  // child instead, so a press hits an object that has no behaviour of its own.
  template <typename T>
  T* placeButton(const Vector3& at, bool colliderOnChild = false) {
    SceneObject* o = g.scene.createObject("button");
    g.box().localCenter(o->transform(), at);
    SceneObject* holder = colliderOnChild ? g.scene.createObject("child", &o->transform()) : o;
    holder->addComponent<SphereCollider>()->radius = 0.6f;
    return o->addComponent<T>();
  }
};

TEST_F(PickingFixture, ATapOnTheButtonFiresOnce) {
  auto* b = placeButton<Button>({1, 2, -0.2f});
  g.press(1, 2);
  g.step(3);
  EXPECT_EQ(b->taps, 0) << "fires on release";
  g.release();
  EXPECT_EQ(b->taps, 1);
}

TEST_F(PickingFixture, SlidingOffFiresNothingNotEvenTheBackground) {
  auto* b = placeButton<Button>({1, 2, -0.2f});
  auto* background = g.box().newBoxSide()->getComponent<AnyTapSound>();
  ASSERT_NE(background, nullptr);
  g.press(1, 2);
  // Five units down is far outside the 0.6 radius, so the release happens off the button.
  g.moveTo(1, -3, 2);
  g.release();
  EXPECT_EQ(b->taps, 0);
  EXPECT_FALSE(background->interactionThisFrame);
}

TEST_F(PickingFixture, AColliderOnAChildNeverFires) {
  auto* b = placeButton<Button>({1, 2, -0.2f}, true);
  g.press(1, 2);
  g.release();
  EXPECT_EQ(b->taps, 0);
}

TEST_F(PickingFixture, DuringAFaceChangeOnlyEagerButtonsReact) {
  auto* calm = placeButton<Button>({-1, 2, -0.2f});
  auto* eager = placeButton<EagerButton>({2.5f, 4, -0.2f});
  Main::Instance().startLoading();
  g.press(-1, 2);
  g.release();
  g.press(2.5f, 4);
  g.release();
  // Loading ends only after both taps, so neither press can be answered by a game that has already
  // finished loading.
  Main::Instance().finishLoading();
  EXPECT_EQ(calm->taps, 0);
  EXPECT_EQ(eager->taps, 1);
}

TEST_F(PickingFixture, BackgroundTapIsAnsweredOnceAfterTheFrame) {
  auto* background = g.box().newBoxSide()->getComponent<AnyTapSound>();
  g.press(-2, -5);
  // The release is spelled out with a single scene step, so the flag is examined right after the
  // frame in which the button went up.
  Input::beginFrame();
  Input::releaseMouse(Input::mousePosition());
  g.scene.step(1.0f / 60);
  EXPECT_FALSE(background->interactionThisFrame) << "answered in the same frame's late pass";
  EXPECT_EQ(PointerDispatch::pressed(), nullptr);
}

TEST_F(PickingFixture, DisabledCollidersTakeNoPresses) {
  auto* b = placeButton<Button>({1, 2, -0.2f});
  b->gameObject().getComponent<SphereCollider>()->setEnabled(false);
  g.press(1, 2);
  g.release();
  EXPECT_EQ(b->taps, 0);
}

TEST(TouchRing, ReachesItsSizeByFramesNotSeconds) {
  // 27 frames at 1/60 s are 0.45 s, but 17 frames at 1/30 s are about 0.57 s, so the duration
  // depends on the frame rate. A finalSize of -1 skips the size check.
  for (const auto& [dt, frames, finalSize] : {std::tuple{1.0f / 60, 27, 34.2f}, std::tuple{1.0f / 30, 17, -1.0f}}) {
    TestEnvironment env("ring");
    Scene scene;
    auto* ring = scene.createObject("ring")->addComponent<TouchFeedback>();
    // The Ref turns false once the ring is destroyed, which ends the loop without touching the
    // freed component. The limit of 100 stops a ring that never goes away.
    Ref<TouchFeedback> alive(ring);
    int n = 0;
    float last = 0;
    while (alive && n < 100) {
      // The ring is freed in the frame it reaches 32: its last size follows from the one before.
      last = ring->currentSize + dt * ring->speed;
      scene.step(dt);
      ++n;
    }
    EXPECT_EQ(n, frames) << dt << " last size " << last;
    if (finalSize > 0) {
      EXPECT_NEAR(last, finalSize, 0.1f);
    }
  }
}

}  // namespace
}  // namespace qt

namespace qt {
namespace {
TEST_F(PickingFixture, TouchFeedbackSpawnsOnTheFaceUnlessLoading) {
  BoxController::Instance().issueTouchFeedback({1, 1, -0.1f});
  auto rings = g.scene.findAll<TouchFeedback>();
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_EQ(rings[0]->transform().parent(), &g.box().newFace()->transform());
  Main::Instance().startLoading();
  BoxController::Instance().issueTouchFeedback({1, 1, -0.1f});
  Main::Instance().finishLoading();
  // Still one ring: the request made while loading added nothing.
  EXPECT_EQ(g.scene.findAll<TouchFeedback>().size(), 1u);
}
}  // namespace
}  // namespace qt
