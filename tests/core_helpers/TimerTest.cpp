/*
 * Drives countdown timers through a scene, one frame at a time, and checks what their owners see.
 * A scene step makes the manager tick its timers; a tick lowers the time left, runs the update
 * events and then the one-time events that have come due, and a finished or throwing timer drops
 * off the manager's list. The tests read results through the shared timer pointer, which stays
 * usable after that removal. Frame times are mostly binary fractions such as 0.25, so exact float
 * comparisons hold.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/TimerManager.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace qt {
namespace {

using TallowfenTimer::TimerInstance;
using TallowfenTimer::TimerManager;

class TimerTest : public ::testing::Test {
 protected:
  void stepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) scene.step(dt);
  }

  // Declared before `manager`, so the scene already exists when Instance() is called; members are
  // initialised in declaration order.
  Scene scene;
  TimerManager& manager = TimerManager::Instance();
};

TEST_F(TimerTest, ManagerIsCreatedOnFirstUse) {
  EXPECT_NE(nullptr, scene.find("TallowfenTimer.TimerManager"));
  EXPECT_EQ(&manager, &TimerManager::Instance());
}

TEST_F(TimerTest, NewTimerRunsAndIsTickedFromTheNextFrame) {
  const auto timer = manager.getTimerInstance(1.0f);
  EXPECT_TRUE(timer->Running());
  EXPECT_FALSE(timer->Finished());
  EXPECT_EQ(1.0f, timer->Duration());
  EXPECT_EQ(1.0f, timer->TimeLeft());
  EXPECT_EQ(0.0f, timer->Lerp());
  scene.step(0.25f);
  EXPECT_EQ(0.75f, timer->TimeLeft());
}

TEST_F(TimerTest, LerpOfATwoSecondTimerAfterHalfASecond) {
  const auto timer = manager.getTimerInstance(2.0f);
  stepFrames(2, 0.25f);
  EXPECT_FLOAT_EQ(0.25f, timer->Lerp());
  // Ten more steps make 3 s in total, a second past the end of this 2 s timer.
  stepFrames(10, 0.25f);
  EXPECT_EQ(1.0f, timer->Lerp()) << "clamped once time is up";
}

TEST_F(TimerTest, OneTimeEventFiresInTheFirstFrameAtOrBelowItsTime) {
  const auto timer = manager.getTimerInstance(1.0f);
  int updates = 0;
  // The -1 values mean "not fired yet"; real time left and frame numbers here are not negative.
  int updatesWhenFired = -1;
  float leftWhenFired = -1;
  int64_t frameWhenFired = -1;
  timer->addUpdateEvent([&] { ++updates; });
  timer->addOneTimeEvent(
      [&] {
        updatesWhenFired = updates;
        leftWhenFired = timer->TimeLeft();
        frameWhenFired = scene.frameCount();
      },
      0.5f);

  // 0.125 is exact in binary: frame 4 leaves exactly 0.5 s, which already counts.
  stepFrames(3, 0.125f);
  EXPECT_EQ(-1, frameWhenFired);
  scene.step(0.125f);
  EXPECT_EQ(4, frameWhenFired);
  EXPECT_EQ(0.5f, leftWhenFired);
  EXPECT_EQ(4, updatesWhenFired) << "the update events of that tick run before it";

  stepFrames(10, 0.125f);
  EXPECT_EQ(4, frameWhenFired) << "fires once";
}

TEST_F(TimerTest, OneTimeEventWithRealFrameTimes) {
  const auto timer = manager.getTimerInstance(1.0f);
  std::vector<float> leftAfterFrame;
  float leftWhenFired = -1;
  // Update events run before one-time events in a tick, so the last entry belongs to the tick in
  // which the one-time event fires.
  timer->addUpdateEvent([&] { leftAfterFrame.push_back(timer->TimeLeft()); });
  timer->addOneTimeEvent([&] { leftWhenFired = timer->TimeLeft(); }, 0.5f);
  // 1/60 is not exact in binary, so the firing frame is found by looping rather than fixed; half a
  // second takes about 30 frames, and 40 keeps a broken timer from looping forever.
  for (int i = 0; i < 40 && leftWhenFired < 0; ++i) scene.step(1.0f / 60);
  // The check below reads the entry before the last one.
  ASSERT_GE(leftAfterFrame.size(), 2u);
  EXPECT_LE(leftWhenFired, 0.5f);
  EXPECT_EQ(leftWhenFired, leftAfterFrame.back());
  EXPECT_GT(leftAfterFrame[leftAfterFrame.size() - 2], 0.5f) << "not a frame late";
}

TEST_F(TimerTest, FinishingTickRunsItsEventsThenTheTimerLeavesTheList) {
  const auto timer = manager.getTimerInstance(0.5f);
  std::string trace;
  timer->addUpdateEvent([&] { trace += 'u'; });
  timer->addOneTimeEvent([&] { trace += 'E'; });  // default: when the timer ends
  stepFrames(2, 0.25f);
  EXPECT_EQ("uuE", trace);
  EXPECT_TRUE(timer->Finished());
  EXPECT_EQ(0u, manager.timerCount());

  stepFrames(3, 0.25f);
  timer->Update();  // a finished timer does nothing, even when ticked by hand
  EXPECT_EQ("uuE", trace);
  EXPECT_EQ(0.0f, timer->TimeLeft());
}

TEST_F(TimerTest, OneTimeEventsDueTogetherRunLastRegisteredFirst) {
  const auto timer = manager.getTimerInstance(1.0f);
  std::string trace;
  timer->addOneTimeEvent([&] { trace += '1'; }, 0.5f);
  timer->addOneTimeEvent([&] { trace += '2'; }, 0.8f);
  timer->addOneTimeEvent([&] { trace += '3'; }, 0.5f);
  // Leaves 0.75 s: below 0.8, so '2' runs, but still above 0.5. The next step reaches 0.5, where
  // '3' runs before '1' because it was added later.
  scene.step(0.25f);
  EXPECT_EQ("2", trace);
  scene.step(0.25f);
  EXPECT_EQ("231", trace);
}

TEST_F(TimerTest, PausedTimerKeepsItsTimeButRunsUpdateEvents) {
  const auto timer = manager.getTimerInstance(1.0f);
  int updates = 0;
  timer->addUpdateEvent([&] { ++updates; });
  scene.step(0.25f);
  timer->setRunning(false);
  EXPECT_FALSE(timer->Running());
  // Five paused ticks plus the one before the pause give six updates, while the time stays at
  // 0.75.
  stepFrames(5, 0.25f);
  EXPECT_EQ(0.75f, timer->TimeLeft());
  EXPECT_EQ(6, updates);
  timer->setRunning(true);
  // Three steps of 0.25 s use up the 0.75 s kept through the pause.
  stepFrames(3, 0.25f);
  EXPECT_TRUE(timer->Finished());
}

TEST_F(TimerTest, RemovingAFinishedTimerDoesNotSkipTheNext) {
  const auto shortTimer = manager.getTimerInstance(0.25f);
  const auto longTimer = manager.getTimerInstance(1.0f);
  const auto third = manager.getTimerInstance(1.0f);
  // The first step finishes and removes shortTimer, the first in the list. Were its neighbour
  // skipped by that removal, longTimer would have 0.75 s left instead of 0.5.
  stepFrames(2, 0.25f);
  EXPECT_TRUE(shortTimer->Finished());
  EXPECT_EQ(0.5f, longTimer->TimeLeft());
  EXPECT_EQ(0.5f, third->TimeLeft());
  EXPECT_EQ(2u, manager.timerCount());
}

TEST_F(TimerTest, FailingTimerIsRemovedAndTheOthersGoOn) {
  // Set up before the failing step so that the message logged there is caught.
  const LogCapture log;
  const auto before = manager.getTimerInstance(1.0f);
  // Placed between two healthy timers to show that neither side of the list is disturbed.
  const auto failing = manager.getTimerInstance(1.0f);
  const auto after = manager.getTimerInstance(1.0f);
  int failingCalls = 0;
  failing->addUpdateEvent([&] {
    ++failingCalls;
    throw std::runtime_error("broken line");
  });

  scene.step(0.25f);
  EXPECT_EQ(1, failingCalls);
  EXPECT_EQ(0.75f, before->TimeLeft());
  EXPECT_EQ(0.75f, after->TimeLeft()) << "the timer after the failing one still ticked";
  EXPECT_EQ(2u, manager.timerCount());
  EXPECT_TRUE(log.contains("[TimerManager]"));
  EXPECT_TRUE(log.contains("broken line"));

  stepFrames(2, 0.25f);
  EXPECT_EQ(1, failingCalls);
  EXPECT_EQ(0.25f, after->TimeLeft());
}

TEST_F(TimerTest, TimerMadeDuringATickWaitsForTheNextFrame) {
  const auto outer = manager.getTimerInstance(1.0f);
  std::shared_ptr<TimerInstance> inner;
  // A threshold equal to the whole duration is already met after the first tick, at 0.75 s left.
  outer->addOneTimeEvent([&] { inner = manager.getTimerInstance(1.0f); }, 1.0f);
  scene.step(0.25f);
  ASSERT_NE(nullptr, inner);
  EXPECT_EQ(1.0f, inner->TimeLeft());
  scene.step(0.25f);
  EXPECT_EQ(0.75f, inner->TimeLeft());
}

TEST_F(TimerTest, EventsAddedDuringATickRunFromTheNextTick) {
  const auto timer = manager.getTimerInstance(1.0f);
  int added = 0;
  bool registered = false;
  timer->addUpdateEvent([&] {
    // Without this guard another counter event would be added on every tick and `added` would grow
    // faster than one per tick.
    if (registered) return;
    registered = true;
    timer->addUpdateEvent([&] { ++added; });
  });
  scene.step(0.25f);
  EXPECT_EQ(0, added);
  scene.step(0.25f);
  EXPECT_EQ(1, added);
}

TEST_F(TimerTest, ZeroDurationTimerFinishesOnItsFirstTick) {
  const auto timer = manager.getTimerInstance(0.0f);
  // Already complete before any tick: with no duration there is nothing to divide by, and the
  // result is 1 rather than NaN.
  EXPECT_EQ(1.0f, timer->Lerp());
  bool ended = false;
  timer->addOneTimeEvent([&] { ended = true; });
  scene.step(1.0f / 60);
  EXPECT_TRUE(ended);
  EXPECT_TRUE(timer->Finished());
}

}  // namespace
}  // namespace qt
