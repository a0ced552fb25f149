/*
 * Exercises a boolean that calls registered handlers when its value is set to something new or
 * toggled. The handlers append a letter to one shared string, so comparing that string shows both
 * how many calls were made and in what order. The tests go from plain changes to removal by
 * handler identity, empty handlers and a handler that removes itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/EventBool.h"

namespace qt {
namespace {

// Handlers that write their name into one shared trace.
struct Recorder {
  std::string trace;
  // The handler holds a pointer to this Recorder, so the Recorder must stay put and outlive the
  // calls.
  EventHandler make(char name) {
    return EventHandler([this, name] { trace += name; });
  }
};

TEST(EventBoolTest, CallsHandlersOnlyWhenTheValueChanges) {
  Recorder rec;
  EventBool flag(rec.make('a'), false);
  flag.setState(true);
  flag.setState(true);
  EXPECT_EQ("a", rec.trace);
  EXPECT_TRUE(flag.State());
  flag.setState(false);
  EXPECT_EQ("aa", rec.trace);
  EXPECT_FALSE(flag.State());
}

TEST(EventBoolTest, ToggleAlwaysCalls) {
  Recorder rec;
  EventBool flag(rec.make('t'), true);
  flag.toggle();
  EXPECT_FALSE(flag.State());
  flag.toggle();
  EXPECT_TRUE(flag.State());
  EXPECT_EQ("tt", rec.trace);
}

TEST(EventBoolTest, HandlersRunInRegistrationOrderAndMayRepeat) {
  Recorder rec;
  const EventHandler a = rec.make('a');
  // The list becomes a, b, a, c.
  EventBool flag(std::vector<EventHandler>{a, rec.make('b')});
  flag.addEvent(a);
  flag.addEvents({rec.make('c')});
  flag.setState(true);
  EXPECT_EQ("abac", rec.trace);
}

TEST(EventBoolTest, RemoveTakesTheMostRecentRegistration) {
  Recorder rec;
  const EventHandler a = rec.make('a');
  const EventHandler b = rec.make('b');
  EventBool flag;
  flag.addEvents({a, b, a});
  flag.removeEvent(a);
  flag.setState(true);
  EXPECT_EQ("ab", rec.trace);  // removing the first one would leave "ba"

  rec.trace.clear();
  flag.removeEvents({a, b, a});  // the second `a` is no longer registered
  EXPECT_EQ(0u, flag.eventCount());
  flag.setState(false);
  EXPECT_EQ("", rec.trace);
}

TEST(EventBoolTest, RemovingAnUnknownHandlerIsIgnored) {
  Recorder rec;
  const EventHandler a = rec.make('a');
  EventBool flag(a);
  // Removal goes by identity, so an equal-looking handler from a second make() must not match.
  flag.removeEvent(rec.make('a'));  // same code, different handler
  flag.removeEvent(EventHandler());
  EXPECT_EQ(1u, flag.eventCount());
  flag.setState(true);
  EXPECT_EQ("a", rec.trace);
}

TEST(EventBoolTest, NoHandlersAndEmptyHandlers) {
  EventBool flag(EventHandler(), true);
  EXPECT_EQ(0u, flag.eventCount());
  flag.setState(false);
  flag.toggle();
  EXPECT_TRUE(flag.State());
}

TEST(EventBoolTest, HandlerMayRemoveItselfWhileBeingCalled) {
  Recorder rec;
  EventBool flag;
  EventHandler once;
  // Assigned after its declaration so that the lambda can refer to the very handler it removes.
  once = EventHandler([&] {
    rec.trace += 'o';
    flag.removeEvent(once);
  });
  flag.addEvents({once, rec.make('b')});
  // The first change still reaches b after the removal; the second runs b alone.
  flag.setState(true);
  flag.setState(false);
  EXPECT_EQ("obb", rec.trace);
}

}  // namespace
}  // namespace qt
