/*
 * Plays the options face, the way from the title to a puzzle, and the rating prompt through
 * simulated presses and stepped frames. A test fills the shared record SaveData::runtime and picks
 * the start face before the game settles. It then acts and steps a few frames, and compares three
 * views of the result: a JSON snapshot of the running game, the record in memory and the progress
 * file on disk. The record and the BoxController are global, so table cases that need a fresh game
 * build their own harness inside the loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/GameScene.h"
#include "box/BoxController.h"
#include "faces/common/Links.h"
#include "faces/options/OptionsContent.h"
#include "faces/rating/AppRater.h"
#include "faces/start/StartContent.h"
#include "faces/world/WorldElementIcon.h"
#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/audio/Audio.h"
#include "progress/SaveModule.h"
#include "tests/support/GameHarness.h"
#include "text/TextFadeController.h"

namespace qt {
namespace {

// The real game resting on the options face.
struct OptionsFace {
  // Declared first because the constructor body already needs a running harness: the settings and
  // the start face are changed on its game, not before it exists.
  test::GameHarness h;
  explicit OptionsFace(const std::string& name) : h(name) {
    SaveData::runtime.settings.swipeTutorialDone = true;
    // Credits is the face type whose content reports itself as "options" in the snapshot. It has
    // to be chosen before settle(), which brings the game to rest on that face.
    BoxController::Instance().setStartFaceType(FaceSelector::FaceType::Credits);
    h.settle();
    h.step(60);
  }
  // Takes a new snapshot on each call and returns only its "face" part. A value kept from an
  // earlier call does not follow later taps, so the tests call this again after every action.
  Json face() {
    Json state;
    writeGameState(state);
    return state["face"];
  }
  // Takes the [x, y] array of a snapshot, in the face units the harness presses in. The two frames
  // after the release let the game handle the tap before anything is read.
  void tap(const Json& position) {
    h.press(position[0].get<float>(), position[1].get<float>());
    h.release();
    h.step(2);
  }
  // Reads the file anew each time, so it shows what was really written and not what is in memory.
  // A missing file gives a null Json, and text that does not parse gives a discarded value instead
  // of an exception.
  Json saved() {
    const auto text = FileSystem::readFile(h.env.dataFolder + "/progress.dat");
    return text ? Json::parse(*text, nullptr, false) : Json();
  }
};

TEST(OptionsFace, EachSwitchChangesTheRecordAtOnceAndIsSaved) {
  OptionsFace o("options-switches");
  Input::setGyroAvailable(true);  // the tilt switch is offered only with a gyroscope
  // One frame lets the face notice the gyroscope; the loop below needs the tilt switch to be on
  // offer with a position to tap.
  o.h.step();
  ASSERT_EQ(o.face()["kind"], "options");
  const struct {
    const char* key;
    const char* saveKey;
  } switches[] = {{"sound", "options_SoundEnabled"}, {"gyroscope", "options_GyroscopeEnabled"}};
  // Both switches begin on and end off. The position is looked up just before each tap because the
  // rows may move.
  for (const auto& s : switches) {
    ASSERT_EQ(o.face()[s.key]["on"], true) << s.key;
    o.tap(o.face()[s.key]["position"]);
    EXPECT_EQ(o.face()[s.key]["on"], false) << s.key;
    EXPECT_EQ(o.saved()[s.saveKey], false) << s.key << " is in the file, ready for the next start";
  }
  EXPECT_FALSE(SaveData::runtime.settings.soundEnabled);
  // The mixer level is checked only when the audio device reports one, so the test also holds
  // where there is no such value.
  if (const auto level = AudioDevice::getFloat("MasterVolume")) {
    EXPECT_LE(*level, -80.0f);
  }
  // Sound goes back on while the tilt stays off. The two settings now differ, which lets the
  // reload below show that each is read from its own entry.
  o.tap(o.face()["sound"]["position"]);
  EXPECT_TRUE(SaveData::runtime.settings.soundEnabled);
  if (const auto level = AudioDevice::getFloat("MasterVolume")) {
    EXPECT_FLOAT_EQ(*level, 0.0f);
  }

  // What the file says is what the next start shows.
  SaveData::runtime = SaveData();
  // The record was just replaced by a default one, so the values below come from the file. The
  // tilt started out on, so finding it off cannot be a default.
  SaveModule::load();
  EXPECT_TRUE(SaveData::runtime.settings.soundEnabled);
  EXPECT_FALSE(SaveData::runtime.settings.gyroscopeEnabled);
}

TEST(OptionsFace, TheLanguageSwitchReloadsEveryTextAndComesRoundAgain) {
  OptionsFace o("options-language");
  const Json before = o.face()["texts"];
  const std::string name = o.face()["language"]["name"];
  o.tap(o.face()["language"]["position"]);
  const Json after = o.face()["texts"];
  EXPECT_NE(o.face()["language"]["name"], name);
  // The texts are compared by index below, so both lists must have the same length first.
  ASSERT_EQ(after.size(), before.size());
  int changed = 0;
  // Each comparison adds 0 or 1. With 10 texts at least 8 must differ, which leaves room for two
  // that read the same in both languages.
  for (size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
  EXPECT_GE(changed, static_cast<int>(after.size()) - 2) << "every label follows (a name may read the same)";
  // Counts from 1 because one tap was made above: 1 + 6 = 7 taps lead back to the first language.
  for (int i = 1; i < 7; ++i) o.tap(o.face()["language"]["position"]);
  EXPECT_EQ(o.face()["language"]["name"], name) << "seven languages, then the first again";
  EXPECT_EQ(o.face()["texts"], before);
}

// Back and on through the languages: the rings beside the name step back
// and on, the name itself steps on.
TEST(OptionsFace, TheRingsBesideTheLanguageStepBackAndOn) {
  OptionsFace o("options-language-rings");
  const std::string first = o.face()["language"]["name"];
  // Entry 0 is the language at the start and entries 1 to 6 follow in the order of the "next"
  // ring. The way back is checked against this list.
  std::vector<std::string> forward{first};
  for (int i = 1; i < 7; ++i) {
    o.tap(o.face()["language"]["next"]);
    forward.push_back(o.face()["language"]["name"]);
  }
  // The seventh step on wraps from the last language to the first, so the walk back starts from
  // entry 0.
  o.tap(o.face()["language"]["next"]);
  ASSERT_EQ(o.face()["language"]["name"], first);
  // The first step back wraps to entry 6 and the seventh ends on entry 0, so i = 6 is reported as
  // "step back 1".
  for (int i = 6; i >= 0; --i) {
    o.tap(o.face()["language"]["previous"]);
    EXPECT_EQ(o.face()["language"]["name"], forward[static_cast<size_t>(i)]) << "step back " << 7 - i;
  }
  o.tap(o.face()["language"]["position"]);
  EXPECT_EQ(o.face()["language"]["name"], forward[1]) << "the name steps on";
  // A set drops duplicates, so a size of 7 proves that no language came up twice on the way round.
  EXPECT_EQ(std::set<std::string>(forward.begin(), forward.end()).size(), 7u);
}

// The tilt switch means nothing without a gyroscope: it is offered only where
// one reports, and the rows close up around it.
TEST(OptionsFace, TheTiltSwitchShowsOnlyWithAGyroscope) {
  OptionsFace o("options-tilt");
  ASSERT_FALSE(Input::gyroAvailable());
  EXPECT_EQ(o.face()["gyroscope"]["shown"], false);
  // The height of the sound row while it has no tilt row below it. Larger y is higher on the face,
  // so the row must rise when the tilt switch appears and must stay above it.
  const float alone = o.face()["sound"]["position"][1];
  Input::setGyroAvailable(true);
  o.h.step();
  EXPECT_EQ(o.face()["gyroscope"]["shown"], true);
  EXPECT_GT(o.face()["sound"]["position"][1].get<float>(), alone);
  EXPECT_GT(o.face()["sound"]["position"][1].get<float>(), o.face()["gyroscope"]["position"][1].get<float>());
}

// A single tap once erased everything without a word. Now it asks, in the
// player's language, and a second tap within a few seconds erases and says so.
TEST(OptionsFace, ResetAsksOnceThenErasesAndSaysItWasDone) {
  struct Case {
    const char* name;
    const char* language;                 // as the options name it
    // Seconds are turned into frames at 60 a second: 4.5 becomes 270 steps. A wait of 0 taps at
    // once, and each tap adds two frames of its own.
    std::vector<float> tapsAfterSeconds;  // the wait before each tap
    float waitAfter;
    const char* stage;
    bool erased;
    const char* text;
  };
  // The waits probe both time limits. A second tap after 1 second erases, but after 4.5 seconds
  // the question has lapsed and the tap only asks again. In the last row the notice is gone 3.5
  // seconds later while the erasure stands, so the stage is "idle" with erased still true.
  const Case cases[] = {
      {"one tap asks", "English", {0}, 0.2f, "asking", false, "Tap again to erase all progress"},
      {"a second tap erases", "English", {0, 1.0f}, 0.2f, "done", true, "Progress erased"},
      {"asked in German", "German", {0}, 0.2f, "asking", false, "Erneut tippen, um alles zu löschen"},
      {"the question lapses", "English", {0, 4.5f}, 0.2f, "asking", false, "Tap again to erase all progress"},
      {"the question lapses unanswered", "English", {0}, 4.5f, "idle", false, "Reset progress"},
      {"the notice goes", "English", {0, 0.5f}, 3.5f, "idle", true, "Reset progress"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OptionsFace o(std::string("options-reset-") + c.language);
    // At most seven steps, a full round, so a language name that is not offered ends the search
    // and fails the assertion instead of looping for ever.
    for (int i = 0; i < 7 && o.face()["language"]["name"] != c.language; ++i) o.tap(o.face()["language"]["next"]);
    ASSERT_EQ(o.face()["language"]["name"], c.language);
    // Gives the reset something to erase, in memory and, through save(), in the file. The cases
    // that must not erase need the perfected element in both places.
    SaveData::runtime.progress.saveUniverses[0].saveWorlds[0].saveElements[3] = Element::Progress::Perfected;
    SaveModule::save();
    for (const float wait : c.tapsAfterSeconds) {
      o.h.step(static_cast<int>(wait * 60));
      o.tap(o.face()["reset"]["position"]);
    }
    o.h.step(static_cast<int>(c.waitAfter * 60));
    const Json reset = o.face()["reset"];
    EXPECT_EQ(reset["stage"], c.stage);
    EXPECT_EQ(reset["text"], c.text);
    // The same value is expected in the record and in the file, where progress is stored as the
    // enum's number.
    const auto expected = c.erased ? Element::Progress::Locked : Element::Progress::Perfected;
    EXPECT_EQ(SaveData::runtime.progress.saveUniverses[0].saveWorlds[0].saveElements[3], expected);
    EXPECT_EQ(o.saved()["saveUniverses"][0]["saveWorlds"][0]["saveElements"][3], static_cast<int>(expected));
  }
}

TEST(OptionsFace, ResetSavesAFreshRecordAndTheNextLeftTurnShowsTheStart) {
  OptionsFace o("options-reset");
  SaveData::runtime.progress.saveUniverses[0].saveWorlds[0].saveElements[3] = Element::Progress::Perfected;
  // Set to true so that finding it false afterwards shows that the reset clears this setting as
  // well as the progress.
  SaveData::runtime.settings.shopEnabled = true;
  o.tap(o.face()["reset"]["position"]);
  o.tap(o.face()["reset"]["position"]);
  EXPECT_EQ(SaveData::runtime.progress.saveUniverses[0].saveWorlds[0].saveElements[3], Element::Progress::Locked);
  EXPECT_FALSE(SaveData::runtime.settings.shopEnabled);
  EXPECT_EQ(o.saved()["shopEnabled"], false);
  // The finger moves to the right, which turns the box to the face on the left. That face is built
  // after the reset, so it must carry the content of a first start.
  o.h.drag({-2.5f, 0}, {3.5f, 0}, 10);
  o.h.settle();
  EXPECT_EQ(o.h.face(), FaceSelector::FaceType::Start);
  EXPECT_NE(BoxController::Instance().newFace()->getComponentInChildren<LoadSwipeTutorialAfterStart>(), nullptr)
      << "the game start's content";
}

TEST(OptionsFace, DesktopShowsThreeLinksInARowAndNoStore) {
  OptionsFace o("options-links");
  const Json links = o.face()["links"];
  ASSERT_EQ(links.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // The row is centred on 0: the three links stand at minus one spacing, 0 and plus one spacing.
    EXPECT_NEAR(links[i]["position"][0].get<float>(), (static_cast<float>(i) - 1) * CreditsButtonWebsite::kSpacing,
                1e-4f);
    // Searching backwards from position 0 can match only at the very beginning, so this is a
    // "starts with" test.
    EXPECT_EQ(links[i]["link"].get<std::string>().rfind("https://", 0), 0u);
  }
}

// In every language the three link labels stand apart, on the narrowest face too.
TEST(OptionsFace, TheLinkLabelsStandApartInEveryLanguage) {
  for (const auto& [width, height] : {std::pair{675, 1800}, std::pair{1080, 1920}}) {
    // Built by hand because OptionsFace takes no window size. The preparation is otherwise the
    // same.
    test::GameHarness h("options-link-row", width, height);
    SaveData::runtime.settings.swipeTutorialDone = true;
    BoxController::Instance().setStartFaceType(FaceSelector::FaceType::Credits);
    h.settle();
    h.step(60);
    const float half = FaceSize::Instance().boxWidth() / 2;
    for (int language = 0; language < 7; ++language) {
      h.step(120);
      Json state;
      writeGameState(state);
      std::vector<std::pair<float, float>> spans;
      // Collects the left and right edge of each label by its text key. Exactly three spans must
      // come out, so a missing label or one drawn twice fails the test.
      for (const char* key : {"options_website", "options_social", "options_social_2"})
        for (const Json& t : state["texts"])
          if (t.value("key", std::string()) == key) spans.emplace_back(t["min"][0], t["max"][0]);
      const std::string name = state["face"]["language"]["name"];
      ASSERT_EQ(spans.size(), 3u) << name;
      // Sorted by left edge, the first and last spans give the outer edges, and each label need
      // only be compared with its neighbour. A label ending at -1.0 allows the next to begin at
      // -0.6 or later.
      std::sort(spans.begin(), spans.end());
      EXPECT_GE(spans.front().first, -half) << name << " at " << width;
      EXPECT_LE(spans.back().second, half) << name << " at " << width;
      for (size_t i = 1; i < spans.size(); ++i)
        EXPECT_GE(spans[i].first - spans[i - 1].second, 0.4f)
            << name << " at " << width << ": links " << i - 1 << " and " << i << " crowd each other";
      const Json& at = state["face"]["language"]["position"];
      h.press(at[0].get<float>(), at[1].get<float>());
      h.release();
      h.step(2);
    }
  }
}

// A relaunch starts on the title; it took three taps (start, universe,
// puzzle) to be back on the puzzle left. A returning player's start leads to
// the map left, where the next tap opens the puzzle; a new player still
// meets the overview first.
TEST(StartFace, AReturningPlayerIsBackOnThePuzzleLeftInTwoTaps) {
  struct Case {
    const char* name;
    int perfectedBefore;  // elements 0 .. n-1 of world 0 perfected, the cursor on element n
    FaceSelector::FaceType afterFirstTap;
    const char* label;
  };
  const Case cases[] = {{"returning", 4, FaceSelector::FaceType::World, "Continue"},
                        {"new", 0, FaceSelector::FaceType::Overview, "Play"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::GameHarness h(std::string("relaunch-") + c.name);
    SaveData& save = SaveData::runtime;
    save.settings.swipeTutorialDone = true;
    // With 4, elements 0 to 3 are perfected and element 4 is unlocked with the cursor on it. With
    // 0 the loop does nothing and element 0 is the open one.
    for (int e = 0; e < c.perfectedBefore; ++e)
      save.progress.saveUniverses[0].saveWorlds[0].saveElements[static_cast<size_t>(e)] = Element::Progress::Perfected;
    save.progress.saveUniverses[0].saveWorlds[0].saveElements[static_cast<size_t>(c.perfectedBefore)] =
        Element::Progress::Unlocked;
    save.setSaveCache({0, 0, c.perfectedBefore});
    h.settle();
    h.step(120);
    ASSERT_EQ(h.face(), FaceSelector::FaceType::Start);
    bool labelled = false;
    for (const TextFadeController* t : h.scene.findAll<TextFadeController>())
      labelled = labelled || (t->gameObject().name() == "TapToBegin" && t->content() == c.label);
    EXPECT_TRUE(labelled) << c.label;

    h.press(0, -1.5f);
    h.release();
    h.settle();
    EXPECT_EQ(h.face(), c.afterFirstTap);
    // A new player's case ends at the overview. The rest follows the returning player from the map
    // into the puzzle.
    if (c.afterFirstTap != FaceSelector::FaceType::World) continue;
    h.step(120);  // the icons pop up
    const WorldElementIcon* left = nullptr;
    // The icon is found by its element index and pressed where it stands, so the test does not
    // depend on the layout of the map.
    for (const WorldElementIcon* icon : h.scene.findAll<WorldElementIcon>())
      if (icon->index == c.perfectedBefore) left = icon;
    ASSERT_NE(left, nullptr);
    const Vector3 at = left->transform().position();
    h.press(at.x, at.y);
    h.release();
    h.settle();
    EXPECT_EQ(h.face(), FaceSelector::FaceType::Puzzle);
    EXPECT_EQ(SaveData::runtime.getSaveCache().element, c.perfectedBefore);
  }
}

TEST(RatingPrompt, ShownFromTheSeventhStartUntilDeclined) {
  OptionsFace o("rating");
  // A prompt has three buttons, one for each choice, so the number of buttons divided by three is
  // the number of open prompts.
  const auto prompts = [] {
    return static_cast<int>(BoxController::Instance().newFace()->getComponentsInChildren<AppRaterButton>().size()) / 3;
  };
  const struct {
    int boots;
    bool allowed, shown;
  } cases[] = {{0, true, false}, {6, true, false}, {7, true, true}, {30, true, true}, {30, false, false}};
  // The rows with 7 and 30 starts both open a prompt and neither is closed in between, which is
  // why two are counted afterwards.
  for (const auto& c : cases) {
    SaveData::runtime.settings.bootsSinceRateRequest = c.boots;
    SaveData::runtime.settings.showRateRequest = c.allowed;
    EXPECT_EQ(AppRater::Instance().requestAndroid(), c.shown) << c.boots << " starts";
  }
  o.h.step();
  ASSERT_EQ(prompts(), 2);

  // "Later" starts the count again and closes the prompt.
  for (auto* b : BoxController::Instance().newFace()->getComponentsInChildren<AppRaterButton>())
    if (b->choice == AppRaterButton::Choice::Later) {
      b->OnLater();
      break;
    }
  o.h.step();
  EXPECT_EQ(prompts(), 1);
  EXPECT_EQ(SaveData::runtime.settings.bootsSinceRateRequest, 0);
  EXPECT_FALSE(AppRater::Instance().requestAndroid());
  for (auto* b : BoxController::Instance().newFace()->getComponentsInChildren<AppRaterButton>())
    if (b->choice == AppRaterButton::Choice::NoThanks) {
      b->OnNoThanks();
      break;
    }
  o.h.step();
  EXPECT_EQ(prompts(), 0);
  EXPECT_FALSE(SaveData::runtime.settings.showRateRequest);
  EXPECT_EQ(o.saved()["showRateRequest"], false);
  // Far more than seven starts, so the count no longer holds the prompt back and only the stored
  // refusal can.
  SaveData::runtime.settings.bootsSinceRateRequest = 100;
  EXPECT_FALSE(AppRater::Instance().requestAndroid()) << "declined for good";
}

// "Rate now" opens the store application's link where the platform has one,
// and the store's web page elsewhere; the addresses are build settings.
TEST(RatingPrompt, RateNowOpensThePlatformsStoreLink) {
  const struct {
    PlatformKind platform;
    const char* link;
    const char* scheme;
  } cases[] = {{PlatformKind::Mobile, Links::APP_STORE_LINK_ANDROID, "market://"},
               {PlatformKind::Web, Links::APP_STORE_PAGE, "https://"},
               {PlatformKind::Desktop, Links::APP_STORE_PAGE, "https://"}};
  for (const auto& c : cases) {
    EXPECT_STREQ(Links::storeLink(c.platform), c.link);
    EXPECT_EQ(std::string(c.link).rfind(c.scheme, 0), 0u) << c.link;
  }

  OptionsFace o("rating-store");
  {
    // The inner block ends this capture before the next one begins, so the link opened here is not
    // counted with the one from the button.
    LogCapture refused;
    Application::openURL(Links::APP_STORE_LINK_ANDROID);
    EXPECT_TRUE(refused.contains(std::string("Opening ") + Links::APP_STORE_LINK_ANDROID))
        << "a store application's link may be opened";
  }
  SaveData::runtime.settings.bootsSinceRateRequest = 7;
  SaveData::runtime.settings.showRateRequest = true;
  ASSERT_TRUE(AppRater::Instance().requestAndroid());
  o.h.step();
  // Starts once the prompt is up, so the single "Opening " counted below belongs to the button
  // press.
  LogCapture log;
  for (auto* b : BoxController::Instance().newFace()->getComponentsInChildren<AppRaterButton>())
    if (b->choice == AppRaterButton::Choice::RateNow) {
      b->OnRateNow();
      break;
    }
  EXPECT_TRUE(log.contains(std::string("Opening ") + Links::storeLink(Application::platform())));
  EXPECT_EQ(log.count("Opening "), 1u);
  EXPECT_FALSE(SaveData::runtime.settings.showRateRequest);
}

}  // namespace
}  // namespace qt
