/*
 * Plays turns of the box through a game harness and checks when a turn starts, is refused, falls
 * back or arrives; the rules for directions, borders and turn lengths are also tested directly. A
 * turn test usually settles the game on a face, feeds it a key or a drag, and settles again before
 * it looks at the face, the swipes and the box. Between those two points faceChanging() tells
 * whether a turn is under way. The save data is global, so a test sets what it needs there before
 * the first settle brings in the start face.
 */
#include <gtest/gtest.h>

#include "core/BoxEvents.h"
#include "core/FaceSize.h"
#include "core/Prefabs.h"
#include "faces/options/CreditsFace.h"
#include "faces/start/StartContent.h"
#include "faces/world/WorldFace.h"
#include "input/SwipeGesture.h"
#include "platform/Log.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestGame.h"

namespace qt {
namespace {

using namespace test;
using FaceType = FaceSelector::FaceType;
using Commands = Swipe::Commands;

// A finger moving left pulls the right face in.
void swipeToTheRight(GameHarness& g) { g.drag({3, -2}, {-2, -2}); }

TEST(BoxTurns, FirstLaunchShowsStartThenTutorialThenOverview) {
  GameHarness g("first-launch");
  g.settle();
  EXPECT_EQ(g.face(), FaceType::Start);
  ASSERT_EQ(g.box().specialFaceContents().size(), 1u);
  EXPECT_EQ(g.box().specialFaceContents()[0].go->name(), "SwipeTutorialPrefab");
  EXPECT_TRUE(g.swipes().rightSwipe().allowed()) << "the start content opens its right swipe";

  swipeToTheRight(g);
  g.settle();
  // A special face reports the type Start as well, so face() cannot tell the tutorial from the
  // start face. The emptied queue and the tutorial component in the scene show that the turn took
  // place.
  EXPECT_EQ(g.face(), FaceType::Start) << "the tutorial is a special face too";
  EXPECT_TRUE(g.box().specialFaceContents().empty());
  EXPECT_NE(g.scene.findFirst<SpecialSwipeTutorial>(), nullptr);

  swipeToTheRight(g);
  g.settle();
  EXPECT_EQ(g.face(), FaceType::Overview);
  EXPECT_EQ(g.swipes().rightSwipe().command(), Commands::Credits);
  EXPECT_TRUE(g.swipes().rightSwipe().allowed());
  EXPECT_EQ(g.swipes().downSwipe().command(), Commands::currentWorld);
  EXPECT_TRUE(g.swipes().downSwipe().allowed());
  EXPECT_EQ(g.scene.findFirst<SpecialSwipeTutorial>(), nullptr) << "the old face is gone";
}

TEST(BoxTurns, SecondLaunchSkipsTheTutorial) {
  GameHarness g("second-launch");
  // Set before the first settle, because by the time the start face has settled the tutorial would
  // already be queued as a special face.
  SaveData::runtime.settings.swipeTutorialDone = true;
  g.settle();
  EXPECT_EQ(g.face(), FaceType::Start);
  EXPECT_TRUE(g.box().specialFaceContents().empty());
  swipeToTheRight(g);
  g.settle();
  EXPECT_EQ(g.face(), FaceType::Overview);
}

TEST(BoxTurns, ArrowKeysTurnLikeTheOpenIndicator) {
  GameHarness g("keys");
  SaveData::runtime.settings.swipeTutorialDone = true;
  g.settle();
  g.key("Left");
  g.settle();
  EXPECT_EQ(g.face(), FaceType::Start) << "a closed swipe ignores its key";
  g.key("Right");
  // Asked before settling, since the turn is over afterwards.
  EXPECT_TRUE(BoxEvents::Instance().faceChanging());
  g.settle();
  EXPECT_EQ(g.face(), FaceType::Overview);
  g.key("Down");
  g.settle();
  EXPECT_EQ(g.face(), FaceType::World);
}

// Releases a finger-driven right turn at `progress` of the way.
void turnRightAndRelease(GameHarness& g, float progress) {
  const float w = FaceSize::Instance().boxWidth();
  const float startX = 3.5f;
  // The full way runs from the press to the face's far edge. On a 9-wide face that is 8 units,
  // from 3.5 to -4.5, so a progress of 0.5 lets go at x = -0.5 and 0.49 at x = -0.42.
  const float endX = startX + progress * (-w / 2 - startX);
  g.press(startX, 0);
  g.moveTo(startX - 0.6f, 0);  // recognised here
  g.moveTo(endX, 0, 3);
  g.release();
}

TEST(BoxTurns, ReleaseBeforeHalfWayFallsBackAndRestoresTheCursor) {
  // The two values bracket the limit: 0.49 falls back, while exactly half-way already carries the
  // turn through.
  for (const float progress : {0.49f, 0.5f}) {
    GameHarness g("release");
    // Two worlds, so that the right swipe from world 0 has a world 1 to lead to and the saved
    // cursor can visibly move or return.
    Main::Instance().universes = {Universe{{makeWorld(g.scene, chain(2)), makeWorld(g.scene, chain(2))}, nullptr}};
    SaveData::runtime.settings.swipeTutorialDone = true;
    g.settle();
    g.key("Right");  // overview
    g.settle();
    g.key("Down");  // world 0
    g.settle();
    ASSERT_EQ(g.face(), FaceType::World);
    g.swipes().rightSwipe().setAllowed(true);  // as a finished world does
    // Both ends of this turn are World faces, so only the identity of the object tells a fall-back
    // from an arrival.
    SceneObject* before = g.box().newFace();

    turnRightAndRelease(g, progress);
    EXPECT_TRUE(BoxEvents::Instance().faceChanging());
    g.settle();
    if (progress < 0.5f) {
      EXPECT_EQ(g.box().newFace(), before) << "the old face stays";
      EXPECT_EQ(SaveData::runtime.getSaveCache().world, 0) << "the cursor is restored";
      EXPECT_TRUE(g.swipes().rightSwipe().allowed()) << "the old face's swipes are untouched";
    } else {
      EXPECT_NE(g.box().newFace(), before);
      EXPECT_EQ(SaveData::runtime.getSaveCache().world, 1);
    }
    EXPECT_EQ(g.face(), FaceType::World);
    EXPECT_FALSE(BoxEvents::Instance().faceChanging());
    EXPECT_EQ(g.scene.findAll<WorldFace>().size(), 1u) << "exactly one face is left";
  }
}

TEST(BoxTurns, CreateFaceDuringATurnIsDropped) {
  GameHarness g("busy");
  // One step only: the turn to the start face has begun but not ended, which keeps the box busy
  // for the request below.
  g.step();
  ASSERT_TRUE(BoxEvents::Instance().faceChanging());
  SceneObject* turningTo = g.box().newFace();
  g.box().createFace(Direction::left, FaceType::Credits);
  EXPECT_EQ(g.box().newFace(), turningTo);
  // Settling shows that the request was dropped and not merely put off; a queued one would bring
  // up the credits now.
  g.settle();
  EXPECT_EQ(g.face(), FaceType::Start);
  EXPECT_TRUE(g.scene.findAll<CreditsFace>().empty());
}

TEST(BoxTurns, DragThresholdIsHalfAUnit) {
  // The limit itself does not count: 0.5 starts nothing, 0.51 starts a turn.
  for (const auto& [distance, turns] : {std::pair{0.5f, false}, std::pair{0.51f, true}}) {
    GameHarness g("threshold");
    SaveData::runtime.settings.swipeTutorialDone = true;
    g.settle();
    g.press(0, 0);
    // Leftwards, because the start face has its right swipe open; towards a closed swipe no
    // distance would start a turn.
    g.moveTo(-distance, 0, 2);
    EXPECT_EQ(BoxEvents::Instance().faceChanging(), turns) << distance;
    g.release();
  }
}

TEST(BoxTurns, DragNearTheBorderIsRefusedAndReanchored) {
  GameHarness g("border");
  SaveData::runtime.settings.swipeTutorialDone = true;
  g.settle();
  // Pulling the right face in needs room on the left: a press at x = -4 (edge at -4.5) moving left.
  g.press(-3.4f, 0);
  // The finger travels 0.6 units, more than the drag threshold of 0.5, so it is the missing room
  // that refuses the turn.
  g.moveTo(-4.0f, 0, 3);
  EXPECT_FALSE(BoxEvents::Instance().faceChanging());
  EXPECT_NEAR(SwipeGesture::Instance().startPosition.x, -4.0f, 1e-3f) << "re-anchored where the finger is";
  g.release();
}

TEST(SwipeRules, DirectionsAndBorders) {
  const struct {
    Vector3 d;
    Direction expected;
  } directions[] = {{{1, 0, 0}, Direction::left},    {{-1, 0, 0}, Direction::right}, {{0, 1, 0}, Direction::down},
                    {{0, -1, 0}, Direction::up},     {{1, 1, 0}, Direction::down},   {{-1, -1, 0}, Direction::up},
                    {{2, -1.9f, 0}, Direction::left}};
  // The direction names the side the new face comes from, opposite to the finger: a move to +x
  // gives left. The larger component decides and a tie goes to the vertical, so (2, -1.9) is left
  // but (1, 1) is down.
  for (const auto& c : directions) EXPECT_EQ(SwipeGesture::ValidateDirection(c.d), c.expected) << c.d.x << "," << c.d.y;

  TestGame game("borders", {chain(1)});
  const struct {
    Direction d;
    Vector3 p;
    bool room;
  } borders[] = {{Direction::left, {4, 0, 0}, false},      {Direction::left, {3.4f, 0, 0}, true},
                 {Direction::right, {-3.5f, 0, 0}, false}, {Direction::right, {-3.4f, 0, 0}, true},
                 {Direction::up, {0, -7, 0}, false},       {Direction::down, {0, 6.9f, 0}, true}};
  // The edge that counts is the one the finger moves towards, so left looks at the right-hand
  // edge. The rows at -3.5 and -3.4 bracket the limit, with -3.5 itself already too close.
  for (const auto& c : borders)
    EXPECT_EQ(SwipeGesture::hasEnoughSpaceToScreenBorder(c.d, c.p), c.room) << directionName(c.d) << " " << c.p.x;
}

// Beside a landscape face (900x600: a 12-wide face on a 24-wide screen) the
// border is the screen's edge, and a turn led from there ends after half a face.
TEST(SwipeRules, BesideALandscapeFace) {
  TestGame game("borders-landscape", {chain(1)}, GameMode::Release, 900, 600);
  const struct {
    Direction d;
    float x;
    bool room;
  } borders[] = {{Direction::left, 10, true},       {Direction::left, 11.5f, false}, {Direction::right, -10, true},
                 {Direction::right, -11.5f, false}, {Direction::right, 5.5f, true},  {Direction::left, -5.5f, true}};
  // At x = 10 there are 2 units left to the screen's edge at 12, which is enough; at 11.5 only
  // half a unit is left. Measured to the face's own edge at 6, both would be refused.
  for (const auto& c : borders)
    EXPECT_EQ(SwipeGesture::hasEnoughSpaceToScreenBorder(c.d, {c.x, 0, 0}), c.room) << directionName(c.d) << " " << c.x;

  // The sign of edge is the finger's way and its size is half the face. From 8 towards +6, half a
  // face on would be 14, so the screen's edge at 12 ends the turn; with the edge at 17.8, a start
  // at -8 gets its full way to -14.
  const struct {
    float start, edge, shownHalf, end;
  } turns[] = {
      {0, 4.5f, 4.5f, 4.5f},    // on the face: at its far edge
      {3, -4.5f, 4.5f, -4.5f},  //
      {6, -6, 12, -6},          // on the face's edge
      {-10, 6, 12, -4},         // beside it, towards it: half a face on
      {10, -6, 12, 4},          //
      {8, 6, 12, 12},           // beside it, outwards: at the screen's edge
      {-7, -6, 12, -12},        //
      {-8, -6, 17.8f, -14},     // outwards with room: half a face on
  };
  for (const auto& c : turns)
    EXPECT_FLOAT_EQ(BoxController::manualTurnEnd(c.start, c.edge, c.shownHalf), c.end) << c.start << " " << c.edge;
}

TEST(BoxGeometry, QuarterTurnsOnNineAndTwelveWideFaces) {
  // d is 8 less half the face's width: 8 - 4.5 = 3.5 for the 9-wide face and 8 - 6 = 2 for the
  // 12-wide one.
  for (const auto& [width, height, d] : {std::tuple{1080, 1920, 3.5f}, std::tuple{1536, 2048, 2.0f}}) {
    GameHarness g("geometry", width, height);
    SaveData::runtime.settings.swipeTutorialDone = true;
    g.settle();
    const float w = FaceSize::Instance().boxWidth();
    Transform& newFace = g.box().newFace()->transform();
    EXPECT_NEAR(newFace.position().z, -w / 2, 1e-3f) << "the start face rests at the front";
    EXPECT_NEAR(newFace.position().x, 0, 1e-3f);

    g.key("Right");
    g.settle();
    g.key("Down");  // overview to world: a down turn
    // Two steps leave the turn under way, which the next checks need, because the box gives up its
    // offset once it rests.
    g.step(2);
    EXPECT_NEAR(g.box().targetOffset().y, d, 1e-4f);
    EXPECT_NEAR(g.box().targetOffset().z, d, 1e-4f);
    // These numbers bring the face to the front: a quarter turn takes (y, z) = (-8, d) to (-d,
    // -8), and the offset (d, d) then gives (0, d - 8), which is (0, -w / 2).
    const Vector3 local = g.box().newFace()->transform().localPosition();
    EXPECT_NEAR(local.y, -8, 1e-4f);
    EXPECT_NEAR(local.z, d, 1e-4f);
    g.settle();
    EXPECT_NEAR(g.box().newFace()->transform().position().z, -w / 2, 1e-3f);
    EXPECT_NEAR(g.box().newFace()->transform().position().y, 0, 1e-3f);
    EXPECT_NEAR(Quaternion::angle(g.box().newFace()->transform().rotation(), Quaternion::identity()), 0, 0.05f);
    EXPECT_NEAR(g.box().transform().localPosition().y, 0, 1e-5f) << "the box is at rest again";
  }
}

TEST(BoxTurns, MissingSpecialContentIsAbandoned) {
  GameHarness g("missing-special");
  SaveData::runtime.settings.swipeTutorialDone = true;
  g.settle();
  LogCapture log;
  g.box().addSpecialFace(nullptr, Direction::right);
  // A queued special face goes ahead of the swipe's own target, so this key meets the null content
  // and must leave no turn running.
  g.key("Right");
  EXPECT_TRUE(log.contains("has no content; it is dropped."));
  EXPECT_FALSE(BoxEvents::Instance().faceChanging()) << "the box is free again";
  // The same key now reaches the overview, which proves that the empty entry left the queue and
  // does not block later turns.
  g.key("Right");
  g.settle();
  EXPECT_EQ(g.face(), FaceType::Overview);
}

}  // namespace
}  // namespace qt
