#pragma once
// A flag that tells its listeners whenever it changes.
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace qt {

// A handler with an identity: copies of one EventHandler are the same handler,
// so a listener can later remove exactly what it registered. Two handlers built
// from separate callables are never equal, even from the same function.
class EventHandler {
 public:
  EventHandler() = default;
  template <typename F>
  requires(!std::same_as<std::remove_cvref_t<F>, EventHandler> && std::invocable<std::remove_cvref_t<F>&>)
      EventHandler(F&& action)  // NOLINT: implicit, so a lambda can be passed where a handler is expected
      : action_(std::make_shared<const std::function<void()>>(std::forward<F>(action))) {}

  void operator()() const {
    if (action_ && *action_) (*action_)();
  }
  explicit operator bool() const { return action_ && *action_; }
  bool operator==(const EventHandler& other) const { return action_ == other.action_; }

 private:
  std::shared_ptr<const std::function<void()>> action_;
};

class EventBool {
 public:
  EventBool() = default;
  explicit EventBool(bool state);
  EventBool(const EventHandler& handler, bool state = false);  // NOLINT: implicit like the handler itself
  EventBool(const std::vector<EventHandler>& handlers, bool state = false);

  // The same handler may be registered more than once.
  void addEvent(const EventHandler& handler);
  void addEvents(const std::vector<EventHandler>& handlers);
  // Removes the most recent registration of each handler; unknown ones are ignored.
  void removeEvent(const EventHandler& handler);
  void removeEvents(const std::vector<EventHandler>& handlers);

  bool State() const { return state_; }
  // Calls every handler, in registration order, when the value changes.
  void setState(bool state);
  // Inverts the flag and calls every handler.
  void toggle();

  size_t eventCount() const { return events_.size(); }

 private:
  void notify() const;

  std::vector<EventHandler> events_;
  bool state_ = false;
};

}  // namespace qt
