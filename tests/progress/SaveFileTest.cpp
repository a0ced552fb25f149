/*
 * Boots a real game on a temporary folder, then checks what its saves leave in progress.dat, in
 * the log and among the raised notices. SavedGame seeds the folder, starts the log capture and
 * only then starts the game, so messages from loading are caught too. The tests follow the record
 * through loading (absent, partial, damaged and unreadable files), through explicit saves, and
 * through the saves a frame step makes after a change. The record, SaveData::runtime, is global
 * and outlives a single game, so a game is started before the test reads or alters it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/SaveNotice.h"
#include "progress/MapSnapshot.h"
#include "progress/SaveModule.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestGame.h"

namespace qt {
namespace {

using namespace test;

// Tells a discarded save from a loaded one: damaged files must log it, while partial files and
// values merely out of range must not.
const char* kResetLine = "The SaveData could not be created from the SaveFile. The SaveFile will be reset.";

// Starts a game whose data folder holds `contents` as progress.dat (or no file).
struct SavedGame {
  // The file has to exist before the game starts, because the game loads it while starting.
  // Passing nullopt leaves no file at all, while an empty string leaves a file of zero bytes,
  // which counts as damage.
  explicit SavedGame(const std::optional<std::string>& contents, GameMode mode = GameMode::Release) {
    folder = makeTempFolder("savefile");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the game opens the file. Binary mode keeps the bytes exactly as given.
    if (contents) std::ofstream(folder + "/progress.dat", std::ios::binary) << *contents;
    log = std::make_unique<LogCapture>();
    environmentFolder = folder;
    game = std::make_unique<TestGameInFolder>(folder, mode);
  }
  std::string file() const { return folder + "/progress.dat"; }
  // Reads the disk anew on each call, so a result kept in a variable does not follow later saves.
  // When no contents can be read, the text "null" is parsed instead, giving a JSON null.
  Json onDisk() const { return Json::parse(FileSystem::readFile(file()).value_or("null")); }

  // Kept apart from SavedGame so that a test can prepare the folder itself, as UnreadableSave
  // does, and then start a game on it.
  struct TestGameInFolder {
    TestGameInFolder(const std::string& folder, GameMode mode) {
      LaunchOptions o;
      o.headless = true;
      o.width = 1080;
      o.height = 1920;
      o.saveDir = folder;
      Application::setupForTests(o);
      // The builder captures this and mode by reference, which holds because instantiate runs
      // before the constructor returns. Mode and universes are set inside it, so they are in place
      // when the root is handed back.
      const Template t("Scene", [&](Scene& s) -> SceneObject* {
        SceneObject* root = s.createObject("Scene");
        main = s.createObject("Main", &root->transform())->addComponent<Main>();
        main->gameMode = mode;
        // The game gets a single world, while the saved record spans three universes of ten
        // worlds. Tests may therefore check slots that have no world in this game.
        main->universes = {Universe{{makeWorld(s, chain(3))}, nullptr}};
        return root;
      });
      scene.instantiate(&t);
    }
    Scene scene;
    // Filled in by the builder above and not owned here.
    Main* main = nullptr;
  };

  std::string folder, environmentFolder;
  std::unique_ptr<LogCapture> log;
  // Declared last and so destroyed first: the game goes while the log capture and the folder name
  // still exist.
  std::unique_ptr<TestGameInFolder> game;
};

// The fresh record is written with count 0 before the launch is counted in memory. With no frame
// stepped in between, the 1 reaches the disk only with the save on pause.
TEST(SaveFile, FirstLaunchWritesBootCountZeroThenOne) {
  SavedGame g(std::nullopt);
  EXPECT_EQ(g.onDisk()["applicationBootCount"], 0);
  EXPECT_EQ(SaveData::runtime.settings.applicationBootCount, 1);
  g.game->scene.notifyPause(true);
  EXPECT_EQ(g.onDisk()["applicationBootCount"], 1);
  EXPECT_EQ(g.onDisk()["bootsSinceRateRequest"], 1);
}

TEST(SaveFile, KeysInTheirOrderAndShapes) {
  SavedGame g(std::nullopt);
  const Json j = g.onDisk();
  std::vector<std::string> keys;
  // The parser has to keep the file's own key order for this check to work; the expected list is
  // not alphabetical, so sorted keys would fail it.
  for (const auto& item : j.items()) keys.push_back(item.key());
  // Comparing the whole list catches a key that is missing, added or moved. A new saved field has
  // to be entered here at its place.
  EXPECT_EQ(keys, (std::vector<std::string>{"universeAvailable", "skyAvailable", "skyPopupDone", "applicationBootCount",
                                            "language", "options_SoundEnabled", "options_GyroscopeEnabled",
                                            "options_HintsEnabled", "tutorialDone_Swipe", "tutorialDone_Midori",
                                            "tutorialDone_Aka", "tutorialDone_OpenSky", "shopEnabled",
                                            "showRateRequest", "bootsSinceRateRequest", "saveUniverses"}));
  ASSERT_EQ(j["saveUniverses"].size(), 3u);
  ASSERT_EQ(j["saveUniverses"][0]["saveWorlds"].size(), 10u);
  EXPECT_EQ(j["saveUniverses"][2]["saveWorlds"][9]["saveElements"].size(), 25u);
  // World index 9 is the sky, and its elements start unlocked (1) up to the last slot, unlike
  // ordinary worlds, where later elements start at 0.
  EXPECT_EQ(j["saveUniverses"][2]["saveWorlds"][9]["saveElements"][24], 1);
  const std::string text = FileSystem::readFile(g.file()).value_or("");
  EXPECT_NE(text.find("{\n    \"universeAvailable\": [\n        true,\n        false,"), std::string::npos)
      << "pretty-printed, one item per line";
  // 0xEF is the first byte of the UTF-8 mark. Without the cast, a signed char would hold it as
  // -17, never equal 239, and the check could not fail.
  EXPECT_NE(static_cast<unsigned char>(text[0]), 0xEF) << "no byte-order mark";
}

TEST(SaveFile, PartialFilesLoadOverAFreshRecord) {
  // Keys in the file override the defaults, absent ones keep them, and an unknown one such as
  // futureKey is ignored. The system language is read here before the games start, so the first
  // case relies on the start leaving it unchanged.
  const struct {
    const char* contents;
    int language;
    bool sound;
  } cases[] = {{"{}", Application::systemLanguage(), true},
               {R"({"language": 10})", 10, true},
               {R"({"language": 22, "options_SoundEnabled": false, "futureKey": [1, 2]})", 22, false}};
  for (const auto& c : cases) {
    SavedGame g(std::string(c.contents));
    EXPECT_FALSE(g.log->contains(kResetLine)) << c.contents;
    EXPECT_EQ(SaveData::runtime.settings.language, c.language) << c.contents;
    EXPECT_EQ(SaveData::runtime.settings.soundEnabled, c.sound);
    EXPECT_EQ(SaveData::runtime.progress.saveUniverses[0].saveWorlds[0].saveElements[0], U);
    EXPECT_EQ(SaveData::runtime.progress.saveUniverses[1].saveWorlds[9].saveElements[3], U);
    EXPECT_EQ(SaveData::runtime.getSaveCache().world, 0);
  }
}

TEST(SaveFile, BrokenFilesAreReplacedByAFreshOne) {
  // Saved progress, cut off in the middle of saveUniverses; then other kinds of damage.
  SaveData progressed;
  // Perfected is stored as 3 and a fresh first element as 1, so the final check can tell a new
  // file from one that kept its old progress.
  progressed.progress.saveUniverses[0].saveWorlds[0].saveElements[0] = P;
  const std::string full = progressed.SaveToString();
  // Cutting 200 characters after the start of the key lands inside the nested arrays, so the
  // brackets stay open.
  const std::string truncated = full.substr(0, full.find("saveUniverses") + 200);
  // Not all of these are broken JSON: "[1, 2]" parses but is no object, and two others hold a
  // value of the wrong type. One such value discards the whole file, whereas short arrays and
  // numbers out of range are mended.
  for (const std::string& contents :
       {truncated, std::string(""), std::string("[1, 2]"), std::string(R"({"applicationBootCount": "3"})"),
        std::string(R"({"saveUniverses": [{"saveWorlds": [{"saveElements": [1, true]}]}]})"),
        std::string("\xff\xfe garbage")}) {
    SavedGame g(contents);
    EXPECT_TRUE(g.log->contains(kResetLine)) << contents.substr(0, 40);
    EXPECT_EQ(g.onDisk()["applicationBootCount"], 0) << "a fresh file was written";
    EXPECT_EQ(g.onDisk()["saveUniverses"][0]["saveWorlds"][0]["saveElements"][0], 1);
  }
}

TEST(SaveFile, ShortArraysArePaddedNotTrusted) {
  SavedGame g(
      std::string(R"({"skyAvailable": [true], "saveUniverses": [{"saveWorlds": [{"saveElements": [3, 2]}]}]})"));
  EXPECT_FALSE(g.log->contains(kResetLine));
  const SaveData& s = SaveData::runtime;
  // One stored entry is kept and the two absent ones are filled with false, giving the three that
  // a fresh record has.
  EXPECT_EQ(s.progress.skyAvailable, (std::vector<bool>{true, false, false}));
  ASSERT_EQ(s.progress.saveUniverses.size(), 3u);
  EXPECT_EQ(s.progress.saveUniverses[0].saveWorlds[0].saveElements[0], P) << "stored values are kept";
  EXPECT_EQ(s.progress.saveUniverses[0].saveWorlds[0].saveElements[1], C);
  EXPECT_EQ(s.progress.saveUniverses[0].saveWorlds[0].saveElements.size(), 25u);
  // The file holds one world, so world 9 comes entirely from padding and has to look as it does in
  // a fresh record.
  EXPECT_EQ(s.progress.saveUniverses[0].saveWorlds[9].saveElements[0], U) << "the sky of a padded universe is open";
  SaveData::runtime.goToSky();
  EXPECT_EQ(SaveData::runtime.getSaveCache().world, 9);
}

TEST(SaveFile, ProgressOutsideItsRangeIsClampedAndLogged) {
  // -1 and 7 would make elements that can never unlock.
  SavedGame g(std::string(R"({"saveUniverses": [{"saveWorlds": [{"saveElements": [7, -1, 2, 4]}]}]})"));
  EXPECT_FALSE(g.log->contains(kResetLine)) << "a value out of range is mended, not a reason to reset";
  const auto& elements = SaveData::runtime.progress.saveUniverses[0].saveWorlds[0].saveElements;
  EXPECT_EQ(elements[0], P);
  EXPECT_EQ(elements[1], Element::Progress::Locked);
  EXPECT_EQ(elements[2], C) << "valid values stay";
  // 4 is the first value above the top of the range, so a limit that is off by one would show
  // here.
  EXPECT_EQ(elements[3], P);
  EXPECT_TRUE(g.log->contains("[SaveData] The save file holds progress 7; it is read as Perfected."));
  EXPECT_TRUE(g.log->contains("[SaveData] The save file holds progress -1; it is read as Locked."));
  // Three of the four stored values are out of range (7, -1 and 4), and each is logged once; the 2
  // is not.
  EXPECT_EQ(g.log->count("[SaveData] The save file holds progress"), 3u);
}

TEST(SaveFile, EveryStoredFieldRoundTrips) {
  // Every field away from what a fresh record holds.
  SaveData changed;
  changed.progress.universeAvailable = {false, true, true};
  changed.progress.skyAvailable = {true, false, true};
  changed.progress.skyPopupDone = {false, true, false};
  changed.settings.applicationBootCount = 41;
  changed.settings.language = 22;
  // Flipping the default, rather than writing true or false, keeps the field different from a
  // fresh record even if that default changes.
  changed.settings.soundEnabled = !changed.settings.soundEnabled;
  changed.settings.gyroscopeEnabled = !changed.settings.gyroscopeEnabled;
  changed.settings.hintsEnabled = !changed.settings.hintsEnabled;
  changed.settings.swipeTutorialDone = !changed.settings.swipeTutorialDone;
  changed.settings.midoriTutorialDone = !changed.settings.midoriTutorialDone;
  changed.settings.akaTutorialDone = !changed.settings.akaTutorialDone;
  changed.settings.openSkyTutorialDone = !changed.settings.openSkyTutorialDone;
  changed.settings.shopEnabled = !changed.settings.shopEnabled;
  changed.settings.showRateRequest = !changed.settings.showRateRequest;
  changed.settings.bootsSinceRateRequest = 5;
  changed.progress.saveUniverses[0].saveWorlds[0].saveElements[0] = P;
  // The slots altered lie in three universes, including a last element and a sky, so a mix-up of
  // the indices would put a value in the wrong place.
  changed.progress.saveUniverses[1].saveWorlds[4].saveElements[24] = C;
  changed.progress.saveUniverses[2].saveWorlds[9].saveElements[3] = Element::Progress::Locked;
  const SaveData fresh;
  // If both texts were equal, the comparisons below could pass on defaults alone.
  ASSERT_NE(changed.SaveToString(), fresh.SaveToString());

  SavedGame g(changed.SaveToString());
  ASSERT_FALSE(g.log->contains(kResetLine));
  const SaveData& r = SaveData::runtime;
  EXPECT_EQ(r.progress.universeAvailable, changed.progress.universeAvailable);
  EXPECT_EQ(r.progress.skyAvailable, changed.progress.skyAvailable);
  EXPECT_EQ(r.progress.skyPopupDone, changed.progress.skyPopupDone);
  // Starting the game counts a launch after loading: 41 becomes 42 here, and bootsSinceRateRequest
  // goes from 5 to 6 below.
  EXPECT_EQ(r.settings.applicationBootCount, 42) << "this launch counts too";
  EXPECT_EQ(r.settings.language, 22);
  EXPECT_EQ(r.settings.soundEnabled, changed.settings.soundEnabled);
  EXPECT_EQ(r.settings.gyroscopeEnabled, changed.settings.gyroscopeEnabled);
  EXPECT_EQ(r.settings.hintsEnabled, changed.settings.hintsEnabled);
  EXPECT_EQ(r.settings.swipeTutorialDone, changed.settings.swipeTutorialDone);
  EXPECT_EQ(r.settings.midoriTutorialDone, changed.settings.midoriTutorialDone);
  EXPECT_EQ(r.settings.akaTutorialDone, changed.settings.akaTutorialDone);
  EXPECT_EQ(r.settings.openSkyTutorialDone, changed.settings.openSkyTutorialDone);
  EXPECT_EQ(r.settings.shopEnabled, changed.settings.shopEnabled);
  EXPECT_EQ(r.settings.showRateRequest, changed.settings.showRateRequest);
  EXPECT_EQ(r.settings.bootsSinceRateRequest, 6);
  // Compares all the element arrays, not just the three altered slots, so a stray change elsewhere
  // is caught as well.
  for (size_t u = 0; u < changed.progress.saveUniverses.size(); ++u)
    for (size_t w = 0; w < changed.progress.saveUniverses[u].saveWorlds.size(); ++w)
      EXPECT_EQ(r.progress.saveUniverses[u].saveWorlds[w].saveElements,
                changed.progress.saveUniverses[u].saveWorlds[w].saveElements)
          << u << "," << w;
}

// The text has to depend on the record alone; a time stamp or an unstable order of keys would
// break this.
TEST(SaveFile, TwoSavesAreByteIdentical) {
  SavedGame g(std::nullopt);
  SaveModule::save();
  const auto first = FileSystem::readFile(g.file());
  SaveModule::save();
  EXPECT_EQ(first, FileSystem::readFile(g.file()));
}

TEST(SaveFile, AFailedWriteKeepsTheOldFile) {
  SavedGame g(std::nullopt);
  const auto before = FileSystem::readFile(g.file());
  // Makes the new contents differ from the old, so an unchanged file proves that the failed save
  // did not replace it.
  SaveData::runtime.settings.applicationBootCount = 99;
  {
    // A full record is far longer than 64 bytes, so the write fails partway. Writing straight over
    // progress.dat would leave a cut-off file. The inner scope ends the limit before the file is
    // read back.
    const test::FileSizeLimit limit(64);  // the disk refuses all but the first bytes
    EXPECT_FALSE(SaveModule::save());
  }
  EXPECT_EQ(FileSystem::readFile(g.file()), before);
  EXPECT_TRUE(g.log->contains("[SaveModule] The progress could not be saved"));
}

TEST(SaveFile, PauseResumeAndQuitEachSave) {
  SavedGame g(std::nullopt, GameMode::Developer);
  // Starting the game may already have saved, so only the difference from this count matters.
  const size_t before = g.log->count("SAVE - done");
  g.game->scene.notifyPause(true);
  // The test alters nothing between pause and resume, yet both must save: these explicit saves do
  // not wait for a change as the per-frame one does.
  g.game->scene.notifyPause(false);
  EXPECT_EQ(g.log->count("SAVE - done"), before + 2);
  g.game->scene.notifyQuit();
  EXPECT_EQ(g.log->count("SAVE - done"), before + 3);
}

TEST(SaveFile, ResetAndDevUnlocks) {
  SavedGame g(std::nullopt);
  // Gives the snapshot something to lose, so that its absence after the reset means something.
  MapSnapshot::Instance().keep(0, 1, std::vector<WorldElementData>(3));
  SaveModule::DEV_unlock_all();
  // Read without stepping a frame, so the unlock call has to write the file itself. This slot
  // starts at 0, goes to 3 and is back at 0 after the reset.
  EXPECT_EQ(g.onDisk()["saveUniverses"][1]["saveWorlds"][4]["saveElements"][7], 3);
  SaveModule::createEmptySaveFile();
  EXPECT_FALSE(MapSnapshot::Instance().of(0, 1).has_value()) << "the maps forget what they showed";
  EXPECT_EQ(g.onDisk()["saveUniverses"][1]["saveWorlds"][4]["saveElements"][7], 0);
}

// Every step forward reaches the file in the frame it is made, not at the next
// pause: a crash or a kill right after it loses nothing.
TEST(SaveOnChange, EveryChangeIsOnDiskAtTheEndOfItsFrame) {
  // Each predicate has to be false for a fresh record and true after its change; otherwise the
  // check before the change stops the test.
  const struct {
    const char* what;
    std::function<void()> change;
    std::function<bool(const Json&)> onDisk;
  } cases[] = {
      {"a puzzle perfected",
       [] {
         // The three numbers are universe, world and element, and they choose what the next call
         // acts on. With {0, 0, 1}, as used below, it is saveElements[1].
         SaveData::runtime.setSaveCache({0, 0, 0});
         SaveData::runtime.upgradeCurrentElementProgress(P);
       },
       [](const Json& j) { return j["saveUniverses"][0]["saveWorlds"][0]["saveElements"][0] == 3; }},
      {"a puzzle completed",
       [] {
         SaveData::runtime.setSaveCache({0, 0, 0});
         SaveData::runtime.upgradeCurrentElementProgress(C);
       },
       [](const Json& j) { return j["saveUniverses"][0]["saveWorlds"][0]["saveElements"][0] == 2; }},
      {"a story page read",
       [] {
         SaveData::runtime.setSaveCache({0, 0, 1});
         SaveData::runtime.setCurrentElementPerfected();
       },
       [](const Json& j) { return j["saveUniverses"][0]["saveWorlds"][0]["saveElements"][1] == 3; }},
      {"a world opened", [] { SaveData::runtime.progress.unlockFirstElement(0, 1); },
       [](const Json& j) { return j["saveUniverses"][0]["saveWorlds"][1]["saveElements"][0] == 1; }},
      {"a sky opened", [] { SaveData::runtime.progress.skyIsAvailable(0, true); },
       [](const Json& j) { return j["skyAvailable"][0] == true; }},
      {"an option switched", [] { SaveData::runtime.settings.soundEnabled = false; },
       [](const Json& j) { return j["options_SoundEnabled"] == false; }},
      {"the language switched", [] { SaveData::runtime.settings.language = 21; },
       [](const Json& j) { return j["language"] == 21; }},
      {"the rating prompt declined", [] { SaveData::runtime.settings.showRateRequest = false; },
       [](const Json& j) { return j["showRateRequest"] == false; }},
  };
  for (const auto& c : cases) {
    SavedGame g(std::nullopt);
    // The launch has already changed the record, with count 1 in memory against 0 on disk. This
    // frame saves that, so the next save is due to the change under test.
    g.game->scene.step(1.0f / 60);
    ASSERT_FALSE(c.onDisk(g.onDisk())) << c.what;
    c.change();
    g.game->scene.step(1.0f / 60);
    EXPECT_TRUE(c.onDisk(g.onDisk())) << c.what;
  }
}

// The log line that announces a puzzle's end comes after the save: a kill
// at the moment it is read still finds the element perfected on disk.
TEST(SaveOnChange, APuzzleEndIsOnDiskBeforeItIsAnnounced) {
  SavedGame g(std::nullopt);
  g.game->scene.step(1.0f / 60);
  std::optional<Json> whenAnnounced;
  // The listener runs while the line is being logged, so it sees the disk exactly as it is at the
  // announcement.
  const int listener = Log::addListener([&](LogLevel, const std::string& line) {
    // rfind with position 0 can match only at the start of the line, which makes this a test for
    // the prefix.
    if (line.rfind("[SaveData] World: 0,", 0) == 0) whenAnnounced = g.onDisk();
  });
  SaveData::runtime.setSaveCache({0, 0, 0});
  SaveData::runtime.upgradeCurrentElementProgress(P);
  // No frame is stepped after the upgrade, so the per-frame save cannot help: the progress has to
  // be written within these calls, ahead of the log line.
  SaveData::runtime.setNextElementsUnlocked(g.game->main->getWorldEditor());
  // The lambda refers to locals of this test, so it has to be removed before they go out of scope.
  Log::removeListener(listener);
  ASSERT_TRUE(whenAnnounced.has_value());
  EXPECT_EQ((*whenAnnounced)["saveUniverses"][0]["saveWorlds"][0]["saveElements"][0], 3);
  EXPECT_EQ((*whenAnnounced)["saveUniverses"][0]["saveWorlds"][0]["saveElements"][1], 1) << "and what it unlocked";
}

TEST(SaveOnChange, FramesWithoutAChangeWriteNothing) {
  SavedGame g(std::nullopt);
  g.game->scene.step(1.0f / 60);  // the launch count
  EXPECT_EQ(g.onDisk()["applicationBootCount"], 1);
  const size_t saves = g.log->count("SAVE - done");
  // 120 frames are two seconds of play.
  for (int i = 0; i < 120; ++i) g.game->scene.step(1.0f / 60);
  EXPECT_EQ(g.log->count("SAVE - done"), saves);
  SaveData::runtime.setSaveCache({0, 0, 2});  // the cursor is not saved
  g.game->scene.step(1.0f / 60);
  EXPECT_EQ(g.log->count("SAVE - done"), saves);
}

TEST(SaveOnChange, AFailedWriteIsRetriedLaterNotEveryFrame) {
  SavedGame g(std::nullopt);
  g.game->scene.step(1.0f / 60);
  SaveData::runtime.settings.hintsEnabled = false;
  {
    const test::FileSizeLimit limit(64);
    // One second of frames may bring only one logged failure, so the wait before a retry has to be
    // longer than that.
    for (int i = 0; i < 60; ++i) g.game->scene.step(1.0f / 60);
  }
  EXPECT_EQ(g.log->count("[SaveModule] The progress could not be saved"), 1u);
  EXPECT_TRUE(SaveNotice::isRaised(SaveNotice::kWriteFailed));
  // About 6.7 more seconds with the limit gone; the retry has to fall within them, without any
  // further change to trigger it.
  for (int i = 0; i < 400; ++i) g.game->scene.step(1.0f / 60);
  EXPECT_EQ(g.onDisk()["options_HintsEnabled"], false) << "written once the disk takes it again";
}

// A save read whole that is not a save: kept as progress.dat.broken (the last
// one) before the fresh record replaces it, and the player is told.
TEST(DamagedSave, IsKeptAsBrokenBeforeAFreshOneReplacesIt) {
  // The boot count is legible before the cut, yet the fresh file holds 0: nothing is salvaged from
  // a damaged save.
  const std::string first = R"({"applicationBootCount": 4, "saveUniv)";
  const std::string second = "\xff\xfe not json";
  SavedGame g(first);
  EXPECT_TRUE(g.log->contains(kResetLine));
  EXPECT_EQ(FileSystem::readFile(g.file() + ".broken"), first);
  EXPECT_EQ(g.onDisk()["applicationBootCount"], 0);
  ASSERT_TRUE(SaveNotice::isRaised(SaveNotice::kSaveDamaged));
  EXPECT_EQ(SaveNotice::raised().back().detail, g.file() + ".broken");

  // Damaged again: the newer damage is the one kept.
  std::ofstream(g.file(), std::ios::binary) << second;
  // load() is called directly here instead of by a new launch, so the record is first put back to
  // its defaults by hand.
  SaveData::runtime = SaveData();
  SaveModule::load();
  EXPECT_EQ(FileSystem::readFile(g.file() + ".broken"), second);
  // The exact listing also shows that no temporary file and no second numbered copy stays behind.
  EXPECT_EQ(FileSystem::listFiles(g.folder), (std::vector<std::string>{"progress.dat", "progress.dat.broken"}));
}

// A save that cannot be read now (an I/O error, something else at its path)
// is never replaced: the game plays without saving and says why.
TEST(UnreadableSave, IsLeftUntouchedAndTheRunDoesNotSave) {
  // Both paths exist but fail differently. The link to /proc/self/mem can be opened, and then
  // reading from its start gives an I/O error, which needs Linux; a folder is no regular file at
  // all.
  const struct {
    const char* what;
    std::function<void(const std::string&)> make;  // puts it at the path
    const char* reason;
  } cases[] = {
      {"an I/O error while reading",
       [](const std::string& path) { std::filesystem::create_symlink("/proc/self/mem", path); }, "Input/output error"},
      {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }, "not a regular file"},
  };
  for (const auto& c : cases) {
    const std::string folder = makeTempFolder("unreadable");
    const std::string path = folder + "/progress.dat";
    c.make(path);
    // symlink_status does not follow the link, so a link replaced by an ordinary file would be
    // noticed.
    const auto before = std::filesystem::symlink_status(path).type();
    LogCapture log;
    // SavedGame makes a folder of its own, so the game is started directly on the prepared one,
    // after the log capture as usual.
    SavedGame::TestGameInFolder game(folder, GameMode::Release);
    EXPECT_TRUE(log.contains(std::string("cannot be read (") + c.reason)) << c.what;
    EXPECT_FALSE(log.contains(kResetLine)) << c.what;
    EXPECT_TRUE(SaveNotice::isRaised(SaveNotice::kSaveUnreadable)) << c.what;
    // Gives the frames below a change that would normally be saved.
    SaveData::runtime.progress.unlockFirstElement(0, 1);
    for (int i = 0; i < 5; ++i) game.scene.step(1.0f / 60);
    game.scene.notifyPause(true);
    game.scene.notifyQuit();
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), before) << c.what;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1)
        << c.what << ": nothing written beside it";
    // The two are the pause and the quit; the five frames add none, although the record has
    // changed.
    EXPECT_EQ(log.count("[SaveModule] Not saved: the save file that is there cannot be read"), 2u)
        << c.what << ": once per explicit save, never per frame";
  }
}

// Here the name is progress.txt instead of progress.dat. The path is built from the folder alone,
// so no game is needed.
TEST(SaveFile, IosPathRule) {
  EXPECT_EQ(SaveModule::iosSavePath("/var/mobile/Containers/Data/Application/ABCD/Documents"),
            "/var/mobile/Containers/Data/Application/ABCD/Documents/progress.txt");
}

}  // namespace
}  // namespace qt
