// What the game may touch in its data folder, and what it says when it cannot
// keep progress there: locks it cannot open, saves it cannot read now, files
// that are not regular files, links, and empty folder settings. The game runs
// as the unprivileged user "nobody" when the tests run as root, so that file
// modes bind it as they bind a player.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "platform/SaveNotice.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

struct GameRun {
  int exitCode = -1;
  std::string log;    // stderr of the game
  std::string state;  // its --state snapshot
};

// A folder the unprivileged game may write into (the test chmods it as a case needs).
std::string openFolder(const std::string& name) {
  std::string folder = test::makeTempFolder(name);
  fs::permissions(folder, fs::perms::all);
  return folder;
}

GameRun play(const std::string& folder, const std::string& extra = "", const std::string& environment = "") {
  const std::string out = test::makeTempFolder("run-out");
  fs::permissions(out, fs::perms::all);
  const std::string user =
      ::geteuid() == 0 ? "setpriv --reuid=" + std::to_string(kNobody) + " --regid=65534 --clear-groups " : "";
  const std::string dir = folder.empty() ? std::string() : " --save-dir '" + folder + "'";
  const std::string command = "env " + environment + " SDL_AUDIODRIVER=dummy timeout 60 " + user + "'" + QT_GAME_EXE +
                              "' --headless --frames 20 --seed 2" + dir + " --state '" + out + "/state.json' " + extra +
                              " 2>'" + out + "/stderr.txt'";
  GameRun r;
  const int status = std::system(command.c_str());
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.log = FileSystem::readFile(out + "/stderr.txt").value_or("");
  r.state = FileSystem::readFile(out + "/state.json").value_or("null");
  return r;
}

std::string noticeField(const GameRun& r, const char* field) {
  const Json state = Json::parse(r.state, nullptr, false);
  const Json notice = state.is_object() ? state.value("saveNotice", Json()) : Json();
  return notice.is_object() ? notice.value(field, std::string()) : std::string();
}
std::string noticeKey(const GameRun& r) { return noticeField(r, "key"); }

void writeAs(const std::string& path, const std::string& text, fs::perms mode) {
  std::ofstream(path, std::ios::binary) << text;
  fs::permissions(path, mode);
}

// A lock file the game cannot open is not another running game: the game
// still saves (on a second lock name) and says nothing to the player.
TEST(DataFolderLock, ALockThatCannotBeOpenedDoesNotStopSaving) {
  const struct {
    const char* what;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"another user's lock, private",
       [](const std::string& lock) { writeAs(lock, "", fs::perms::owner_read | fs::perms::owner_write); }},
      {"another user's lock, readable",
       [](const std::string& lock) {
         writeAs(lock, "",
                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
       }},
      {"a folder in its place", [](const std::string& lock) { fs::create_directory(lock); }},
  };
  for (const auto& c : cases) {
    const std::string folder = openFolder("lock-unopenable");
    c.make(folder + "/quarterturn.lock");
    const GameRun r = play(folder);
    ASSERT_EQ(r.exitCode, 0) << c.what << "\n" << r.log;
    EXPECT_EQ(r.log.find("Another Quarterturn"), std::string::npos) << c.what;
    EXPECT_TRUE(FileSystem::exists(folder + "/progress.dat")) << c.what << ": the save was written";
    EXPECT_EQ(noticeKey(r), "") << c.what;
  }
}

TEST(DataFolderLock, AFolderThatCannotBeWrittenIsNamedAndTheGameSaysItWillNotSave) {
  if (::geteuid() == 0 && std::system("setpriv --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no setpriv";
  const std::string folder = openFolder("read-only");
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  const GameRun r = play(folder);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_NE(r.log.find("[Application] The data folder " + folder + " cannot be written"), std::string::npos) << r.log;
  EXPECT_EQ(r.log.find("Another Quarterturn"), std::string::npos);
  EXPECT_EQ(noticeKey(r), SaveNotice::kFolderNotWritable);
  EXPECT_NE(noticeField(r, "text").find(folder), std::string::npos);
  EXPECT_FALSE(FileSystem::exists(folder + "/progress.dat"));
}

// Whichever of the two lock names the running game could take, a second
// game meets it there.
TEST(DataFolderLock, AnotherRunningGameIsToldApartAndSaidOnScreen) {
  for (const char* held : {"quarterturn.lock", "quarterturn.2.lock"}) {
    const std::string folder = openFolder("busy");
    const std::string lock = folder + "/" + held;
    writeAs(lock, "", fs::perms::all);
    const FileLock owner(lock);
    ASSERT_TRUE(owner.held());
    const GameRun r = play(folder);
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_NE(r.log.find("Another Quarterturn is using the data folder"), std::string::npos) << held;
    EXPECT_EQ(noticeKey(r), SaveNotice::kOtherCopyRunning) << held;
    EXPECT_FALSE(FileSystem::exists(folder + "/progress.dat")) << held;
  }
}

// A save the game may not read now is the player's progress all the same.
TEST(UnreadableSaveFile, PermissionDeniedKeepsTheFileAndSaysWhy) {
  if (::geteuid() == 0 && std::system("setpriv --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no setpriv";
  const std::string folder = openFolder("denied");
  const std::string save = folder + "/progress.dat";
  const std::string progress =
      R"({"applicationBootCount": 9, "saveUniverses": [{"saveWorlds": [{"saveElements": [3, 3, 1]}]}]})";
  writeAs(save, progress, fs::perms::owner_read | fs::perms::owner_write);
  if (::geteuid() != 0) fs::permissions(save, fs::perms::none);
  const GameRun r = play(folder);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_NE(r.log.find("cannot be read (Permission denied)"), std::string::npos) << r.log;
  EXPECT_EQ(r.log.find("will be reset"), std::string::npos);
  EXPECT_EQ(noticeKey(r), SaveNotice::kSaveUnreadable);
  fs::permissions(save, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(FileSystem::readFile(save), progress);
  EXPECT_FALSE(FileSystem::exists(save + ".broken"));
}

TEST(DamagedSaveFile, IsKeptAsBrokenAndThePlayerIsTold) {
  const std::string folder = openFolder("damaged");
  writeAs(folder + "/progress.dat", "{\"saveUniverses\": [{\"saveWor", fs::perms::all);
  const GameRun r = play(folder);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  EXPECT_EQ(FileSystem::readFile(folder + "/progress.dat.broken"), "{\"saveUniverses\": [{\"saveWor");
  EXPECT_EQ(noticeKey(r), SaveNotice::kSaveDamaged);
  EXPECT_NE(noticeField(r, "text").find(folder + "/progress.dat.broken"), std::string::npos);
  const Json save = Json::parse(FileSystem::readFile(folder + "/progress.dat").value_or(""), nullptr, false);
  EXPECT_TRUE(save.is_object()) << "a fresh save replaced it";
}

// Start-up cleanup in a shared folder removes only the game's own leftovers.
TEST(DataFolderCleanup, OtherPeoplesTemporaryFilesStay) {
  const std::string folder = openFolder("shared");
  for (const char* name : {"thesis.tmp", "report.docx.tmp", "backup.tmp.1.2", "progress.dat.tmp.77.1"})
    writeAs(folder + "/" + name, "work", fs::perms::all);
  const GameRun r = play(folder);
  ASSERT_EQ(r.exitCode, 0);
  for (const char* name : {"thesis.tmp", "report.docx.tmp", "backup.tmp.1.2"})
    EXPECT_EQ(FileSystem::readFile(folder + "/" + name), "work") << name;
  EXPECT_FALSE(FileSystem::exists(folder + "/progress.dat.tmp.77.1"));
}

// Something that is not a regular file where the game reads or writes: a
// clear error, and the thing is left as it was.
TEST(NotARegularFile, ScriptsAreRegularFilesOfBoundedSize) {
  const std::string folder = openFolder("script");
  const std::string sparse = folder + "/huge.txt";
  {
    std::ofstream(sparse) << "1 pause\n";
    fs::resize_file(sparse, 200u << 20);  // sparse: no disk, 200 MB to a reader
  }
  const std::string fifo = folder + "/fifo.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  const struct {
    std::string script;
    const char* reason;
  } cases[] = {{"/dev/zero", "not a regular file"}, {fifo, "not a regular file"}, {sparse, "too large"}};
  for (const auto& c : cases) {
    const GameRun r = play(folder, "--script '" + c.script + "'");
    EXPECT_EQ(r.exitCode, 1) << c.script;
    EXPECT_NE(r.log.find("Cannot read the script " + c.script + " (" + c.reason + ")"), std::string::npos)
        << c.script << "\n"
        << r.log;
  }
}

TEST(NotARegularFile, TheStateAndTheSaveNeverReplaceOne) {
  const std::string folder = openFolder("special");
  const std::string fifo = folder + "/state.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  const std::string link = folder + "/state.link";
  fs::create_symlink("/dev/null", link);
  for (const std::string& target : {fifo, link}) {
    const GameRun r = play(folder, "--state '" + target + "'");
    EXPECT_EQ(r.exitCode, 0) << target;
    EXPECT_TRUE(fs::is_fifo(fifo)) << target;
    EXPECT_TRUE(fs::is_symlink(link) && fs::is_character_file(link)) << target;
    EXPECT_NE(r.log.find("[FileSystem] Not writing " + target), std::string::npos) << target << "\n" << r.log;
  }
  // A pipe as the save: not read (that would wait for ever), not replaced.
  const std::string saveFolder = openFolder("fifo-save");
  ASSERT_EQ(::mkfifo((saveFolder + "/progress.dat").c_str(), 0666), 0);
  const GameRun r = play(saveFolder);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(fs::is_fifo(saveFolder + "/progress.dat"));
  EXPECT_EQ(noticeKey(r), SaveNotice::kSaveUnreadable);
}

TEST(NotARegularFile, TheLogIsNotWrittenThroughALink) {
  const std::string folder = openFolder("log-link");
  const std::string elsewhere = openFolder("elsewhere") + "/precious.txt";
  writeAs(elsewhere, "keep me", fs::perms::all);
  fs::create_symlink(elsewhere, folder + "/quarterturn.log");
  const GameRun r = play(folder);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(FileSystem::readFile(elsewhere), "keep me");
  EXPECT_TRUE(fs::is_symlink(folder + "/quarterturn.log"));
  EXPECT_NE(r.log.find("[Log] Not writing the log file"), std::string::npos) << r.log;
}

// An empty setting is no setting: the data lands in the player's usual folder.
TEST(EmptyFolderSettings, AreTakenAsNotGiven) {
  const struct {
    const char* what;
    const char* environment;
    const char* arguments;
  } cases[] = {
      {"XDG_DATA_HOME empty", "XDG_DATA_HOME=", ""},
      {"--save-dir empty", "-u XDG_DATA_HOME", "--save-dir ''"},
  };
  for (const auto& c : cases) {
    const std::string home = openFolder("home");
    const GameRun r = play("", c.arguments, std::string(c.environment) + " HOME='" + home + "'");
    EXPECT_EQ(r.exitCode, 0) << c.what << "\n" << r.log;
    EXPECT_TRUE(FileSystem::exists(home + "/.local/share/Quarterturn/quarterturn/progress.dat")) << c.what;
  }
}

}  // namespace
}  // namespace qt
