#pragma once
// Frame-driven countdown timers. The manager ticks each live timer once per
// frame; callers keep the shared handle and may outlive the manager's list.
#include <functional>
#include <memory>
#include <vector>

#include "core/SingletonComponent.h"

namespace qt::TallowfenTimer {

struct TimerEvent {
  // Seconds left at (or below) which a one-time event fires.
  float executionTime = 0;
  std::function<void()> action;
  bool finished = false;
};

class TimerInstance {
 public:
  explicit TimerInstance(float duration) : duration_(duration), timeLeft_(duration) {}

  float Duration() const { return duration_; }
  float TimeLeft() const { return timeLeft_; }
  bool Finished() const { return finished_; }
  bool Running() const { return running_; }
  // A paused timer keeps its time but still runs its update events.
  void setRunning(bool running) { running_ = running; }
  // Progress 0..1; a timer without duration counts as done.
  float Lerp() const;

  // Runs at every tick until the timer finishes, the finishing tick included.
  void addUpdateEvent(std::function<void()> action);
  // Runs once, at the first tick after which TimeLeft() <= executionTime.
  void addOneTimeEvent(std::function<void()> action, float executionTime = 0);

  // One tick by the frame time. Exceptions from the events pass through.
  void Update();

 private:
  float duration_;
  float timeLeft_;
  bool running_ = true;
  bool finished_ = false;
  std::vector<TimerEvent> updateEvents_;
  std::vector<TimerEvent> oneTimeEvents_;
};

class TimerManager : public SingletonComponent<TimerManager> {
 public:
  static constexpr const char* kTypeName = "TallowfenTimer.TimerManager";

  // A running timer, first ticked at the manager's next per-frame update.
  std::shared_ptr<TimerInstance> getTimerInstance(float duration);
  size_t timerCount() const { return timers_.size(); }

 protected:
  void onUpdate() override;

 private:
  std::vector<std::shared_ptr<TimerInstance>> timers_;
};

}  // namespace qt::TallowfenTimer
