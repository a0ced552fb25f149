// What the next map compares with: the last map's icons, only for the same place.
#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "progress/MapSnapshot.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

using P = Element::Progress;

// The steps run in order on one shared store, each relying on what the one before left there.
TEST(MapSnapshot, OnlyTheNextMapOfTheSamePlaceSeesWhatTheLastOneShowed) {
  test::TestEnvironment env("map-snapshot");
  Scene scene;
  MapSnapshot& maps = MapSnapshot::Instance();
  EXPECT_FALSE(maps.of(0, 0).has_value()) << "before any map";
  maps.keep(0, 2, {{P::Perfected, 1}, {P::Unlocked, 0}});
  const struct {
    const char* name;
    int universe, world;
    bool sees;
  } cases[] = {{"the same world", 0, 2, true},
               {"another world of the universe", 0, 3, false},
               {"the same world number in another universe", 1, 2, false}};
  for (const auto& c : cases) EXPECT_EQ(maps.of(c.universe, c.world).has_value(), c.sees) << c.name;
  // The lookups above, two of them for other places, have not used up or replaced the snapshot.
  const auto seen = maps.of(0, 2);
  ASSERT_TRUE(seen.has_value());
  ASSERT_EQ(seen->size(), 2u);
  EXPECT_EQ((*seen)[0].progress, P::Perfected);
  // Icons come back in the order they were kept: the second was {Unlocked, 0}.
  EXPECT_EQ((*seen)[1].type, 0);

  maps.forget();
  EXPECT_FALSE(maps.of(0, 2).has_value()) << "forgotten, the same place starts afresh too";
  maps.keep(0, 3, {});
  // A map without icons still counts as a map that was shown, so an empty list is not the same as
  // no snapshot.
  EXPECT_TRUE(maps.of(0, 3).has_value());
  EXPECT_FALSE(maps.of(0, 2).has_value()) << "a map of another place replaces the snapshot";
}

}  // namespace
}  // namespace qt
