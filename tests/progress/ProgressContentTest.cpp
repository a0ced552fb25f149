// The progress rules driven by a few hand-made worlds and nothing else: no
// scene, no application root. The rules read only the content they are given.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Log.h"
#include "progress/ProgressContent.h"
#include "progress/SaveData.h"

namespace qt {
namespace {

constexpr auto L = Element::Progress::Locked;
constexpr auto U = Element::Progress::Unlocked;
constexpr auto C = Element::Progress::Completed;
constexpr auto P = Element::Progress::Perfected;

using Worlds = std::vector<std::string>;

// Worlds given as their elements' kinds ('p' puzzle, 'n' story page), each
// element leading to the next.
struct ContentFixture {
  std::vector<std::unique_ptr<WorldEditor>> editors;
  std::vector<Universe> universes;
  GameMode mode;
  ProgressContent content{&universes, &mode};

  ContentFixture(const std::vector<Worlds>& worldsPerUniverse, GameMode m = GameMode::Release) : mode(m) {
    for (const auto& worlds : worldsPerUniverse) {
      Universe universe;
      for (const auto& kinds : worlds) universe.worlds.push_back(world(kinds));
      universe.sky = world("ppp");
      universes.push_back(universe);
    }
    SaveData::useContent(&content);
  }
  ~ContentFixture() { SaveData::releaseContent(&content); }
  ContentFixture(const ContentFixture&) = delete;
  ContentFixture& operator=(const ContentFixture&) = delete;

  WorldEditor* world(const std::string& kinds) {
    auto editor = std::make_unique<WorldEditor>();
    for (size_t i = 0; i < kinds.size(); ++i) {
      Element e;
      e.elementType = kinds[i] == 'n' ? Element::ElementType::Narrative : Element::ElementType::Puzzle;
      e.elementsNext = {static_cast<int>(i + 1 < kinds.size() ? i + 1 : 0)};
      editor->elements.push_back(e);
    }
    editors.push_back(std::move(editor));
    return editors.back().get();
  }
};

void setWorld(SaveData& record, int u, int w, const std::vector<Element::Progress>& values) {
  for (size_t e = 0; e < values.size(); ++e)
    record.progress.saveUniverses[static_cast<size_t>(u)].saveWorlds[static_cast<size_t>(w)].saveElements[e] =
        values[e];
}

TEST(ProgressContent, SelectingAUniverseWalksItsOwnWorlds) {
  // Universe 1 has two worlds, universe 0 four: the cursor stops at the last
  // world that is open in the universe chosen, never past that universe's end.
  ContentFixture fixture({Worlds{"pp", "pp", "pp", "pp"}, Worlds{"pp", "pp"}});
  SaveData record;
  setWorld(record, 0, 1, {U});
  setWorld(record, 0, 2, {C});
  record.selectUniverse(0);
  EXPECT_EQ(record.getSaveCache().world, 2);
  setWorld(record, 1, 1, {U});
  setWorld(record, 1, 2, {U});  // a slot past universe 1's content
  record.selectUniverse(1);
  EXPECT_EQ(record.getSaveCache().world, 1);
}

TEST(ProgressContent, FinishingAWorldCountsOnlyItsPuzzles) {
  ContentFixture fixture({Worlds{"pnp", "pp"}});
  SaveData record;
  struct Case {
    std::vector<Element::Progress> progress;
    bool finished;
  } cases[] = {
      {{P, L, P}, true},   // a story page does not hold a world back
      {{P, P, C}, false},  // a completed puzzle does
      {{U, P, P}, false},
  };
  for (const auto& c : cases) {
    setWorld(record, 0, 0, c.progress);
    EXPECT_EQ(record.isWorldFinished(0, 0), c.finished) << static_cast<int>(c.progress[0]);
  }
  // A world the content does not have counts as finished, with an error.
  LogCapture log;
  EXPECT_TRUE(record.isWorldFinished(0, 2));
  EXPECT_TRUE(log.contains("[SaveData] isWorldFinished: world 2 is not valid."));
}

TEST(ProgressContent, ProgressRatioOverTheGivenPuzzles) {
  // Ten puzzles and a story page: 4 perfected and 2 completed give one half.
  ContentFixture fixture({Worlds{"ppppn", "pppppp"}});
  SaveData record;
  setWorld(record, 0, 0, {P, P, C, U, P});
  setWorld(record, 0, 1, {P, P, C, L, L, L});
  EXPECT_FLOAT_EQ(record.progress.getProgressPercentNormalized(0), 0.5f);
  EXPECT_FLOAT_EQ(record.progress.getProgressPercentNormalized(1), 0.0f) << "no such universe";
}

TEST(ProgressContent, OnlyTheExhibitionModeOpensEveryUniverse) {
  struct Case {
    GameMode mode;
    bool secondOpen;
  } cases[] = {
      {GameMode::Release, false},
      {GameMode::Developer, false},
      {GameMode::StorePreviews, false},
      {GameMode::Exhibition, true},
  };
  for (const auto& c : cases) {
    ContentFixture fixture({Worlds{"pp"}, Worlds{"pp"}}, c.mode);
    SaveData record;
    record.setCurrentUniverse(1);
    EXPECT_EQ(record.progress.isUniverseAvailable(1), c.secondOpen) << static_cast<int>(c.mode);
    record.fallbackCheck(1, 2);
    EXPECT_EQ(record.getSaveCache().universe, c.secondOpen ? 1 : 0) << static_cast<int>(c.mode);
  }
}

TEST(ProgressContent, WithoutContentTheRulesSeeNoUniverses) {
  {
    ContentFixture fixture({Worlds{"pp"}}, GameMode::Exhibition);
    EXPECT_TRUE(SaveData().progress.isUniverseAvailable(2));
    // Taking back content that is not the one in use changes nothing.
    ProgressContent other;
    SaveData::releaseContent(&other);
    EXPECT_TRUE(SaveData().progress.isUniverseAvailable(2));
  }
  SaveData record;
  EXPECT_FALSE(record.progress.isUniverseAvailable(2)) << "the fixture's exhibition mode is gone with it";
  EXPECT_FLOAT_EQ(record.progress.getProgressPercentNormalized(0), 0.0f);
  LogCapture log;
  EXPECT_TRUE(record.isWorldFinished(0, 0));
  EXPECT_TRUE(log.contains("[SaveData] isWorldFinished: universe 0 is not valid."));
}

}  // namespace
}  // namespace qt
