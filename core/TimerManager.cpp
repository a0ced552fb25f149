#include "core/TimerManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Time.h"

namespace qt::TallowfenTimer {

float TimerInstance::Lerp() const {
  if (duration_ <= 0.0f) return 1.0f;
  return mathf::clamp01(1.0f - timeLeft_ / duration_);
}

void TimerInstance::addUpdateEvent(std::function<void()> action) {
  if (!action) return;
  updateEvents_.push_back(TimerEvent{0.0f, std::move(action), false});
}

void TimerInstance::addOneTimeEvent(std::function<void()> action, float executionTime) {
  if (!action) return;
  oneTimeEvents_.push_back(TimerEvent{executionTime, std::move(action), false});
}

void TimerInstance::Update() {
  if (finished_) return;
  if (running_) timeLeft_ -= Time::deltaTime();

  // Events may register more events; run the ones that were there when the tick began.
  const std::vector<TimerEvent> updates = updateEvents_;
  for (const TimerEvent& event : updates) event.action();

  // Last registered first. Each event leaves the list before it runs, so one
  // that adds another (appended past this point) cannot disturb the walk.
  for (size_t i = oneTimeEvents_.size(); i-- > 0;) {
    if (i >= oneTimeEvents_.size() || oneTimeEvents_[i].executionTime < timeLeft_) continue;
    TimerEvent event = std::move(oneTimeEvents_[i]);
    oneTimeEvents_.erase(oneTimeEvents_.begin() + static_cast<std::ptrdiff_t>(i));
    event.finished = true;
    event.action();
  }

  if (timeLeft_ <= 0.0f) finished_ = true;
}

std::shared_ptr<TimerInstance> TimerManager::getTimerInstance(float duration) {
  auto timer = std::make_shared<TimerInstance>(duration);
  timers_.push_back(timer);
  return timer;
}

void TimerManager::onUpdate() {
  // Timers made during this pass wait for the next frame.
  const size_t count = timers_.size();
  std::vector<const TimerInstance*> failed;
  for (size_t i = 0; i < count; ++i) {
    const std::shared_ptr<TimerInstance> timer = timers_[i];
    try {
      timer->Update();
    } catch (const std::exception& e) {
      Log::error(std::string("[TimerManager] A timer event failed and its timer was removed: ") + e.what());
      failed.push_back(timer.get());
    } catch (...) {
      Log::error("[TimerManager] A timer event failed and its timer was removed.");
      failed.push_back(timer.get());
    }
  }
  std::erase_if(timers_, [&failed](const std::shared_ptr<TimerInstance>& timer) {
    return timer->Finished() || std::find(failed.begin(), failed.end(), timer.get()) != failed.end();
  });
}

}  // namespace qt::TallowfenTimer
