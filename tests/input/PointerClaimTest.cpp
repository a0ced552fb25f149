#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/BoxEvents.h"
#include "input/PointerClaim.h"
#include "input/SwipeController.h"
#include "input/SwipeGesture.h"
#include "platform/Physics.h"
#include "tests/support/GameHarness.h"

namespace qt {
namespace {

using namespace test;

// Takes the press on its collider when it goes down, and does nothing more
// with it (as a held button does).
struct ClaimingPiece : Component {
  void onPressStart() override { PointerClaim::claim(*this); }
};

struct ClaimFixture : ::testing::Test {
  GameHarness g{"claim"};
  void SetUp() override {
    SaveData::runtime.settings.swipeTutorialDone = true;
    g.settle();
    ASSERT_TRUE(g.swipes().isSwipeAllowed(Direction::right)) << "the start face opens the overview";
  }
  SceneObject* placePiece(const std::string& name, const Vector3& at) {
    SceneObject* o = g.scene.createObject(name);
    g.box().localCenter(o->transform(), at);
    o->addComponent<SphereCollider>()->radius = 0.6f;
    o->addComponent<ClaimingPiece>();
    return o;
  }
  static Json pointerState() { return gameState()["pointer"]; }
  // A drag to the left across the face: on the start face, a turn to the overview.
  void dragLeftFrom(float x, const std::function<void(int)>& eachStep = {}) {
    g.press(x, 0);
    for (int i = 1; i <= 10; ++i) {
      g.moveTo(x - 0.4f * static_cast<float>(i), 0);
      if (eachStep) eachStep(i);
    }
  }
};

// The claim holds for the whole press: the box never turns, the finger trail
// is not drawn (a press only its start claimed used to draw it, as on the
// sky's metronome button), and the state names the piece; even a piece gone
// mid-press keeps its press. The next press is free again.
TEST_F(ClaimFixture, AClaimedPressIsThePiecesToItsReleaseEvenWhenThePieceIsGone) {
  SceneObject* piece = placePiece("held piece", {1, 0, -0.2f});
  const int turns = BoxEvents::Instance().turnsReached();
  dragLeftFrom(1, [&](int step) {
    EXPECT_FALSE(g.box().currentlyRotating()) << "step " << step;
    EXPECT_TRUE(PreSwipe::Instance().points.empty()) << "step " << step;
    EXPECT_EQ(pointerState()["claimedBy"], "held piece") << "step " << step;
    if (step == 3) g.scene.destroy(piece);
  });
  g.release();
  EXPECT_EQ(pointerState()["claimedBy"], nullptr);
  g.settle();
  EXPECT_EQ(BoxEvents::Instance().turnsReached(), turns);
  EXPECT_EQ(g.face(), FaceSelector::FaceType::Start);

  dragLeftFrom(1);
  g.release();
  g.settle();
  EXPECT_EQ(g.face(), FaceSelector::FaceType::Overview);
}

TEST_F(ClaimFixture, TheFirstClaimOfAPressWinsAndNoPressHeldTakesNothing) {
  placePiece("first", {1, 0, -0.2f});
  auto* second = placePiece("second", {-1, 3, -0.2f})->getComponent<ClaimingPiece>();
  PointerClaim::claim(*second);
  EXPECT_FALSE(PointerClaim::claimed()) << "no press is held";
  g.press(1, 0);
  PointerClaim::claim(*second);
  EXPECT_EQ(PointerClaim::owner(), "first");
  g.release();
  EXPECT_FALSE(PointerClaim::claimed());
}

// A block stands while its handle lives and its condition holds; a moved
// handle is listed once, under its new owner.
TEST(SwipeBlocks, StandWhileOwnedAndHolding) {
  bool holds = true;
  std::optional<SwipeBlock> kept;
  {
    SwipeBlock a("lasting animation");
    SwipeBlock b("while a condition holds", [&holds] { return holds; });
    EXPECT_EQ(SwipeBlock::standingReasons(),
              (std::vector<std::string>{"lasting animation", "while a condition holds"}));
    holds = false;
    EXPECT_EQ(SwipeBlock::standingReasons(), (std::vector<std::string>{"lasting animation"}));
    kept.emplace(std::move(a));
    SwipeBlock moved;
    moved = std::move(b);
    holds = true;
    EXPECT_EQ(SwipeBlock::standingReasons(),
              (std::vector<std::string>{"lasting animation", "while a condition holds"}));
    EXPECT_FALSE(a.stands()) << "the moved-from handle owns nothing";
  }
  ASSERT_NE(SwipeBlock::standing(), nullptr);
  EXPECT_EQ(SwipeBlock::standing()->reason(), "lasting animation");
  kept.reset();
  EXPECT_EQ(SwipeBlock::standing(), nullptr);
}

// A press held while a block stands stays unswipeable when the block ends
// before the finger lifts; the next press swipes.
TEST_F(ClaimFixture, APressHeldUnderABlockStaysUnswipeableAfterIt) {
  auto* block = g.box().newFace()->addComponent<BlockAllSwipes>();
  g.step();
  EXPECT_EQ(pointerState()["swipeBlocks"].size(), 1u);
  const int turns = BoxEvents::Instance().turnsReached();
  dragLeftFrom(1, [&](int step) {
    if (step == 2) block->setEnabled(false);
    EXPECT_FALSE(g.box().currentlyRotating()) << "step " << step;
  });
  EXPECT_TRUE(pointerState()["swipeBlocks"].empty());
  g.release();
  g.settle();
  EXPECT_EQ(BoxEvents::Instance().turnsReached(), turns);

  dragLeftFrom(1);
  g.release();
  g.settle();
  EXPECT_EQ(g.face(), FaceSelector::FaceType::Overview);
}

}  // namespace
}  // namespace qt
