/*
 * Holds a flag and a list of handlers that are called synchronously after a change, so a handler
 * reading State() sees the new value. Constructors set the first state without calling anyone, and
 * empty handlers are dropped on registration.
 */
#include "core/EventBool.h"

#include <algorithm>

namespace qt {

EventBool::EventBool(bool state) : state_(state) {}

EventBool::EventBool(const EventHandler& handler, bool state) : state_(state) { addEvent(handler); }

EventBool::EventBool(const std::vector<EventHandler>& handlers, bool state) : state_(state) { addEvents(handlers); }

void EventBool::addEvent(const EventHandler& handler) {
  if (handler) events_.push_back(handler);
}

void EventBool::addEvents(const std::vector<EventHandler>& handlers) {
  for (const EventHandler& handler : handlers) addEvent(handler);
}

void EventBool::removeEvent(const EventHandler& handler) {
  const auto latest = std::find(events_.rbegin(), events_.rend(), handler);
  // The base of a reverse iterator lies one past its element, so it is advanced once to erase the
  // match itself.
  if (latest != events_.rend()) events_.erase(std::next(latest).base());
}

void EventBool::removeEvents(const std::vector<EventHandler>& handlers) {
  for (const EventHandler& handler : handlers) removeEvent(handler);
}

void EventBool::setState(bool state) {
  if (state == state_) return;
  // Stored before notifying, so a handler that sets the same state again returns above instead of
  // recursing.
  state_ = state;
  notify();
}

void EventBool::toggle() {
  state_ = !state_;
  notify();
}

void EventBool::notify() const {
  // A handler may add or remove handlers; this round calls the ones registered when it began.
  const std::vector<EventHandler> round = events_;
  for (const EventHandler& handler : round) handler();
}

}  // namespace qt
