/*
 * Drives pointer input through presses, moves and releases at chosen points and checks which
 * component answers, and in which frame. Most cases run on a fixture that owns a game harness,
 * puts a button with a sphere collider on the face, sends the events and compares tap counts or
 * box turns. Another feeds raw events between two frames and reads back what each frame reports.
 * The touch feedback cases count frames and live rings instead of taps. Anything announced for a
 * test, such as a face change, is cancelled again inside it.
 */
#include <gtest/gtest.h>

#include "core/BoxEvents.h"
#include "input/AnyTapSound.h"
#include "input/MonoMouseBehaviour.h"
#include "input/PointerClaim.h"
#include "input/SwipeGesture.h"
#include "input/TouchFeedback.h"
#include "platform/Physics.h"
#include "tests/support/FaceChange.h"
#include "tests/support/GameHarness.h"

namespace qt {
namespace {

using namespace test;

// Has the same body as EagerButton; only the base class differs, and that decides whether a tap
// counts while the face is changing.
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
  void SetUp() override {
    // Set before settling, so the frames that run there already see the tutorial as done.
    SaveData::runtime.settings.swipeTutorialDone = true;
    g.settle();
  }
  // The button component goes on the outer object in both modes. With colliderOnChild the collider
  // moves to a child, so the object that is hit is no longer the one that holds the handler.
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
  // Three frames with the finger down show that holding alone adds no tap.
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
  // The finger ends 5 units below the button's centre, far outside its 0.6 radius, before it
  // lifts.
  g.moveTo(1, -3, 2);
  g.release();
  EXPECT_EQ(b->taps, 0);
  EXPECT_FALSE(background->interactionThisFrame);
}

// The press hits the child's collider, and the tap is not passed up to the parent that holds the
// button.
TEST_F(PickingFixture, AColliderOnAChildNeverFires) {
  auto* b = placeButton<Button>({1, 2, -0.2f}, true);
  g.press(1, 2);
  g.release();
  EXPECT_EQ(b->taps, 0);
}

TEST_F(PickingFixture, DuringAFaceChangeOnlyEagerButtonsReact) {
  auto* calm = placeButton<Button>({-1, 2, -0.2f});
  // About 4 units from the other button, so the two 0.6 colliders cannot overlap and each tap has
  // one candidate.
  auto* eager = placeButton<EagerButton>({2.5f, 4, -0.2f});
  test::announceFaceChange();
  g.press(-1, 2);
  g.release();
  g.press(2.5f, 4);
  g.release();
  test::cancelFaceChange();
  EXPECT_EQ(calm->taps, 0);
  EXPECT_EQ(eager->taps, 1);
}

TEST_F(PickingFixture, BackgroundTapIsAnsweredOnceAfterTheFrame) {
  auto* background = g.box().newBoxSide()->getComponent<AnyTapSound>();
  g.press(-2, -5);
  // The release is written out so that exactly one scene step lies between it and the checks
  // below.
  Input::beginFrame();
  Input::releaseMouse(Input::mousePosition());
  g.scene.step(1.0f / 60);
  EXPECT_FALSE(background->interactionThisFrame) << "answered in the same frame's late pass";
  EXPECT_EQ(PointerDispatch::pressed(), nullptr);
}

TEST_F(PickingFixture, DisabledCollidersTakeNoPresses) {
  auto* b = placeButton<Button>({1, 2, -0.2f});
  // Only the collider is switched off; the object and its button stay active.
  b->gameObject().getComponent<SphereCollider>()->setEnabled(false);
  g.press(1, 2);
  g.release();
  EXPECT_EQ(b->taps, 0);
}

// What each frame sees when several pointer events arrive between two frames:
// one press or release per frame, at its own position, in the order they came.
TEST(PointerEvents, AFrameSeesOnePressOrReleaseWhereItHappened) {
  enum Kind { Down, Move, Up };
  struct Event {
    Kind kind;
    float x;
  };
  struct Seen {
    bool down, up, held;
    float x;
  };
  struct Case {
    const char* name;
    // Starts the case with the button already down, which a case that begins with a release needs.
    bool heldBefore;
    std::vector<Event> events;  // all between the same two frames
    std::vector<Seen> frames;
  };
  // In the quick tap, the first frame reports the press at 10 and still counts as held, although
  // the release has already arrived; the second reports the release at 12 and the third is idle.
  // Moves with no press or release between them collapse into the last: 14 is never seen, only 30.
  const Case cases[] = {
      {"a press and a drag",
       false,
       {{Down, 10}, {Move, 14}, {Move, 30}},
       {{true, false, true, 10}, {false, false, true, 30}}},
      {"a quick tap",
       false,
       {{Down, 10}, {Move, 12}, {Up, 12}},
       {{true, false, true, 10}, {false, true, false, 12}, {false, false, false, 12}}},
      {"a release, then a new press",
       true,
       {{Move, 5}, {Up, 6}, {Down, 40}, {Move, 44}},
       {{false, true, false, 6}, {true, false, true, 40}, {false, false, true, 44}}},
      {"moves only", false, {{Move, 3}, {Move, 7}}, {{false, false, false, 7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case ends with the button down and the second expects it up, so each case builds
    // its own environment and scene.
    TestEnvironment env("pointer-order");
    Scene scene;
    if (c.heldBefore) {
      Input::pressMouse({0, 0});
      // This step spends the frame of the earlier press, so only the held state reaches the events
      // under test.
      scene.step(1.0f / 60);
    }
    Input::beginFrame();
    for (const Event& e : c.events) {
      const Vector2 at{e.x, 100};
      if (e.kind == Down) Input::pressMouse(at);
      if (e.kind == Move) Input::moveMouse(at);
      if (e.kind == Up) Input::releaseMouse(at);
    }
    for (size_t f = 0; f < c.frames.size(); ++f) {
      SCOPED_TRACE(f);
      // The first frame was opened before the events were sent. Later frames add no events, so
      // what they report was left over from that one batch.
      if (f > 0) Input::beginFrame();
      const Seen& want = c.frames[f];
      EXPECT_EQ(Input::getMouseButtonDown(0), want.down);
      EXPECT_EQ(Input::getMouseButtonUp(0), want.up);
      EXPECT_EQ(Input::getMouseButton(0), want.held);
      EXPECT_FLOAT_EQ(Input::mousePosition().x, want.x);
      scene.step(1.0f / 60);
    }
  }
}

// A press whose first motion arrives with it is still a press on the button
// under the point where it went down.
TEST_F(PickingFixture, APressIsPickedWhereItWentDownNotWhereTheFrameLeftIt) {
  auto* b = placeButton<Button>({1, 2, -0.2f});
  Input::beginFrame();
  // The press is 0.4 from the centre, inside the 0.6 radius; the move in the same frame ends 1.2
  // away, outside it. The finger then returns to 0.2 away, so the release is over the button too.
  Input::pressMouse(g.pixels(1.4f, 2));
  Input::moveMouse(g.pixels(2.2f, 2));
  g.step();
  g.moveTo(1.2f, 2);
  g.release();
  EXPECT_EQ(b->taps, 1);
}

// A piece that claims the press from the frame after it went down and is done
// with it long before the finger lifts: the rest of that drag is still the
// piece's, not a swipe.
struct BriefPiece : Component {
  int framesHeld = 0;
  void onPressDrag() override {
    // Claims on the first drag call only; later calls just count, so the claim is never renewed.
    if (++framesHeld == 1) PointerClaim::claim(*this);
  }
};

TEST_F(PickingFixture, APressAPieceClaimedNeverTurnsTheBoxOnceItLetsGo) {
  ASSERT_TRUE(g.swipes().isSwipeAllowed(Direction::right)) << "the start face opens the overview";
  SceneObject* o = g.scene.createObject("piece");
  g.box().localCenter(o->transform(), {1, 0, -0.2f});
  o->addComponent<SphereCollider>()->radius = 0.6f;
  auto* piece = o->addComponent<BriefPiece>();
  const int turns = BoxEvents::Instance().turnsReached();
  g.press(1, 0);
  // Moves from 1 to -3 in steps of 0.4, the same path that turns the box at the end of this test.
  for (int i = 1; i <= 10; ++i) g.moveTo(1 - 0.4f * static_cast<float>(i), 0);
  EXPECT_GT(piece->framesHeld, 3);
  EXPECT_FALSE(g.box().currentlyRotating());
  g.release();
  g.settle();
  // Comparing the count as well as the face also catches a turn that went away and came back.
  EXPECT_EQ(BoxEvents::Instance().turnsReached(), turns);
  EXPECT_EQ(g.face(), FaceSelector::FaceType::Start);

  // The next press on the background is a swipe again.
  g.drag({1, 0}, {-3, 0});
  g.settle();
  EXPECT_EQ(g.face(), FaceSelector::FaceType::Overview);
}

TEST(TouchRing, ReachesItsSizeByFramesNotSeconds) {
  // 27 frames of 1/60 last 0.45 s, while 17 frames of 1/30 last about 0.57 s, so the lifetime is
  // not a fixed time. A negative final size means the size is not checked.
  for (const auto& [dt, frames, finalSize] : {std::tuple{1.0f / 60, 27, 34.2f}, std::tuple{1.0f / 30, 17, -1.0f}}) {
    TestEnvironment env("ring");
    Scene scene;
    auto* ring = scene.createObject("ring")->addComponent<TouchFeedback>();
    Ref<TouchFeedback> alive(ring);
    int n = 0;
    float last = 0;
    // The reference turns false once the ring is destroyed; the limit of 100 ends the loop if that
    // never happens.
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
// No frame is stepped between the two requests, so the first ring cannot expire and hide a second
// one: a count of one means the request during the face change added nothing.
TEST_F(PickingFixture, TouchFeedbackSpawnsOnTheFaceUnlessLoading) {
  BoxController::Instance().issueTouchFeedback({1, 1, -0.1f});
  auto rings = g.scene.findAll<TouchFeedback>();
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_EQ(rings[0]->transform().parent(), &g.box().newFace()->transform());
  test::announceFaceChange();
  BoxController::Instance().issueTouchFeedback({1, 1, -0.1f});
  test::cancelFaceChange();
  EXPECT_EQ(g.scene.findAll<TouchFeedback>().size(), 1u);
}
}  // namespace
}  // namespace qt
