// The developer tools in the real game: present in the developer mode only;
// the progress cheats rebuild the map; the unlock buttons on the options face.
#include <gtest/gtest.h>

#include <string>

#include "app/GameScene.h"
#include "audio/SoundManager.h"
#include "audio/SoundSettings.h"
#include "box/BoxController.h"
#include "core/Main.h"
#include "devtools/CheatCodes.h"
#include "devtools/CreditsButtonUnlock.h"
#include "devtools/DebugReadouts.h"
#include "devtools/DeveloperTools.h"
#include "platform/Application.h"
#include "platform/Json.h"
#include "platform/text/ScreenLabel.h"
#include "progress/SaveData.h"
#include "tests/support/GameHarness.h"
#include "text/LocalizationHandler.h"
#include "text/StringTables.h"

namespace qt {
namespace {

using Progress = Element::Progress;

// The real game resting on a face, in the given mode.
struct Game {
  test::GameHarness h;
  // The tutorial flag and start face are set once the harness exists but before settle(), so the
  // first face to come to rest is the requested one. The 30 further steps let it run a little
  // before a test reads it.
  Game(const std::string& name, const std::string& mode, FaceSelector::FaceType start) : h(name, 1080, 1920, mode) {
    SaveData::runtime.settings.swipeTutorialDone = true;
    BoxController::Instance().setStartFaceType(start);
    h.settle();
    h.step(30);
  }
  // Builds a new snapshot at each call. A Json kept from earlier doesn't follow the game, so tests
  // call this again after a key or a step.
  Json state() {
    Json s;
    writeGameState(s);
    return s;
  }
  // Returns a live reference into the save of universe 0, so tests can both set up and read
  // progress through it. Slot 9 is the sky.
  std::vector<Progress>& world(int w) {
    return SaveData::runtime.progress.saveUniverses[0].saveWorlds[static_cast<size_t>(w)].saveElements;
  }
  int elementCount(int w) { return Main::Instance().universes[0].worlds[static_cast<size_t>(w)]->elementCount(); }
};

// L must reset the cursor's world alone and P must perfect it, both with the map rebuilt in place.
// World 0 is given a Completed element beforehand to show that it is left untouched.
TEST(DeveloperTools, TheLockKeyLeavesOnlyElementZeroOpenAndRebuildsTheMap) {
  Game g("dev-lock", "developer", FaceSelector::FaceType::World);
  SaveData& save = SaveData::runtime;
  // World 1 played through, the cursor on its fourth element; world 0 as it was.
  for (auto& p : g.world(1)) p = Progress::Perfected;
  g.world(0)[0] = Progress::Completed;
  save.setSaveCache({0, 1, 3});
  // The cursor was moved directly in the save, so a new World face is built to show world 1 before
  // the key is pressed.
  BoxController::Instance().createFace(Direction::right, FaceSelector::FaceType::World);
  g.h.settle();
  // Kept only to compare addresses after the rebuild; it must not be dereferenced once L has
  // replaced the face.
  SceneObject* before = BoxController::Instance().newFace();
  ASSERT_EQ(g.state()["faceType"], "World");

  g.h.key("L");
  g.h.settle();
  EXPECT_EQ(g.state()["faceType"], "World");
  EXPECT_NE(BoxController::Instance().newFace(), before) << "the map is built again";
  EXPECT_EQ(save.getSaveCache().world, 1);
  const int n = g.elementCount(1);
  for (int e = 0; e < n; ++e)
    EXPECT_EQ(g.world(1)[static_cast<size_t>(e)], e == 0 ? Progress::Unlocked : Progress::Locked) << "element " << e;
  EXPECT_EQ(g.world(0)[0], Progress::Completed) << "other worlds keep their progress";
  // The rebuilt map shows it: one open icon.
  const Json icons = g.state()["face"]["icons"];
  ASSERT_EQ(static_cast<int>(icons.size()), n);
  // Icon progress is read from a second snapshot after these steps, while the number of icons is
  // already checked on the first.
  g.h.step(240);  // any pop-ups run out
  const Json settled = g.state();
  for (const Json& icon : settled["face"]["icons"])
    EXPECT_EQ(icon["progress"], icon["index"] == 0 ? "Unlocked" : "Locked") << "icon " << icon["index"];

  g.h.key("P");
  g.h.settle();
  for (int e = 0; e < n; ++e) EXPECT_EQ(g.world(1)[static_cast<size_t>(e)], Progress::Perfected) << "element " << e;
  EXPECT_EQ(g.state()["faceType"], "World");
}

// The sound keys played since `from`, in order.
std::vector<std::string> playedSince(size_t from) {
  std::vector<std::string> keys;
  const auto& played = SoundManager::Instance().output()->played();
  for (size_t i = from; i < played.size(); ++i) keys.emplace_back(played[i].key);
  return keys;
}

TEST(DeveloperTools, HotkeysPlayThePopUpSoundsAndTheScaleStepByStep) {
  Game g("dev-sounds", "developer", FaceSelector::FaceType::World);
  size_t from = SoundManager::Instance().output()->played().size();
  for (const char* key : {"H", "J", "K"}) g.h.key(key);
  EXPECT_EQ(playedSince(from),
            (std::vector<std::string>{"ElementProgressStart", "ElementProgressContinued", "ElementProgressEnd"}));

  auto* cheats = g.h.scene.find("DeveloperTools")->getComponent<CheatCodes>();
  ASSERT_NE(cheats, nullptr);
  // Steps 0 to 12: up the scale to step 10, then back down from step 11 on.
  for (int step = 0; step <= 12; ++step) {
    from = SoundManager::Instance().output()->played().size();
    g.h.key("M");
    const auto& played = SoundManager::Instance().output()->played();
    ASSERT_EQ(played.size(), from + 1) << "step " << step;
    EXPECT_EQ(played.back().key, "ElementVocabularyTap") << "step " << step;
    EXPECT_FLOAT_EQ(played.back().pitch, SoundSettings::pitchOfStep(step)) << "step " << step;
    EXPECT_EQ(cheats->playedPentatonicIndex, step);
    EXPECT_EQ(cheats->heardPentatonicIndex, SoundSettings::getPentatonic(step));
    EXPECT_EQ(cheats->pentatonicIndex, step + 1);
  }
  // Step 12 lies two past the turn at 10, so it mirrors to 10 - 2 = 8.
  EXPECT_EQ(SoundSettings::getPentatonic(12), SoundSettings::getPentatonic(8)) << "the walk turns after step 10";
}

TEST(DeveloperTools, TheLanguageKeyStepsThroughEveryLanguageAndWraps) {
  Game g("dev-language", "developer", FaceSelector::FaceType::World);
  SaveData& save = SaveData::runtime;
  const std::vector<int>& order = Languages::GetSupportedLanguages();
  // Starting from the first language makes press i land on order[i % size]. With three languages,
  // presses 1, 2 and 3 give entries 1, 2 and 0, and the inclusive loop bound supplies the press
  // that wraps.
  save.settings.language = order.front();
  for (size_t i = 1; i <= order.size(); ++i) {
    g.h.key("W");
    EXPECT_EQ(save.settings.language, order[i % order.size()]) << "press " << i;
    // Looking up a translated string shows that the key reloads the texts as well as changing the
    // setting.
    if (save.settings.language == Language::German) {
      EXPECT_EQ(LocalizationHandler::Instance().returnContent("kuro_open_sky"), "Offener Himmel");
    }
  }
  EXPECT_EQ(LocalizationHandler::Instance().returnContent("kuro_open_sky"), "Open Sky") << "round to English again";
}

TEST(DeveloperTools, TheElementReadOutFollowsTheCursorAtTheBottomLeft) {
  Game g("dev-element", "developer", FaceSelector::FaceType::World);
  SaveData::runtime.setSaveCache({0, 1, 3});
  // The read-out is refreshed by a frame, so a step is needed after each cursor change. Its text
  // is universe, world and element, hence "0 - 9 - 0" for the start of the sky.
  g.h.step();
  EXPECT_EQ(g.state()["developer"]["element"], "0 - 1 - 3");
  SaveData::runtime.goToSky();
  g.h.step();
  EXPECT_EQ(g.state()["developer"]["element"], "0 - 9 - 0");
  const ScreenLabel* label = g.h.scene.find("DeveloperTools")->getComponent<DebugShowElement>()->label();
  EXPECT_FLOAT_EQ(label->x, 15);
  // The label's y is measured from the top: with a screen height of 1920 it is 1890, 30 above the
  // bottom edge.
  EXPECT_FLOAT_EQ(label->y, static_cast<float>(Application::screenHeight()) - 30);
  EXPECT_FLOAT_EQ(label->width, 400);
  EXPECT_FLOAT_EQ(label->height, 50);
}

// On the sky the progress keys act on the sky and build the sky's map again.
TEST(DeveloperTools, OnTheSkyTheProgressKeysBuildTheSkyAgain) {
  Game g("dev-sky", "developer", FaceSelector::FaceType::Sky);
  ASSERT_EQ(g.state()["faceType"], "Sky");
  // The toggle follows perfected progress: it is null here, present after P has perfected the sky,
  // and null again once L has taken that progress away.
  EXPECT_TRUE(g.state()["face"]["toggle"].is_null()) << "nothing perfected yet";
  SceneObject* before = BoxController::Instance().newFace();
  g.h.key("P");
  g.h.settle();
  EXPECT_NE(BoxController::Instance().newFace(), before);
  const Json state = g.state();
  EXPECT_EQ(state["faceType"], "Sky");
  EXPECT_EQ(state["face"]["kind"], "sky");
  EXPECT_FALSE(state["face"]["toggle"].is_null()) << "the toggle of instrumental mode";
  const int n = Main::Instance().universes[0].sky->elementCount();
  for (int e = 0; e < n; ++e) EXPECT_EQ(g.world(9)[static_cast<size_t>(e)], Progress::Perfected) << "element " << e;
  EXPECT_EQ(g.world(0)[1], Progress::Locked) << "the ordinary worlds are left alone";

  g.h.key("L");
  g.h.settle();
  EXPECT_EQ(g.state()["faceType"], "Sky");
  // The sky opens every element again as it is built.
  for (int e = 0; e < n; ++e) EXPECT_EQ(g.world(9)[static_cast<size_t>(e)], Progress::Unlocked) << "element " << e;
  EXPECT_TRUE(g.state()["face"]["toggle"].is_null());
}

TEST(DeveloperTools, AreAbsentOutsideTheDeveloperMode) {
  for (const char* mode : {"release", "exhibition", "store-previews"}) {
    Game g(std::string("dev-absent-") + mode, mode, FaceSelector::FaceType::World);
    EXPECT_EQ(g.h.scene.find("DeveloperTools"), nullptr) << mode;
    EXPECT_FALSE(g.state().contains("developer")) << mode;
    SceneObject* before = BoxController::Instance().newFace();
    // Plain auto copies the vector although world() returns a reference. Holding a reference would
    // compare the progress with itself and could not fail.
    const auto progress = g.world(0);
    const int language = SaveData::runtime.settings.language;
    // The game settles after each key, so a turn or rebuild that took several frames would be over
    // before the checks.
    for (const char* key : {"L", "P", "W", "T"}) {
      g.h.key(key);
      g.h.settle();
    }
    EXPECT_EQ(g.world(0), progress) << mode << ": the cheat keys do nothing";
    EXPECT_EQ(BoxController::Instance().newFace(), before) << mode;
    EXPECT_EQ(SaveData::runtime.settings.language, language) << mode;
  }
}

TEST(DeveloperTools, TheOptionsFaceCarriesUnlockButtonsInTheDeveloperModeOnly) {
  {
    // Scoped so that this release game is gone before the developer games below are built.
    Game release("dev-options-release", "release", FaceSelector::FaceType::Credits);
    ASSERT_EQ(release.state()["face"]["kind"], "options");
    EXPECT_EQ(BoxController::Instance().newFace()->getComponentsInChildren<CreditsButtonUnlock>().size(), 0u);
  }
  for (const char* type : {"half", "all"}) {
    Game g(std::string("dev-options-") + type, "developer", FaceSelector::FaceType::Credits);
    const Json buttons = g.state()["developer"]["unlockButtons"];
    ASSERT_EQ(buttons.size(), 2u);
    // Stays null when no button of the wanted type is listed, which the is_array() check turns
    // into a clear failure before the coordinates are read.
    Json position;
    for (const Json& b : buttons)
      if (b["type"] == type) position = b["position"];
    ASSERT_TRUE(position.is_array()) << type;
    EXPECT_FALSE(SaveData::runtime.settings.shopEnabled);
    g.h.press(position[0].get<float>(), position[1].get<float>());
    g.h.release();
    g.h.step(2);
    EXPECT_TRUE(SaveData::runtime.settings.shopEnabled) << type;
    // Counted over the listed worlds; a universe holds its sky apart, so the sky is in neither
    // number.
    int perfected = 0, total = 0;
    for (const Universe& u : Main::Instance().universes)
      for (size_t w = 0; w < u.worlds.size(); ++w) {
        const auto& saved = SaveData::runtime.progress.saveUniverses[0].saveWorlds[w].saveElements;
        for (int e = 0; e < u.worlds[w]->elementCount(); ++e) {
          ++total;
          perfected += saved[static_cast<size_t>(e)] == Progress::Perfected ? 1 : 0;
        }
      }
    // "all" has to perfect the whole count, while "half" must land strictly between none and all;
    // the exact share is not fixed here.
    if (std::string(type) == "all")
      EXPECT_EQ(perfected, total);
    else
      EXPECT_TRUE(perfected > 0 && perfected < total) << perfected << " of " << total;
  }
}

}  // namespace
}  // namespace qt
