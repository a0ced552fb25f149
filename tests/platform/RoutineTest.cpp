/*
 * Drives routines and delayed calls frame by frame and checks when they resume, nest and stop. A
 * small component notes frame numbers in a list, and the fixture gives each test a fresh scene
 * holding one such component. The tests start a routine or a delayed call, advance the scene by a
 * fixed number of frames and then look at what was recorded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

class Waiter : public Component {
 public:
  std::vector<int64_t> marks;  // frame numbers at which the routine got past each wait

  Routine waitTwice(double first, double second) {
    co_await waitSeconds(first);
    marks.push_back(Time::frameCount());
    co_await waitSeconds(second);
    marks.push_back(Time::frameCount());
  }
  Routine inner() {
    co_await nextFrame();
    marks.push_back(Time::frameCount());
  }
  Routine outer() {
    // The -1 is written before any wait, so it shows that the body starts without a frame having
    // passed.
    marks.push_back(-1);
    co_await inner();
    // The factor 100 tells this mark from the one inner() makes in the same frame: frame 1 gives
    // 1, then 100.
    marks.push_back(Time::frameCount() * 100);
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  test::TestEnvironment env{"routines"};
  Scene scene;
  Waiter* waiter = scene.createObject("waiter")->addComponent<Waiter>();
};

TEST_F(RoutineTest, WaitResumesOnFirstFrameWithEnoughTime) {
  // Started before frame 1: 0.5 s at 1/60 s is 30 frames, then 1 s more is 60.
  waiter->startRoutine(waiter->waitTwice(0.5, 1.0));
  test::stepFrames(scene, 100);
  EXPECT_EQ(waiter->marks, (std::vector<int64_t>{30, 90}));
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndFirst) {
  waiter->startRoutine(waiter->outer());
  EXPECT_EQ(waiter->marks, (std::vector<int64_t>{-1})) << "runs at once up to its first wait";
  test::stepFrames(scene, 3);
  EXPECT_EQ(waiter->marks, (std::vector<int64_t>{-1, 1, 100}));
}

TEST_F(RoutineTest, RoutinesEndWithTheirComponent) {
  waiter->startRoutine(waiter->waitTwice(0.1, 0.1));
  scene.destroy(&waiter->gameObject());
  // The waits would end near frames 6 and 12, so 20 frames go past both.
  test::stepFrames(scene, 20);
  EXPECT_TRUE(scene.findAll<Waiter>().empty());
  SUCCEED() << "no resumption of a destroyed routine (sanitizers check the memory)";
}

TEST_F(RoutineTest, DeactivationStopsRoutines) {
  waiter->startRoutine(waiter->waitTwice(0.1, 0.1));
  EXPECT_EQ(waiter->runningRoutineCount(), 1u);
  waiter->gameObject().setActive(false);
  // The object is active again while the frames run, so the empty list shows a routine that was
  // ended, not one that is paused.
  waiter->gameObject().setActive(true);
  test::stepFrames(scene, 30);
  EXPECT_TRUE(waiter->marks.empty());
  EXPECT_EQ(waiter->runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsFireOnceAndCanBeCancelled) {
  int fired = 0, cancelled = 0;
  waiter->invoke(
      "fire", [&] { ++fired; }, 0.25);
  waiter->invoke(
      "cancel", [&] { ++cancelled; }, 0.25);
  EXPECT_TRUE(waiter->isInvoking("fire"));
  waiter->cancelInvoke("cancel");
  // 14 frames are about 0.233 s, just short of the delay.
  test::stepFrames(scene, 14);
  EXPECT_EQ(fired, 0);
  test::stepFrames(scene, 1);  // frame 15: 0.25 s have passed
  EXPECT_EQ(fired, 1);
  test::stepFrames(scene, 30);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_FALSE(waiter->isInvoking("fire"));
}

}  // namespace
}  // namespace qt
