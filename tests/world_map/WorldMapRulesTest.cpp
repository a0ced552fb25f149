/*
 * Checks the rules that turn a world's elements and an optional snapshot of their earlier progress
 * into a plan of icons, waves, sounds and lines, with no scene or screen involved. Small helpers
 * build elements and snapshots from plain tables, and each test compares the resulting plan with
 * expected values. Further tests cover which element gets the focus and how sanitize repairs
 * content before it is planned. Elements are known by their position, so links, progress, snapshot
 * and icons all share one index.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "faces/world/WorldMap.h"

namespace qt {
namespace {

using P = Element::Progress;
constexpr auto L = P::Locked, U = P::Unlocked, C = P::Completed, X = P::Perfected;

// Builds element i from links[i] and progress[i], so progress needs at least as many entries as
// links. The remaining fields keep their defaults.
std::vector<Element> world(const std::vector<std::vector<int>>& links, const std::vector<P>& progress) {
  std::vector<Element> elements;
  for (size_t i = 0; i < links.size(); ++i) {
    Element e;
    e.elementsNext = links[i];
    e.progress = progress[i];
    elements.push_back(e);
  }
  return elements;
}

// Turns a progress list into the earlier state that plan compares with. The second value is the
// same 1 throughout, so the cases differ by progress alone.
std::vector<WorldElementData> snapshot(const std::vector<P>& progress) {
  std::vector<WorldElementData> s;
  for (P p : progress) s.push_back({p, 1});
  return s;
}

// Reduces a plan to one wave number per icon, in element order; -1 means the icon joins no wave.
std::vector<int> waves(const worldmap::Plan& plan) {
  std::vector<int> w;
  for (const auto& icon : plan.icons) w.push_back(icon.creationIndex);
  return w;
}

// One row of the wave table. The links, before, now and expectedWaves lists run by element, while
// expectedSounds runs by wave and is therefore shorter when some icons stay still.
struct WaveCase {
  const char* name;
  std::vector<std::vector<int>> links;
  std::vector<P> before, now;
  std::vector<int> expectedWaves;
  std::vector<worldmap::WaveSound> expectedSounds;
};

TEST(WorldMapWaves, FollowTheGraphFromTheFirstChangedElement) {
  using S = worldmap::WaveSound;
  // In "chain", element 0 goes from U to X and starts wave 0. Its link leads to element 1, which
  // went from L to U and joins wave 1. Element 2 is still L and keeps -1, so two waves give two
  // sounds.
  const WaveCase cases[] = {
      {"chain", {{1}, {2}, {}}, {U, L, L}, {X, U, L}, {0, 1, -1}, {S::Start, S::Continued}},
      {"fork", {{1, 2}, {3}, {3}, {}}, {U, L, L, L}, {C, U, U, L}, {0, 1, 1, -1}, {S::Start, S::Continued}},
      // A cycle back to the start ends the walk: every icon joins one wave only.
      {"cycle", {{1}, {2}, {0}}, {U, L, L}, {X, U, U}, {0, 1, 2}, {S::Start, S::Continued, S::End}},
      // A back link to an element that already popped is not followed again.
      {"back link", {{1}, {0, 2}, {}}, {C, U, L}, {X, X, U}, {0, 1, 2}, {S::Start, S::Continued, S::End}},
      // A changed element that no wave reaches starts a wave of its own.
      {"island", {{}, {}, {}}, {U, L, U}, {C, L, C}, {0, -1, 1}, {S::Start, S::Continued}},
      {"nothing changed", {{1}, {}}, {X, U}, {X, U}, {-1, -1}, {}},
      // Locked again (the lock key): only what is open pops; the locks show at once.
      {"locked again", {{1}, {2}, {}}, {X, X, X}, {U, L, L}, {0, -1, -1}, {S::Start}},
  };
  for (const auto& c : cases) {
    const auto plan = worldmap::plan(world(c.links, c.now), snapshot(c.before));
    EXPECT_EQ(waves(plan), c.expectedWaves) << c.name;
    // Has to stop the test on a mismatch, because the loop below reads expectedSounds with the
    // same index.
    ASSERT_EQ(plan.sounds.size(), c.expectedSounds.size()) << c.name;
    for (size_t i = 0; i < plan.sounds.size(); ++i) {
      EXPECT_EQ(plan.sounds[i].type, c.expectedSounds[i]) << c.name << " sound " << i;
      // Waves start 0.45 apart: the three sounds of "cycle" come at 0, 0.45 and 0.9.
      EXPECT_FLOAT_EQ(plan.sounds[i].delay, 0.45f * static_cast<float>(i)) << c.name;
    }
    for (size_t i = 0; i < plan.icons.size(); ++i) {
      const auto& icon = plan.icons[i];
      // An icon that will pop starts with its old look and changes during the pop; the others show
      // their present state from the start.
      EXPECT_EQ(icon.shownFirst, icon.needsPopup ? c.before[i] : c.now[i]) << c.name << " icon " << i;
      if (c.now[i] == L) EXPECT_EQ(icon.shownFirst, L) << c.name << " icon " << i << ": a locked icon looks locked";
      if (icon.creationIndex >= 0) EXPECT_FLOAT_EQ(icon.delay, 0.45f * static_cast<float>(icon.creationIndex));
    }
  }
}

TEST(WorldMapWaves, ALongChainStopsAfterFifteenWaves) {
  std::vector<std::vector<int>> links;
  std::vector<P> before, now;
  // Twenty elements in a ring, the last linking back to 0. All of them change, so only the limit
  // on waves can end the walk early.
  for (int i = 0; i < 20; ++i) {
    links.push_back({i + 1 < 20 ? i + 1 : 0});
    before.push_back(L);
    now.push_back(C);
  }
  before[0] = U;
  const auto plan = worldmap::plan(world(links, now), snapshot(before));
  EXPECT_EQ(plan.waveCount, 15);
  EXPECT_EQ(plan.icons[15].creationIndex, 15) << "named by wave 14, it would pop in a sixteenth";
  EXPECT_EQ(plan.icons[16].creationIndex, -1) << "never reached: keeps its old look until the next visit";
}

TEST(WorldMapLines, OpenLinksOnceGrowingOnlyTowardsChangedIcons) {
  // 0 -> 1 -> 2, and 2 -> 1 back; 3 is locked.
  const auto elements = world({{1}, {2}, {1, 3}, {}}, {X, C, U, L});
  const auto first = worldmap::plan(elements, std::nullopt);
  ASSERT_EQ(first.lines.size(), 2u) << "the back link 2 -> 1 is the same line as 1 -> 2";
  for (const auto& l : first.lines) EXPECT_FALSE(l.animated) << "a first visit draws every line at once";

  // Against this snapshot element 1 went from U to C and element 2 from L to U. Only element 2 was
  // closed before, so only the line leading to it is new.
  const auto back = worldmap::plan(elements, snapshot({X, U, L, L}));
  ASSERT_EQ(back.lines.size(), 2u);
  // The growing line is expected ahead of the still one, although 0 -> 1 comes first among the
  // links.
  EXPECT_EQ(back.lines[0].from, 1);
  EXPECT_EQ(back.lines[0].to, 2);
  EXPECT_TRUE(back.lines[0].animated) << "grows towards the element that opened";
  EXPECT_FLOAT_EQ(back.lines[0].delay, 0.0f);
  EXPECT_FALSE(back.lines[1].animated) << "0 -> 1 did not change";
}

TEST(WorldMapLines, ASnapshotOfAnotherLengthMeansNoPopups) {
  // Three old entries cannot be matched to two elements, so the plan acts as on a first visit. The
  // snapshot it returns has the present length and progress, ready for the next comparison.
  const auto plan = worldmap::plan(world({{1}, {}}, {X, U}), snapshot({L, L, L}));
  EXPECT_EQ(waves(plan), (std::vector<int>{-1, -1}));
  EXPECT_TRUE(plan.sounds.empty());
  EXPECT_EQ(plan.snapshot.size(), 2u);
  EXPECT_EQ(plan.snapshot[0].progress, X);
}

TEST(WorldMapFocus, FirstUnlockedThenFirstCompletedElseNone) {
  const struct {
    std::vector<P> progress;
    bool has;
    int index;
  } cases[] = {
      {{X, C, U, U}, true, 2}, {{C, X, C}, true, 0}, {{X, X}, false, 0}, {{L, L}, false, 0}, {{}, false, 0},
  };
  for (const auto& c : cases) {
    std::vector<std::vector<int>> links(c.progress.size());
    // Starting at -1 shows that the call writes the index even when it finds nothing: the expected
    // value is then 0.
    int index = -1;
    EXPECT_EQ(worldmap::checkNeedsFocus(world(links, c.progress), index), c.has);
    EXPECT_EQ(index, c.index);
  }
}

TEST(WorldMapContent, BadContentIsRepairedAndLogged) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto elements = world({{1, 7, -1}, {0}, {2}}, {U, L, C});
  elements[1].buttonLocation = {nan, 2};
  elements[2].buttonLocation = {1e30f, 0};
  // Problems are counted per element here: the two bad links of element 0 count once, and the bad
  // positions of elements 1 and 2 once each.
  EXPECT_EQ(worldmap::sanitize(elements, "bad"), 3);
  EXPECT_EQ(elements[0].elementsNext, std::vector<int>{1});
  EXPECT_EQ(elements[1].buttonLocation.x, 0.0f);
  EXPECT_EQ(elements[2].buttonLocation.x, 0.0f);
  // A self link draws no line and does not hang the waves.
  const auto plan = worldmap::plan(elements, snapshot({L, L, L}));
  // Element 0 opens wave 0 and its only remaining link leads to a locked element. Element 2
  // changed too but is linked only to itself, so it starts wave 1.
  EXPECT_EQ(plan.icons[2].creationIndex, 1);
  EXPECT_TRUE(plan.lines.empty());

  std::vector<Element> many(30);
  // Cutting 30 elements to 25 counts as one problem, not five; an empty world below counts as one
  // as well.
  EXPECT_EQ(worldmap::sanitize(many, "big"), 1);
  EXPECT_EQ(many.size(), 25u);
  std::vector<Element> none;
  EXPECT_EQ(worldmap::sanitize(none, "empty"), 1);
  EXPECT_TRUE(worldmap::plan(none, std::nullopt).icons.empty());
}

}  // namespace
}  // namespace qt
