// The data folder under attack: two writers, two running games, kills that
// leave temporaries behind, and save files that say too much.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

// What one finished run of the game left in its data folder. A save that could not be read stays
// nullopt, so a test can tell it from an empty file.
struct GameRun {
  // The raw status from std::system, not the bare exit code: on Linux a game that exits with 1
  // gives 256 here. Compare it with 0 only.
  int exitCode = -1;
  std::string log;  // the log file in the data folder
  std::optional<std::string> save;
};

// Blocks until the game has quit, so both files are read in their final state. The folder stands
// in single quotes in the shell command and must not contain one itself. A missing log becomes an
// empty string.
GameRun play(const std::string& folder, int frames = 3) {
  const std::string command = std::string("'") + QT_GAME_EXE + "' --headless --frames " + std::to_string(frames) +
                              " --seed 5 --save-dir '" + folder + "' 2>/dev/null";
  GameRun r;
  r.exitCode = std::system(command.c_str());
  r.log = FileSystem::readFile(folder + "/quarterturn.log").value_or("");
  r.save = FileSystem::readFile(folder + "/progress.dat");
  return r;
}

// The last argument turns parse exceptions off: a damaged save gives a discarded value and a
// missing one gives null. Both fail is_object(), which callers check before they read a key.
Json parsedSave(const GameRun& r) { return r.save ? Json::parse(*r.save, nullptr, false) : Json(); }

// Only the temporaries of the game's own files: a shared folder's other
// ".tmp" files are somebody's work.
TEST(TemporaryNames, RecognisesOnlyTheWritersLeftovers) {
  // Two forms count as temporary: the save's full name plus ".tmp", or that plus exactly two
  // dotted numbers. So ".tmp.4711.0" passes, while ".tmp.12" lacks the second number and ".tmp.1."
  // leaves it empty.
  const struct {
    const char* name;
    bool temporary;
  } cases[] = {
      {"progress.dat.tmp", true},
      {"progress.dat.tmp.4711.0", true},
      {"progress.dat", false},
      {"quarterturn.log", false},
      {"notes.tmpl", false},
      {"progress.dat.tmp.x.1", false},
      {"progress.dat.tmp.12", false},
      {".tmp", false},
      {"progress.dat.tmp.1.", false},
      {"thesis.tmp", false},
      {"report.docx.tmp", false},
      {"backup.tmp.1.2", false},
      {"state.json.tmp.1.22", false},
      {"xprogress.dat.tmp.1.2", false},
      {"progress.dat.broken.tmp.1.2", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FileSystem::isTemporaryName(c.name, "progress.dat"), c.temporary) << c.name;
}

TEST(TemporaryNames, AWriteLeavesNoTemporaryAndRemoveTemporariesKeepsTheRest) {
  const std::string folder = test::makeTempFolder("temporaries");
  ASSERT_TRUE(FileSystem::writeFileAtomic(folder + "/progress.dat", "{}"));
  EXPECT_EQ(FileSystem::listFiles(folder), std::vector<std::string>{"progress.dat"});
  // The first two belong to progress.dat and must go. "backup.tmp.1.2" has the same numbered
  // ending but another base name, so it must survive.
  for (const char* name : {"progress.dat.tmp", "progress.dat.tmp.99.3", "notes.tmpl", "thesis.tmp", "backup.tmp.1.2"})
    std::ofstream(folder + "/" + name) << "x";
  EXPECT_EQ(FileSystem::removeTemporaries(folder, {"progress.dat"}),
            (std::vector<std::string>{"progress.dat.tmp", "progress.dat.tmp.99.3"}));
  EXPECT_EQ(FileSystem::listFiles(folder),
            (std::vector<std::string>{"backup.tmp.1.2", "notes.tmpl", "progress.dat", "thesis.tmp"}));
}

// Two processes saving the same file at once must never leave a partial file:
// with one shared temporary name, one truncates it while the other renames it.
TEST(AtomicWrite, TwoProcessesWritingOneFileNeverLeaveAPartialFile) {
  const std::string folder = test::makeTempFolder("two-writers");
  const std::string file = folder + "/progress.dat";
  // Length and letter both differ, so a cut-off copy or a mixture of the two equals neither
  // string.
  const std::string contents[2] = {std::string(200000, 'a'), std::string(150000, 'b')};
  // The file exists before either child starts, so a failed read in the loop below cannot merely
  // mean that nothing was written yet.
  ASSERT_TRUE(FileSystem::writeFileAtomic(file, contents[0]));
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = ::fork();
    ASSERT_GE(children[c], 0);
    // The child must end in _exit: returning would run the rest of the test a second time, and a
    // normal exit would flush output buffers copied from the parent.
    if (children[c] == 0) {
      for (int i = 0; i < 150; ++i) FileSystem::writeFileAtomic(file, contents[c]);
      ::_exit(0);
    }
  }
  int partial = 0;
  bool done[2] = {false, false};
  // WNOHANG keeps the reads going while the children write. A reaped child must not be waited for
  // again: waitpid would return -1, reset its flag to false and the loop would never end.
  while (!done[0] || !done[1]) {
    const auto now = FileSystem::readFile(file);
    // An absent file counts as partial too, since replacing the save must leave no moment without
    // one.
    if (!now || (*now != contents[0] && *now != contents[1])) ++partial;
    for (int c = 0; c < 2; ++c)
      if (!done[c]) done[c] = ::waitpid(children[c], nullptr, WNOHANG) == children[c];
  }
  EXPECT_EQ(partial, 0);
  const auto last = FileSystem::readFile(file);
  EXPECT_TRUE(last == contents[0] || last == contents[1]);
}

TEST(FileLock, OnlyOneHolderAtATime) {
  const std::string path = test::makeTempFolder("lock") + "/quarterturn.lock";
  {
    // Both locks live in one process, so the second must be refused even there. The scope's end
    // releases the first before the path is tried again.
    const FileLock first(path);
    const FileLock second(path);
    EXPECT_TRUE(first.held());
    EXPECT_FALSE(second.held());
  }
  const FileLock again(path);
  EXPECT_TRUE(again.held()) << "released with its holder";
}

// A second game on a folder that another one owns: it must not write the save,
// must not truncate the log, and must not delete the owner's temporaries.
TEST(SharedDataFolder, ASecondGameRunsWithoutSavingAndAppendsToTheLog) {
  const std::string folder = test::makeTempFolder("second-game");
  ASSERT_EQ(play(folder).exitCode, 0);
  const std::string ownerSave = FileSystem::readFile(folder + "/progress.dat").value_or("");
  const std::string ownerLog = FileSystem::readFile(folder + "/quarterturn.log").value_or("");
  // An empty log would be a prefix of anything and make the truncation check below pass for
  // nothing.
  ASSERT_FALSE(ownerLog.empty());
  // Planted after the first run, because a game that owns the folder clears such files at its
  // start.
  std::ofstream(folder + "/progress.dat.tmp.1.0") << "the owner's write in flight";

  // Taken only now: held earlier, it would have made the first run a second game as well.
  const FileLock owner(folder + "/quarterturn.lock");  // this test plays the running owner
  ASSERT_TRUE(owner.held());
  const GameRun second = play(folder, 30);
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(second.save.value_or(""), ownerSave) << "the second game wrote the save";
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // old log is a prefix of the new one.
  EXPECT_EQ(second.log.rfind(ownerLog, 0), 0u) << "the log was truncated";
  EXPECT_NE(second.log.find("[Application] Another Quarterturn is using the data folder"), std::string::npos);
  EXPECT_TRUE(FileSystem::exists(folder + "/progress.dat.tmp.1.0"));
}

TEST(SharedDataFolder, TheOwnerRemovesStaleTemporariesAtStart) {
  const std::string folder = test::makeTempFolder("stale");
  for (const char* name : {"progress.dat.tmp", "progress.dat.tmp.123.7"})
    std::ofstream(folder + "/" + name) << "{\"lang";
  const GameRun r = play(folder);
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_FALSE(FileSystem::exists(folder + "/progress.dat.tmp"));
  EXPECT_FALSE(FileSystem::exists(folder + "/progress.dat.tmp.123.7"));
  EXPECT_TRUE(parsedSave(r).is_object());
  EXPECT_NE(r.log.find("Removed the stale temporary file progress.dat.tmp"), std::string::npos);
}

// Save files that overflow the stack or a counter: reset as broken, or saturate.
TEST(HostileSave, TooDeepNestingIsResetLikeAnyBrokenSave) {
  const std::string folder = test::makeTempFolder("deep-save");
  // The brackets balance, so the text is well-formed JSON and only its depth, 100000 arrays, is
  // the trouble.
  std::ofstream(folder + "/progress.dat")
      << "{\"applicationBootCount\": 5, \"skyPopupDone\": " << std::string(100000, '[') << std::string(100000, ']')
      << "}";
  const GameRun r = play(folder);
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_NE(r.log.find("The SaveFile will be reset."), std::string::npos);
  const Json save = parsedSave(r);
  ASSERT_TRUE(save.is_object());
  // Had the old record been kept, this launch would have raised its 5 to 6.
  EXPECT_EQ(save["applicationBootCount"], 1) << "a fresh record replaced the deep one";
}

TEST(HostileSave, LaunchCountersSaturateInsteadOfOverflowing) {
  // Each launch adds one to both counters, 41 to 42 and 7 to 8, and INT_MAX stays put. The first
  // two rows show that one counter at its limit does not hold back the other; INT_MAX - 1 may
  // still take its last step.
  const struct {
    int boots, sinceRate;
    int expectBoots, expectSinceRate;
  } cases[] = {
      {INT_MAX, 7, INT_MAX, 8},
      {41, INT_MAX, 42, INT_MAX},
      {INT_MAX - 1, INT_MAX, INT_MAX, INT_MAX},
  };
  for (const auto& c : cases) {
    const std::string folder = test::makeTempFolder("counters");
    std::ofstream(folder + "/progress.dat")
        << "{\"applicationBootCount\": " << c.boots << ", \"bootsSinceRateRequest\": " << c.sinceRate << "}";
    // The counters reach the file at the next save: quitting writes it.
    const GameRun r = play(folder, 2);
    ASSERT_EQ(r.exitCode, 0);
    const Json save = parsedSave(r);
    ASSERT_TRUE(save.is_object()) << c.boots;
    EXPECT_EQ(save["applicationBootCount"], c.expectBoots) << c.boots;
    EXPECT_EQ(save["bootsSinceRateRequest"], c.expectSinceRate) << c.sinceRate;
  }
}

}  // namespace
}  // namespace qt
