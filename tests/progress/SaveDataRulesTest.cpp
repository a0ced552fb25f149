/*
 * Checks the rules that open elements, worlds and skies, move the cursor through them, and read
 * and write the save. The tests build small worlds from lists of links, write progress values
 * straight into the record, place the cursor and then call a rule. Unlocking and moving on start
 * from the element under the cursor, so progress and cursor have to be in place before the call.
 * The last two tests need no world: they take the record to JSON and back, and compare.
 */
#include <gtest/gtest.h>

#include "platform/Json.h"
#include "platform/Log.h"
#include "tests/support/TestGame.h"

namespace qt {
namespace {

using namespace test;

TEST(SaveDataFresh, OpensFirstElementsAndSkies) {
  TestGame game("fresh", {chain(3)});
  const SaveData fresh;
  // The record has its full set of slots, 3 universes of 10 worlds of 25 elements, however small
  // the content is.
  for (int u = 0; u < 3; ++u)
    for (int w = 0; w < 10; ++w)
      for (int e = 0; e < 25; ++e) {
        // Slot 9 is the sky, open in all its elements even in universes that are not available
        // yet. Elsewhere only the very first element of a universe is open.
        const auto expected = (w == 9 || (w == 0 && e == 0)) ? U : L;
        ASSERT_EQ(fresh.progress.saveUniverses[u].saveWorlds[w].saveElements[e], expected) << u << "/" << w << "/" << e;
      }
  EXPECT_EQ(fresh.progress.universeAvailable, (std::vector<bool>{true, false, false}));
  game.save().selectUniverse(0);
  EXPECT_EQ(game.save().getSaveCache().world, 0);
}

TEST(SaveDataUnlocking, LinkedElementsOpenWithoutLoweringOthers) {
  WorldSpec w;
  w.links = {{1}, {2}, {3}, {4, 6}, {5}, {6}, {0}};
  TestGame game("unlock-links", {w});
  game.setWorld(0, {P, P, P, P, C, L, L});
  // Element 3 links to 4 and 6. Element 4 is already Completed and must not drop to Unlocked, 6
  // opens, and 5 stays locked because only 4 leads to it.
  game.save().setCurrentElement(3);
  game.save().setNextElementsUnlocked(game.world(0));
  EXPECT_EQ(game.get(0, 4), C);
  EXPECT_EQ(game.get(0, 6), U);
  EXPECT_EQ(game.get(0, 5), L);
}

TEST(SaveDataUnlocking, DeadEndOpensTheLowestLockedElement) {
  WorldSpec w;
  w.links = {{1}, {0}, {0}, {0}};
  TestGame game("unlock-deadend", {w});
  game.setWorld(0, {P, P, L, L});
  // Element 1 links only to 0, which is perfected, so following links opens nothing. The rule then
  // searches the whole world and finds 2 before 3.
  game.save().setCurrentElement(1);
  LogCapture log;
  game.save().setNextElementsUnlocked(game.world(0));
  EXPECT_EQ(game.get(0, 2), U);
  EXPECT_EQ(game.get(0, 3), L) << "only the lowest";
  EXPECT_TRUE(log.contains("Needed to unlock element 2 because there were not unlocked connected elements."));
  EXPECT_TRUE(log.contains("[SaveData] World: 0, 2 of 4 elements perfected."));
}

TEST(SaveDataUnlocking, PerfectWorldOpensTheNextSlotEvenTheSpareOne) {
  // World index 1 is the last ordinary world: the slot after it is spare.
  TestGame game("unlock-next", {chain(2), chain(2)});
  game.save().setCurrentWorld(1);
  game.setWorld(1, {P, P});
  game.save().setNextElementsUnlocked(game.world(1));
  EXPECT_EQ(game.get(2, 0), U);
}

TEST(SaveDataUnlocking, SixthWorldPerfectedOpensTheSky) {
  std::vector<WorldSpec> worlds(7, chain(2));
  TestGame game("sky", worlds);
  game.save().setCurrentWorld(5);
  game.setWorld(5, {P, P});
  // Perfecting world 5 is not enough by itself: the check passes only after
  // setNextElementsUnlocked has opened the world that follows. Callers need that order too.
  game.save().checkForSkyUnlock();
  EXPECT_FALSE(game.save().progress.isSkyAvailable(0));
  game.save().setNextElementsUnlocked(game.world(5));
  game.save().checkForSkyUnlock();
  EXPECT_TRUE(game.save().progress.isSkyAvailable(0));
  // Standing in the seventh world opens it too.
  game.save().progress.skyIsAvailable(0, false);
  game.save().setCurrentWorld(6);
  // With the seventh world's first element locked again, only the cursor's place can open the sky.
  game.set(6, 0, L);
  game.save().checkForSkyUnlock();
  EXPECT_TRUE(game.save().progress.isSkyAvailable(0));
}

TEST(SaveDataWorldStates, NarrativesCountForFinishingButNotForOpening) {
  WorldSpec w;
  w.links = {{1}, {2}, {0}};
  w.narrative = {false, true, false};
  TestGame game("narratives", {w, chain(1)});
  game.setWorld(0, {C, P, C});
  EXPECT_FALSE(game.save().isCurrentWorldFinished()) << "completed puzzles are not enough";
  // Finishing and opening measure differently. With {P, C, P} both puzzles are perfected, so the
  // world is finished, but the next world opens only once the narrative is perfected as well.
  game.setWorld(0, {P, C, P});
  EXPECT_TRUE(game.save().isCurrentWorldFinished());
  game.set(1, 0, L);
  game.save().setNextElementsUnlocked(game.world(0));
  EXPECT_EQ(game.get(1, 0), L) << "a narrative left at Completed keeps the next world closed";
}

TEST(SaveDataNextElement, PrefersUnlockedOverEarlierCompleted) {
  WorldSpec w;
  w.links = {{1, 2}, {0}, {0}};
  TestGame game("next-pref", {w});
  // Both links of element 0 can be played. Element 1 comes first but is Completed, so the Unlocked
  // element 2 wins.
  game.setWorld(0, {C, C, U});
  EXPECT_TRUE(game.save().incrementElement(game.world(0)));
  EXPECT_EQ(game.save().getSaveCache().element, 2);
}

TEST(SaveDataNextElement, FallsBackThenGivesUp) {
  WorldSpec w;
  w.links = {{1}, {0}, {0}, {0}};
  TestGame game("next-fallback", {w});
  // The only link leads to a perfected element, so the search widens to the whole world. Elements
  // 0 and 3 are Completed and the lower one is taken, which is the current one: the call returns
  // true though the cursor stays put.
  game.setWorld(0, {C, P, L, C});
  EXPECT_TRUE(game.save().incrementElement(game.world(0)));
  EXPECT_EQ(game.save().getSaveCache().element, 0) << "the lowest open element of the world";
  // Perfected and locked elements are no targets, so nothing is left to play; the call returns
  // false and leaves the cursor alone.
  game.setWorld(0, {P, P, L, L});
  game.save().setCurrentElement(0);
  EXPECT_FALSE(game.save().incrementElement(game.world(0)));
  EXPECT_EQ(game.save().getSaveCache().element, 0);
}

TEST(SaveDataNextElement, ReplayedWorldGoesInAuthoredOrder) {
  WorldSpec w;
  w.links = {{2}, {0}, {1}};
  TestGame game("next-replay", {w, chain(1)});
  game.setWorld(0, {P, P, P});
  game.set(1, 0, C);  // the next world has been entered
  // In a replay the step goes by index and does not mind that element 1 is already perfected.
  EXPECT_TRUE(game.save().incrementElement(game.world(0)));
  EXPECT_EQ(game.save().getSaveCache().element, 1) << "element 0 + 1, not its link to 2";
  game.save().setCurrentElement(2);  // the last element: the link rules apply again, and nothing is open
  EXPECT_FALSE(game.save().incrementElement(game.world(0)));
  EXPECT_EQ(game.save().getSaveCache().element, 2);
  // Just finished (next world open but unplayed): not a replay, links apply.
  game.setWorld(0, {P, P, P});
  // The next world's first element tells the two cases apart: Completed above meant a replay,
  // Unlocked means just finished. The link from 0 now leads to the perfected element 2, so there
  // is no target.
  game.set(1, 0, U);
  game.save().setCurrentElement(0);
  EXPECT_TRUE(game.save().isCurrentWorldJustFinished());
  EXPECT_FALSE(game.save().incrementElement(game.world(0)));
}

TEST(SaveDataProgress, CompletedOnlyFromUnlockedAndPerfectedNeverLowered) {
  TestGame game("upgrade", {chain(3)});
  // Completed raises an element only from Unlocked: L + C stays L, and P + C stays P. Perfected is
  // accepted even from Locked, so L + P gives P.
  const struct {
    Element::Progress before, result, after;
  } cases[] = {{U, C, C}, {L, C, L}, {P, C, P}, {C, P, P}, {L, P, P}, {C, C, C}};
  for (const auto& c : cases) {
    game.set(0, 0, c.before);
    game.save().upgradeCurrentElementProgress(c.result);
    EXPECT_EQ(game.get(0, 0), c.after) << progressName(c.before) << " + " << progressName(c.result);
  }
}

TEST(SaveDataProgress, RatioCountsHalfForCompleted) {
  TestGame game("ratio", {chain(6), chain(4)});
  game.setWorld(0, {P, P, P, C, U, L});
  game.setWorld(1, {P, C, L, L});
  // Four perfected count 1 each and two completed count a half each, so (4 + 2 * 0.5) / 10 = 0.5.
  // An unlocked element adds no more than a locked one.
  EXPECT_FLOAT_EQ(game.save().progress.getProgressPercentNormalized(0), 0.5f);
  // A universe that does not exist has a ratio of 0 and is not an error.
  EXPECT_FLOAT_EQ(game.save().progress.getProgressPercentNormalized(5), 0.0f);
}

TEST(SaveDataCursor, GettersRepairAndLocationNames) {
  TestGame game("cursor", {chain(3)});
  LogCapture log;
  // World 12 lies past the last slot, 9, and universe -1 before the first. Reading either back
  // gives 0 and a message in the log.
  game.save().setCurrentWorld(12);
  EXPECT_EQ(game.save().CurrentWorld(), 0);
  EXPECT_TRUE(log.contains("currentWorld was out of bounds"));
  game.save().setCurrentUniverse(-1);
  EXPECT_EQ(game.save().CurrentUniverse(), 0);
  EXPECT_TRUE(log.contains("currentUniverse was out of bounds"));
  game.save().setCurrentUniverse(1);
  game.save().goToSky();
  EXPECT_TRUE(game.save().isSky());
  // The name is universe, world and element with two digits each. The sky is slot 9 of the
  // universe the cursor was in, here 1.
  EXPECT_EQ(game.save().getCurrentLocationName(), "01_09_00");
  game.save().setSaveCache({0, 3, 12});
  EXPECT_EQ(game.save().getCurrentLocationName(), "00_03_12");
}

TEST(SaveDataCursor, FallbackRepairsInOrder) {
  TestGame game("fallback", {chain(3), chain(2)});
  LogCapture log;
  game.save().setSaveCache({2, 9, 5});  // universe 2 is not available; the sky slot is valid
  // Each part of the cursor is judged separately: universe 2 and element 5 fall back to 0, while
  // the sky slot stays although the game has just two ordinary worlds.
  game.save().fallbackCheck(2, 3);
  EXPECT_EQ(game.save().getSaveCache().universe, 0);
  EXPECT_EQ(game.save().getSaveCache().world, 9);
  EXPECT_EQ(game.save().getSaveCache().element, 0);
  EXPECT_TRUE(log.contains("Needed to fall back (universe)."));
  EXPECT_FALSE(log.contains("Needed to fall back (world)."));
  EXPECT_TRUE(log.contains("Needed to fall back (element)."));
  // World 4 is neither one of the two worlds nor the sky, so it goes to 0. Element 1 exists in a
  // world of three and is kept.
  game.save().setSaveCache({0, 4, 1});
  game.save().fallbackCheck(2, 3);
  EXPECT_EQ(game.save().getSaveCache().world, 0);
  EXPECT_EQ(game.save().getSaveCache().element, 1);
}

TEST(SaveDataCursor, ExhibitionMakesEveryUniverseAvailable) {
  TestGame game("exhibition", {chain(1)}, GameMode::Exhibition);
  EXPECT_TRUE(game.save().progress.isUniverseAvailable(2));
  // The mode is looked up at each question, so changing it takes effect at once and the stored
  // progress stays as it was.
  game.main->gameMode = GameMode::Release;
  EXPECT_FALSE(game.save().progress.isUniverseAvailable(2));
  EXPECT_FALSE(game.save().progress.isUniverseAvailable(7));
}

TEST(SaveDataCursor, SelectUniverseStopsAtTheFirstGap) {
  TestGame game("select", {chain(1), chain(1), chain(1), chain(1)});
  game.set(1, 0, C);
  game.set(2, 0, L);
  // World 3 is open but lies behind the locked world 2. The walk stops at the first closed world,
  // so the result is 1.
  game.set(3, 0, U);
  game.save().selectUniverse(0);
  EXPECT_EQ(game.save().getSaveCache().world, 1);
  game.set(2, 0, U);
  game.save().selectUniverse(0);
  EXPECT_EQ(game.save().getSaveCache().world, 3) << "never beyond the last ordinary world";
  // World 0 is the result even when its own first element is locked, so the cursor has a place to
  // stand in any case.
  game.set(0, 0, L);
  game.save().selectUniverse(0);
  EXPECT_EQ(game.save().getSaveCache().world, 0);
}

TEST(SaveDataBulk, HalfElementsOpensTheSixthWorld) {
  TestGame game("bulk", {chain(1)});
  game.save().progress.setHalfElements(P);
  EXPECT_EQ(game.get(4, 24), P);
  // World 5 lies just behind the five that were filled; its first element opens and the rest of it
  // stays locked.
  EXPECT_EQ(game.get(5, 0), U);
  EXPECT_EQ(game.get(5, 1), L);
  const auto counts = game.save().progress.getElementsUnlockedCompletedPerfected();
  // The third number counts perfected elements over the record's slots, not the content's: 3
  // universes * 5 worlds * 25 elements = 375, although this game has one world with one element.
  EXPECT_EQ(counts[2], 3 * 5 * 25);
}

// The save is written when the saved fields differ from the file's, so a field
// the file holds but the comparison forgets would never reach the disk.
TEST(SaveDataSavedFields, EveryFieldTheFileHoldsCountsAsAChange) {
  const SaveData fresh;
  const Json file = fresh.toJson();
  // The keys come from the written file itself, so a new field is tested without an entry here.
  // One of a kind not handled below fails the test instead of being passed over.
  for (const auto& [key, value] : file.items()) {
    Json changed = file;
    Json& v = changed[key];
    if (v.is_boolean()) {
      v = !v.get<bool>();
    } else if (v.is_number_integer()) {
      v = v.get<int>() + 1;
    } else if (v.is_array() && !v.empty() && v[0].is_boolean()) {
      v[0] = !v[0].get<bool>();
    } else if (key == "saveUniverses") {
      // Element 1 of the first world is locked in a fresh record, so this is a real change, and it
      // checks that the comparison reaches down to single elements.
      v[0]["saveWorlds"][0]["saveElements"][1] = static_cast<int>(Element::Progress::Perfected);
    } else {
      ADD_FAILURE() << key << ": a kind of field this test does not know how to change";
      continue;
    }
    SaveData other;
    other.overwriteFromJson(changed);
    // This has to hold before the comparison means anything: a value that was not read in would
    // leave the two records equal for another reason.
    ASSERT_EQ(other.toJson(), changed) << key << " did not read back";
    EXPECT_FALSE(fresh.sameSavedFields(other)) << key << " changed, yet the record counts as saved";
  }
}

// A save as the game has always written it (every field away from a fresh
// record's, the arrays short so that no padding happens) reads into the
// record and writes back byte for byte: the progress record and the settings
// share the one file, each key where it always was.
TEST(SaveDataSavedFields, AnEarlierSaveWritesBackByteForByte) {
  // The text is the exact expected output: key order, indentation by four spaces and the lack of a
  // final line break all count, so reformatting it breaks the test.
  const std::string earlier = R"({
    "universeAvailable": [
        true,
        true
    ],
    "skyAvailable": [
        false,
        true
    ],
    "skyPopupDone": [
        true
    ],
    "applicationBootCount": 41,
    "language": 22,
    "options_SoundEnabled": false,
    "options_GyroscopeEnabled": false,
    "options_HintsEnabled": false,
    "tutorialDone_Swipe": true,
    "tutorialDone_Midori": true,
    "tutorialDone_Aka": true,
    "tutorialDone_OpenSky": true,
    "shopEnabled": true,
    "showRateRequest": false,
    "bootsSinceRateRequest": 7,
    "saveUniverses": [
        {
            "saveWorlds": [
                {
                    "saveElements": [
                        3,
                        2,
                        1,
                        0
                    ]
                }
            ]
        },
        {
            "saveWorlds": [
                {
                    "saveElements": [
                        1
                    ]
                }
            ]
        }
    ]
})";
  const auto parsed = json::parse(earlier);
  ASSERT_TRUE(parsed.has_value());
  SaveData record;
  record.overwriteFromJson(*parsed);
  EXPECT_EQ(record.SaveToString(), earlier);
}

}  // namespace
}  // namespace qt
