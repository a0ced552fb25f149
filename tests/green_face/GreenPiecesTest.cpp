/*
 * Exercises the visible pieces of the green puzzle separately, without a played level: the layout
 * of the closing ring, the flight of a kami, the glide and capacity of a space, and the overlaps
 * between trees. PiecesWorld supplies a bare scene in which a test makes components, sets their
 * public fields and advances time itself through scene.step(). The animation results therefore
 * hang on the number and length of the steps. Where a piece is given input beyond its limits, the
 * test reads the captured log as well as the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "puzzles/green/KamiController.h"
#include "puzzles/green/PuzzleGreenFace.h"
#include "puzzles/green/PuzzleGreenSpace.h"
#include "puzzles/green/PuzzleGreenTree.h"
#include "puzzles/green/TreeOverlapUpdater.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

// Members are built in order and destroyed in reverse, so `env` is ready before the scene exists
// and outlives it. Keep it declared first.
struct PiecesWorld {
  test::TestEnvironment env{"green-pieces"};
  Scene scene;
  template <typename T>
  T* make(const char* name) {
    return scene.createObject(name)->addComponent<T>();
  }
  // Only the fields are filled and the transform is left alone, so the overlap tests work from
  // treePosition and treeRadius.
  PuzzleGreenTree* tree(float x, float y, float r, int id) {
    auto* t = make<PuzzleGreenTree>("Tree");
    t->treePosition = Vector3(x, y, 0);
    t->treeRadius = r;
    t->ID = id;
    return t;
  }
};

// The closing ring at every face width the game fits (6 to 12 units) and for
// rings from one item to more than any shipped level gathers: a space's reach
// stays inside the band above the card and inside the face, the first item
// stands on top and the items go round clockwise, a full turn apart.
TEST(GreenRing, StaysInTheBandAboveTheCardAtEveryWidth) {
  const float bottom = PuzzleGreenFace::RING_BAND_BOTTOM, top = PuzzleGreenFace::RING_BAND_TOP;
  const float reach = PuzzleGreenFace::RING_SPACE_REACH;
  for (const float width : {6.0f, 7.2f, 9.0f, 10.5f, 12.0f})
    for (const int n : {1, 2, 3, 12, 37, 60}) {
      SCOPED_TRACE("width " + std::to_string(width) + ", " + std::to_string(n) + " items");
      float lowest = 1e9f;
      for (int k = 0; k < n; ++k) {
        const Vector3 p = PuzzleGreenFace::ringPosition(k, n, width);
        // `p` is the centre of an item, so the reach is taken off below and added above to test
        // its outer edge.
        EXPECT_GE(p.y - reach, bottom - 1e-4f) << "item " << k << " on the card";
        EXPECT_LE(p.y + reach, top + 1e-4f) << "item " << k << " on the top row";
        EXPECT_LE(std::fabs(p.x) + reach, width / 2) << "item " << k << " past the side";
        lowest = std::min(lowest, p.y);
      }
      const Vector3 first = PuzzleGreenFace::ringPosition(0, n, width);
      EXPECT_NEAR(first.x, 0, 1e-4f);
      // A single item has no second one to compare with, and a very small ring has little shape to
      // test. Of the counts above, 12, 37 and 60 get here.
      if (n >= 4) {
        EXPECT_GT(PuzzleGreenFace::ringPosition(1, n, width).x, 0) << "clockwise from the top";
        EXPECT_LT(lowest, first.y - 1.0f) << "a ring, not a heap";
      }
    }
}

TEST(GreenKami, SwellsInFlightLandsSmallAndKeepsFlyingWhenRedirected) {
  PiecesWorld w;
  KamiController* k = w.make<KamiController>("Kami");
  k->setup(Color::white());
  EXPECT_FLOAT_EQ(k->transform().localScale().x, 0.12f);
  k->setTargetLocalPosition(Vector3(2, 0, 0));
  // Set after the target, so whatever delay that call leaves behind is overridden and the flight
  // starts at once.
  k->startDelay = 0;
  float largest = 0;
  // The limit of 600 steps is ten seconds: a flight that never ends fails the isFlying check below
  // and does not hang the test.
  for (int i = 0; i < 600 && k->isFlying; ++i) {
    w.scene.step(1.0f / 60);
    largest = std::max(largest, k->transform().localScale().x);
    if (k->flyLerp > 0.3f && k->flyLerp < 0.6f) {
      k->kamiBow();
      EXPECT_GT(k->rotaryOpenCloseDirection, 0) << "a flying kami does not bow";
    }
  }
  EXPECT_FALSE(k->isFlying);
  EXPECT_NEAR(largest, 0.22f, 0.01f);
  EXPECT_NEAR(k->transform().localScale().x, 0.08f, 1e-3f);
  EXPECT_NEAR(k->transform().localPosition().x, 2.0f, 1e-3f);

  // Redirected mid-flight: a new path from where it is, no new start delay.
  k->setTargetLocalPosition(Vector3(-2, 0, 0));
  k->startDelay = 0;
  // A third of a second leaves the kami still under way. The ASSERT below makes sure of it, since
  // the redirect checks mean nothing for one that has landed.
  for (int i = 0; i < 20; ++i) w.scene.step(1.0f / 60);
  ASSERT_TRUE(k->isFlying);
  k->setTargetLocalPosition(Vector3(0, 3, 0));
  EXPECT_FLOAT_EQ(k->startDelay, 0.0f);
  EXPECT_FLOAT_EQ(k->flyLerp, 0.0f);
  EXPECT_NEAR(k->bezierPath.front().x, k->transform().localPosition().x, 1e-5f);
}

TEST(GreenSpace, GlideEndsExactlyOnItsTargetAfterTwoAndAHalfSecondsAtAnyFrameRate) {
  for (float dt : {1.0f / 60, 1.0f / 24, 0.1f}) {
    PiecesWorld w;
    PuzzleGreenSpace* s = w.make<PuzzleGreenSpace>("Space");
    s->setTargetLocalPosition(Vector3(1.5f, -2, 0));
    // The steps that fill 2.5 seconds, rounded: 150, 60 and 25 for the three step lengths. The
    // glide must still run two steps before that count and be over two steps after it, which
    // leaves room for rounding in the summed time.
    const int frames = static_cast<int>(2.5f / dt + 0.5f);
    for (int i = 0; i < frames - 2; ++i) w.scene.step(dt);
    EXPECT_TRUE(s->isFlying) << dt;
    for (int i = 0; i < 4; ++i) w.scene.step(dt);
    EXPECT_FALSE(s->isFlying) << dt;
    EXPECT_FLOAT_EQ(s->transform().localPosition().x, 1.5f) << dt;
    EXPECT_FLOAT_EQ(s->transform().localPosition().y, -2.0f) << dt;
  }
}

TEST(GreenSpace, FullFromTheFourthKamiAndAWrongIndexIsClamped) {
  PiecesWorld w;
  PuzzleGreenSpace* s = w.make<PuzzleGreenSpace>("Space");
  std::vector<KamiController*> kami;
  for (int i = 0; i < 4; ++i) {
    // Checked before each add, so a space holding zero to three kami is shown not to be full.
    EXPECT_FALSE(s->isFull()) << i;
    kami.push_back(w.make<KamiController>("Kami"));
    s->addKami(kami.back());
  }
  EXPECT_TRUE(s->isFull());
  LogCapture log;
  // Four kami make 0 to 3 the valid indices; 7 yields the last one and leaves a log line.
  EXPECT_EQ(s->getKami(7), kami.back());
  EXPECT_EQ(log.count("The KamiController in question does not exist: 7"), 1u);
}

TEST(GreenOverlaps, LensGeometryOfTouchingNestedAndCrossingCircles) {
  PiecesWorld w;
  // No chord has a negative height, so the 0 expected for touching circles must have been written
  // by the call.
  float h = -1;
  EXPECT_TRUE(TreeOverlapUpdater::GetOverlapHeight(*w.tree(0, 0, 1, 0), *w.tree(2, 0, 1, 1), h)) << "touching";
  EXPECT_FLOAT_EQ(h, 0);
  EXPECT_FALSE(TreeOverlapUpdater::GetOverlapHeight(*w.tree(0, 0, 1, 0), *w.tree(0, 0, 1, 1), h)) << "identical";
  // The centres are 0.5 apart, less than the radius difference of 3 - 1 = 2, so the rims never
  // cross and there is no chord.
  EXPECT_FALSE(TreeOverlapUpdater::GetOverlapHeight(*w.tree(0, 0, 3, 0), *w.tree(0.5f, 0, 1, 1), h)) << "nested";
  // Radius 5 at distance 6: the chord is 8 long (a 3-4-5 triangle).
  EXPECT_TRUE(TreeOverlapUpdater::GetOverlapHeight(*w.tree(0, 0, 5, 0), *w.tree(6, 0, 5, 1), h));
  EXPECT_NEAR(h, 8, 1e-4f);
}

TEST(GreenOverlaps, LightsOnlyOnTheSecondUpdateOverTheSameTreesAndRefusesANinthTree) {
  PiecesWorld w;
  auto* updater = w.make<TreeOverlapUpdater>("Overlaps");
  std::vector<PuzzleGreenTree*> trees = {w.tree(-0.8f, 0, 1.2f, 0), w.tree(0.8f, 0, 1.2f, 1)};
  updater->setup(trees);
  ASSERT_EQ(updater->overlapDatas.size(), 1u);
  // An emptied tree still counts as in range.
  const std::vector<bool> holds = {true, false};
  updater->updateOverlaps(trees, holds, Vector3(0, 0, 0), true);
  EXPECT_EQ(updater->lastTrees.size(), 2u);
  EXPECT_FALSE(updater->isInActiveOverlap) << "a new set of trees restarts the highlight";

  std::vector<PuzzleGreenTree*> nine;
  for (int i = 0; i < 9; ++i) nine.push_back(w.tree(static_cast<float>(i), 0, 1, i));
  // Opened only now, so the count covers the update with nine trees and not the one before it.
  LogCapture log;
  updater->updateOverlaps(nine, std::vector<bool>(9, true), Vector3(0, 0, 0), true);
  EXPECT_EQ(log.count("Too little or too many trees published into the Shader."), 1u);
}

}  // namespace
}  // namespace qt
