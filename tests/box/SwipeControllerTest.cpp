/*
 * Checks what the box's four swipes are bound to on a given face, when they may be used, and what
 * the player sees of them: glow, indicators, finger trail. The tests start a GameHarness, often
 * swap Main's universes for small made-up worlds, and call settle() before touching the
 * controller. Bindings are read after resetFaceTypes() followed by checkFaceTypes(); turns come
 * from executeSwipeCommand, keys or finger moves, and show up in the box and BoxEvents. Progress
 * and settings live in the shared SaveData::runtime, so tests write the state they need there,
 * most often swipeTutorialDone.
 */
#include <gtest/gtest.h>

#include "app/ExhibitionRestart.h"
#include "core/BoxEvents.h"
#include "core/FaceSize.h"
#include "core/PuzzlePalettes.h"
#include "input/SwipeGesture.h"
#include "platform/Log.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestGame.h"

namespace qt {
namespace {

using namespace test;
using FaceType = FaceSelector::FaceType;
using Commands = Swipe::Commands;

// What one swipe should hold. The two parts are independent: a closed swipe still carries its
// command, as {nextWorld, false} does on a world.
struct Entry {
  Commands command;
  bool open;
};

TEST(SwipeTable, EveryFaceTypeOpensItsOwnSwipes) {
  GameHarness g("table");
  // One world and a sky, both with elements: over an empty map the down swipe would be closed and
  // the World and Sky rows would fail.
  Main::Instance().universes = {Universe{{makeWorld(g.scene, chain(2))}, makeWorld(g.scene, chain(2))}};
  g.settle();
  const Entry none{Commands::None, false};
  const struct {
    FaceType face;
    Entry left, right, top, down;
  } table[] = {
      {FaceType::Start, none, {Commands::Overview, false}, none, none},
      {FaceType::World,
       {Commands::lastWorld, false},
       {Commands::nextWorld, false},
       {Commands::Overview, true},
       {Commands::currentElement, true}},
      {FaceType::Narrative,
       {Commands::currentElement, false},
       {Commands::nextElement, false},
       {Commands::currentWorld, true},
       none},
      {FaceType::Between,
       {Commands::currentElement, false},
       {Commands::nextElement, false},
       {Commands::currentWorld, false},
       none},
      {FaceType::Credits, {Commands::Overview, true}, none, none, none},
      {FaceType::Overview, {Commands::Start, false}, {Commands::Credits, true}, none, {Commands::currentWorld, true}},
      {FaceType::Puzzle,
       {Commands::currentElement, false},
       {Commands::nextElement, false},
       {Commands::currentWorld, true},
       none},
      {FaceType::Sky, none, none, {Commands::Overview, true}, {Commands::currentElement, true}},
  };
  SwipeController& c = g.swipes();
  for (const auto& row : table) {
    // All rows share one controller, so the reset comes before the check and a row is judged on
    // its own face.
    c.resetFaceTypes();
    c.checkFaceTypes(row.face);
    const std::pair<Swipe*, Entry> expected[] = {
        {&c.leftSwipe(), row.left}, {&c.rightSwipe(), row.right}, {&c.topSwipe(), row.top}, {&c.downSwipe(), row.down}};
    for (const auto& [swipe, e] : expected) {
      EXPECT_EQ(swipe->command(), e.command) << faceTypeName(row.face) << " " << swipe->name();
      EXPECT_EQ(swipe->allowed(), e.open) << faceTypeName(row.face) << " " << swipe->name();
    }
  }
  // On a sky the overview and puzzle lead to the sky instead of a world.
  SaveData::runtime.goToSky();
  // The save position has changed, so the face is bound again: the table's Overview row gave
  // currentWorld for this same swipe.
  c.resetFaceTypes();
  c.checkFaceTypes(FaceType::Overview);
  EXPECT_EQ(c.downSwipe().command(), Commands::Sky);
}

TEST(SwipeTable, UnperfectedTutorialKeepsTheWayBackClosed) {
  GameHarness g("tutorial");
  WorldEditor* world = makeWorld(g.scene, chain(2));
  // The flag is set on the first element, the one a new save stands on, before the world is handed
  // to Main.
  world->elements[0].isTutorial = true;
  Main::Instance().universes = {Universe{{world}, nullptr}};
  g.settle();
  SwipeController& c = g.swipes();
  c.resetFaceTypes();
  c.checkFaceTypes(FaceType::Puzzle);
  EXPECT_FALSE(c.topSwipe().allowed());
  // Perfecting the element is the one thing that changes between the two checks, so it alone must
  // open the way up.
  SaveData::runtime.setCurrentElementPerfected();
  c.resetFaceTypes();
  c.checkFaceTypes(FaceType::Puzzle);
  EXPECT_TRUE(c.topSwipe().allowed());
}

// A world whose file could not be read stays as a map without elements: it
// can be passed through, but there is no element below it to open.
TEST(SwipeTable, AMapWithoutElementsOpensNothingBelow) {
  GameHarness g("empty-map");
  Main::Instance().universes = {
      Universe{{makeWorld(g.scene, chain(2)), makeWorld(g.scene, WorldSpec{}), makeWorld(g.scene, chain(2))},
               makeWorld(g.scene, WorldSpec{})}};
  g.settle();
  SwipeController& c = g.swipes();
  const struct {
    int world;  // 9: the sky
    FaceType face;
    bool opens;
  } cases[] = {
      {0, FaceType::World, true}, {1, FaceType::World, false}, {2, FaceType::World, true}, {9, FaceType::Sky, false}};
  for (const auto& k : cases) {
    // The cache is {universe, world, element}; with the world index moved, the same face type can
    // give a different answer.
    SaveData::runtime.setSaveCache({0, k.world, 0});
    c.resetFaceTypes();
    c.checkFaceTypes(k.face);
    // The command stays currentElement even over an empty map; just allowed() turns false, so code
    // that reads the command must ask for both.
    EXPECT_EQ(c.downSwipe().command(), Commands::currentElement) << "world " << k.world;
    EXPECT_EQ(c.downSwipe().allowed(), k.opens) << "world " << k.world;
    EXPECT_TRUE(c.topSwipe().allowed()) << "the way back to the overview stays open";
  }
}

TEST(SwipeCommands, NextElementWithNothingLeftTurnsUpToTheWorld) {
  GameHarness g("next-none");
  Main::Instance().universes = {Universe{{makeWorld(g.scene, chain(2))}, nullptr}};
  SaveData::runtime.settings.swipeTutorialDone = true;
  g.settle();
  // Of the two elements one is done and the other locked, which leaves nothing to go on to.
  SaveData::runtime.progress.saveUniverses[0].saveWorlds[0].saveElements[0] = Element::Progress::Perfected;
  SaveData::runtime.progress.saveUniverses[0].saveWorlds[0].saveElements[1] = Element::Progress::Locked;
  // A closed swipe is ignored by executeSwipeCommand, so it is opened by hand first.
  g.swipes().rightSwipe().overrideCommandAllowed(Commands::nextElement, true);
  g.swipes().executeSwipeCommand(Direction::right, Commands::nextElement);
  // The call asked for a right turn, yet the box turns up, because the command was changed to
  // showing the world on the way.
  EXPECT_EQ(g.box().FaceDir(), Direction::up) << "whatever direction was swiped";
  EXPECT_EQ(g.face(), FaceType::World);
}

TEST(SwipeCommands, ClosedSwipesAndUnknownCommandsDoNothing) {
  GameHarness g("unknown");
  SaveData::runtime.settings.swipeTutorialDone = true;
  g.settle();
  // The capture has to exist before the commands run, or the message looked for below would be
  // missed.
  LogCapture log;
  g.swipes().executeSwipeCommand(Direction::left, Commands::Credits);  // closed
  EXPECT_FALSE(BoxEvents::Instance().faceChanging());
  // Opening the swipe gets past the closed check, so that the unknown command itself is what stops
  // the turn.
  g.swipes().leftSwipe().overrideCommandAllowed(Commands::None, true);
  g.swipes().executeSwipeCommand(Direction::left, Commands::None);
  EXPECT_TRUE(log.contains("command UNKNOWN"));
  EXPECT_FALSE(BoxEvents::Instance().faceChanging());
  // A finger-driven swipe onto it turns nothing either.
  g.drag({-3, 0}, {2, 0});
  // A turn begun by the drag would be finished here, so the face read next shows that none took
  // place.
  g.settle();
  EXPECT_EQ(g.face(), FaceType::Start);
}

TEST(SwipeCommands, CurrentElementKeepsThePaletteAndLastElementBelowZeroShowsTheWorld) {
  GameHarness g("elements");
  Main::Instance().universes = {Universe{{makeWorld(g.scene, chain(3))}, nullptr}};
  SaveData::runtime.settings.swipeTutorialDone = true;
  g.settle();
  SwipeController& c = g.swipes();
  c.leftSwipe().overrideCommandAllowed(Commands::currentElement, true);
  c.executeSwipeCommand(Direction::left, Commands::currentElement);
  // Read straight after the command, before the turn has played out; face() already names the new
  // face at this point.
  EXPECT_FALSE(PuzzlePalettes::Instance().resetColors);
  EXPECT_EQ(g.face(), FaceType::Puzzle);
  // The first turn is finished before the second command is given.
  g.settle();
  c.leftSwipe().overrideCommandAllowed(Commands::lastElement, true);
  c.executeSwipeCommand(Direction::left, Commands::lastElement);
  // One step back from element 0 would be -1. The save stays at 0 and the map is shown instead of
  // a puzzle.
  EXPECT_EQ(SaveData::runtime.getSaveCache().element, 0);
  EXPECT_EQ(g.face(), FaceType::World);
}

TEST(SwipeGlow, GrowsFromTheEdgeOverAHundredFrames) {
  GameHarness g("glow");
  SaveData::runtime.settings.swipeTutorialDone = true;
  g.settle();
  SwipeController& c = g.swipes();
  // The second argument is a delay in seconds: 0.5 s is 30 frames at 60 a second, after which
  // startedPopup must be set.
  c.playSwipeGlow(c.rightSwipe(), 0.5f);
  EXPECT_TRUE(c.rightSwipe().popup);
  g.step(30);
  EXPECT_TRUE(c.rightSwipe().startedPopup);
  // The animation gains 0.01 a frame, so 50 frames bring it to about 0.5; the tolerance allows for
  // one frame more or less.
  g.step(50);
  const float w = FaceSize::Instance().boxWidth();
  Transform& fade = c.rightSwipe().swipeFade->transform();
  EXPECT_TRUE(c.rightSwipe().swipeFade->activeSelf());
  EXPECT_NEAR(c.rightSwipe().popupAnimation, 0.5f, 0.011f);
  const float p = c.rightSwipe().popupAnimation - 0.01f;  // the scale was set before the step
  // Smootherstep, flat at both ends. Half-way it gives 0.5, but at p = 0.49 it gives about 0.481,
  // hence the wide tolerance of 0.02 on e below.
  const float e = p * p * p * (p * (6 * p - 15) + 10);
  EXPECT_NEAR(fade.localScale().x, -0.2f * e * w, 1e-4f) << "grows along the smootherstep";
  EXPECT_NEAR(e, 0.5f, 0.02f);
  // Sixty frames are more than the fifty or so still needed, so this also shows that the animation
  // stops at 1.
  g.step(60);
  EXPECT_FLOAT_EQ(c.rightSwipe().popupAnimation, 1.0f);
  EXPECT_NEAR(fade.localScale().x, -0.2f * w, 1e-4f);
  // The full glow is 0.2 w wide and centred 0.1 w inside the side, so its outer edge lies exactly
  // on the face's edge at w / 2.
  EXPECT_NEAR(fade.localPosition().x, w / 2 - 0.1f * w, 1e-4f);
  // The front of the box is at z = -w / 2; the glow floats 0.06 before it.
  EXPECT_NEAR(fade.localPosition().z, -0.06f - w / 2, 1e-4f);
  g.key("Right");
  g.settle();
  EXPECT_FALSE(c.rightSwipe().popup) << "a new face clears the glow";
}

TEST(SwipeIndicators, SlideInAndSitByScreenShape) {
  for (const auto& [width, height, topY] : {std::tuple{1080, 1920, 7.75f}, std::tuple{1125, 2436, 7.5f}}) {
    // A new harness per shape, because the screen size is given when it is built and the positions
    // depend on it.
    GameHarness g("indicators", width, height);
    SaveData::runtime.settings.swipeTutorialDone = true;
    g.settle();
    g.key("Right");
    g.settle();
    ASSERT_EQ(g.face(), FaceType::Overview);
    // The Overview binds nothing to its top swipe, so it is opened by hand to get an indicator to
    // measure.
    g.swipes().topSwipe().setAllowed(true);
    // Positions are final only once the slide has ended, and sixty frames are enough for that.
    g.step(60);
    const float d = FaceSize::Instance().displayWidth();
    const Vector3 top = g.swipes().topSwipe().swipeIndicator->transform().localPosition();
    EXPECT_NEAR(top.y, topY, 1e-3f) << width << "x" << height;
    EXPECT_NEAR(top.x, d / 2 - 1, 1e-3f);
    EXPECT_NEAR(g.swipes().rightSwipe().swipeIndicator->transform().localPosition().x, d / 2 - 0.5f, 1e-3f);
    EXPECT_FALSE(g.swipes().leftSwipe().swipeIndicator->activeSelf())
        << "a closed swipe's indicator is hidden, not a stub at the edge";
    // Closing a swipe slides its indicator out, then hides it.
    g.swipes().rightSwipe().setAllowed(false);
    // Five frames fall within the slide, so the indicator must still be active; hiding it at once
    // would cut the movement short.
    g.step(5);
    EXPECT_TRUE(g.swipes().rightSwipe().swipeIndicator->activeSelf()) << "still sliding out";
    g.step(60);
    EXPECT_FALSE(g.swipes().rightSwipe().swipeIndicator->activeSelf());
  }
}

TEST(SwipeIndicators, TappingAnOpenIndicatorTurnsTheBox) {
  GameHarness g("indicator-tap");
  SaveData::runtime.settings.swipeTutorialDone = true;
  g.settle();
  g.step(60);  // the right indicator slides in
  const Vector3 at = g.swipes().rightSwipe().swipeIndicator->transform().position();
  // The tap has to land where the indicator is drawn, so its world position goes through the first
  // camera to pixels and then to face units.
  const Vector3 screen = FaceSize::Instance().cameras()[0]->worldToScreenPoint(at);
  // A 1080 by 1920 screen shows 9 by 16 units with the origin in the middle: pixel x = 1020 gives
  // 8.5 - 4.5 = 4. Another screen size would need other constants.
  const Vector2 face{screen.x / 1080.0f * 9 - 4.5f, screen.y / 1920.0f * 16 - 8};
  g.press(face.x, face.y);
  g.release();
  EXPECT_TRUE(BoxEvents::Instance().faceChanging());
  g.settle();
  EXPECT_EQ(g.face(), FaceType::Overview);
}

TEST(SwipeTexts, HintDelaysGrowWithProgressUpToAFewSeconds) {
  // The values fit 0.3 s per perfected element, held between 1.5 and 3: 3 elements would give 0.9
  // and are raised to 1.5, 7 give 2.1, and from 10 on it stays at 3.
  const std::pair<int, float> cases[] = {{0, 1.5f}, {3, 1.5f}, {7, 2.1f}, {10, 3.0f}, {32, 3.0f}, {100, 3.0f}};
  for (const auto& [perfected, delay] : cases) EXPECT_FLOAT_EQ(SwipeController::hintTextDelay(perfected), delay);
  const auto gradient = SwipeController::fadeGradient({1, 0.5f, 0, 1});
  ASSERT_EQ(gradient.size(), 128u);
  // Alpha starts at a quarter of the colour's own and has halved by the middle entry, 64 of 128,
  // while the green channel keeps its value.
  EXPECT_FLOAT_EQ(gradient[0].a, 0.25f);
  EXPECT_FLOAT_EQ(gradient[64].a, 0.125f);
  EXPECT_FLOAT_EQ(gradient[0].g, 0.5f);
}

TEST(SwipeBlocking, BlockAllSwipesStopsTurnsAndTheTrail) {
  GameHarness g("block");
  SaveData::runtime.settings.swipeTutorialDone = true;
  g.settle();
  // The block belongs to the face, not the controller: it is a component on the face now shown.
  g.box().newFace()->addComponent<BlockAllSwipes>();
  g.step();
  g.press(3, 0);
  g.moveTo(1, 0, 3);
  // Checked with the finger still down, when a drag from x = 3 to 1 would otherwise be turning the
  // box and drawing a trail.
  EXPECT_FALSE(BoxEvents::Instance().faceChanging());
  EXPECT_TRUE(PreSwipe::Instance().points.empty());
  g.release();
}

TEST(FingerTrail, FollowsTheFingerAndShrinksWhenItRests) {
  GameHarness g("trail");
  g.settle();
  // A disabled blocker must count for nothing, so the trail below still has to form.
  g.box().newFace()->addComponent<BlockAllSwipes>()->setEnabled(false);
  g.press(0, 0);
  EXPECT_EQ(PreSwipe::Instance().points.size(), 2u) << "a fresh trail has two points";
  // Forty moves are more than the trail can hold: it stops growing at 30 points. The last one ends
  // at x = 0.05 * 40 = 2.
  for (int i = 1; i <= 40; ++i) g.moveTo(0.05f * static_cast<float>(i), 0);
  EXPECT_EQ(PreSwipe::Instance().points.size(), 30u);
  // The finger stays at x = 2 for longer than the trail has points, which gives all of them time
  // to catch up.
  g.moveTo(2.0f, 0, 40);
  const Vector3 finger = PreSwipe::Instance().lastInputPosition;
  for (const Vector3& p : PreSwipe::Instance().points)
    EXPECT_NEAR(Vector3::distance(p, finger), 0, 1e-4f) << "resting, the trail shrinks into the finger";
  g.release();
  EXPECT_TRUE(PreSwipe::Instance().points.empty());
}

TEST(ExhibitionMode, RestartsAfterThreeMinutesWithoutInput) {
  GameHarness g("exhibition", 1080, 1920, "exhibition");
  SaveData::runtime.settings.swipeTutorialDone = true;
  g.settle();
  g.key("Right");
  g.settle();
  ASSERT_EQ(g.face(), FaceType::Overview);
  // Progress is planted so that the reset can be seen: without it the element would not differ
  // from its state after the restart.
  SaveData::runtime.progress.saveUniverses[0].saveWorlds[3].saveElements[0] = Element::Progress::Perfected;
  // At 60 frames a second this is 179 s, one short of the three minutes.
  g.step(60 * 179);
  EXPECT_EQ(g.face(), FaceType::Overview);
  g.press(0, 0);  // a touch keeps the timer full
  g.release();
  // About 358 s have now passed on this face but just 179 since the touch, so a restart here would
  // mean the touch did not refill the timer.
  g.step(60 * 179);
  EXPECT_EQ(g.face(), FaceType::Overview);
  // Another 1.5 s carries the idle time past 180 s; settle() then lets the turn to the start face
  // finish.
  g.step(90);
  g.settle();
  EXPECT_EQ(g.face(), FaceType::Start);
  EXPECT_EQ(g.box().FaceDir(), Direction::left);
  EXPECT_EQ(SaveData::runtime.progress.saveUniverses[0].saveWorlds[3].saveElements[0], Element::Progress::Locked)
      << "progress was reset";
  g.step(60 * 200);
  EXPECT_EQ(g.face(), FaceType::Start) << "the start face never resets";
}

}  // namespace
}  // namespace qt
