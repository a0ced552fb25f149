#include <gtest/gtest.h>

#include "faces/sky/SkyMap.h"

namespace qt {
namespace {

using P = Element::Progress;
constexpr auto L = P::Locked, U = P::Unlocked, C = P::Completed, X = P::Perfected;

std::vector<Element> sky(const std::vector<P>& progress) {
  std::vector<Element> elements;
  for (size_t i = 0; i < progress.size(); ++i) {
    Element e;
    e.elementsNext = {static_cast<int>((i + 1) % progress.size())};
    e.progress = progress[i];
    elements.push_back(e);
  }
  return elements;
}

std::optional<std::vector<WorldElementData>> snapshot(const std::vector<P>& progress) {
  std::vector<WorldElementData> s;
  s.reserve(progress.size());
  for (P p : progress) s.push_back({p, 1});
  return s;
}

TEST(SkyMapRules, EveryChangedOpenIconPopsAtOnceWithOneSound) {
  struct Case {
    const char* name;
    std::optional<std::vector<WorldElementData>> before;
    std::vector<P> now;
    std::vector<int> waves;  // 0 = pops, -1 = shown as it is
    bool endSound;
  };
  const Case cases[] = {
      // Two puzzles solved far apart in the graph still pop together, not in waves.
      {"two solved", snapshot({U, U, U, U}), {X, U, U, C}, {0, -1, -1, 0}, true},
      {"nothing changed", snapshot({X, U, C}), {X, U, C}, {-1, -1, -1}, false},
      // A change to Locked (a reset elsewhere) is shown at once, silently.
      {"locked again", snapshot({X, U}), {L, U}, {-1, -1}, false},
      {"first visit", std::nullopt, {X, C, U}, {-1, -1, -1}, false},
      {"snapshot of another length", snapshot({U, U}), {X, U, U}, {-1, -1, -1}, false},
  };
  for (const Case& c : cases) {
    const skymap::Plan plan = skymap::plan(sky(c.now), c.before);
    ASSERT_EQ(plan.icons.size(), c.now.size()) << c.name;
    for (size_t i = 0; i < plan.icons.size(); ++i) {
      EXPECT_EQ(plan.icons[i].creationIndex, c.waves[i]) << c.name << " icon " << i;
      EXPECT_FLOAT_EQ(plan.icons[i].delay, 0.0f) << c.name << " icon " << i;
      // A popping icon first shows what it showed before; any other shows what is.
      const P shown = c.waves[i] == 0 ? (*c.before)[i].progress : c.now[i];
      EXPECT_EQ(plan.icons[i].shownFirst, shown) << c.name << " icon " << i;
    }
    EXPECT_EQ(plan.endSound, c.endSound) << c.name;
    ASSERT_EQ(plan.snapshot.size(), c.now.size()) << c.name;
    for (size_t i = 0; i < c.now.size(); ++i) EXPECT_EQ(plan.snapshot[i].progress, c.now[i]) << c.name;
  }
}

}  // namespace
}  // namespace qt
