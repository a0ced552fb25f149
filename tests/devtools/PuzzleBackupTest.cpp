// The black-level backup: every level written as JSON that reads back to the same level.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "devtools/PuzzleBackupModule.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

// Compares two levels field by field. An ASSERT in here leaves only this helper, so the caller
// goes on to its next level; the name in each message tells which one differed.
void expectSameLevel(const BlackLevel& a, const BlackLevel& b, const std::string& name) {
  EXPECT_EQ(a.idealPuzzleScore, b.idealPuzzleScore) << name;
  // Floats have been through decimal text, so they are compared with gtest's small tolerance
  // instead of bit for bit.
  EXPECT_FLOAT_EQ(a.widthFactor, b.widthFactor) << name;
  EXPECT_EQ(a.tutorialText, b.tutorialText) << name;
  // The sizes must match before the loop, which indexes both lists by the length of the first.
  ASSERT_EQ(a.moons.size(), b.moons.size()) << name;
  for (size_t i = 0; i < a.moons.size(); ++i) {
    EXPECT_FLOAT_EQ(a.moons[i].position.x, b.moons[i].position.x) << name << " moon " << i;
    EXPECT_FLOAT_EQ(a.moons[i].position.y, b.moons[i].position.y) << name << " moon " << i;
    EXPECT_EQ(a.moons[i].dropCount, b.moons[i].dropCount) << name << " moon " << i;
  }
  ASSERT_EQ(a.dancers.size(), b.dancers.size()) << name;
  for (size_t i = 0; i < a.dancers.size(); ++i) {
    EXPECT_EQ(a.dancers[i].startMoon, b.dancers[i].startMoon) << name;
    EXPECT_EQ(a.dancers[i].endMoon, b.dancers[i].endMoon) << name;
    EXPECT_EQ(a.dancers[i].dropCount, b.dancers[i].dropCount) << name;
  }
  ASSERT_EQ(a.tutorialLines.size(), b.tutorialLines.size()) << name;
  for (size_t i = 0; i < a.tutorialLines.size(); ++i) {
    EXPECT_EQ(a.tutorialLines[i].startStar, b.tutorialLines[i].startStar) << name;
    EXPECT_EQ(a.tutorialLines[i].endStar, b.tutorialLines[i].endStar) << name;
  }
}

TEST(PuzzleBackup, EveryShippedBlackLevelReadsBackTheSame) {
  test::TestEnvironment env("backup");
  const std::string out = env.dataFolder + "/SavePuzzles";
  const PuzzleBackupModule module;
  const auto levels = Resources::listFolder(module.PATH_PUZZLES_BLACK, ".json");
  // A listing that came back empty would let the loop below pass without comparing anything.
  ASSERT_GT(levels.size(), 10u);
  EXPECT_EQ(module.saveBlackPuzzles(out), static_cast<int>(levels.size()));
  // Record whether any level had dancers or tutorial lines; without them those parts of the
  // comparison would run over empty lists and prove nothing.
  bool sawDancers = false, sawTutorialLines = false;
  for (const std::string& path : levels) {
    // The name is what follows the last slash. As .dat is added straight to it, the listed path
    // has to come without its .json ending.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    const BlackLevelResult original = parseBlackLevel(*Resources::loadText(path));
    ASSERT_TRUE(original) << name;
    std::string file = out;
    file += "/";
    file += name;
    file += ".dat";
    const auto saved = FileSystem::readFile(file);
    ASSERT_TRUE(saved) << file << " is missing";
    // A line break followed by two spaces occurs only in indented output here, so compact JSON on
    // one line fails.
    EXPECT_NE(saved->find("\n  "), std::string::npos) << "pretty-printed";
    // The saved text goes through the same parser as the shipped file, so the backup has to stay
    // in the level format itself.
    const BlackLevelResult back = parseBlackLevel(*saved);
    ASSERT_TRUE(back) << name << ": " << back.error;
    expectSameLevel(original.level, back.level, name);
    sawDancers = sawDancers || !original.level.dancers.empty();
    sawTutorialLines = sawTutorialLines || !original.level.tutorialLines.empty();
  }
  EXPECT_TRUE(sawTutorialLines) << "the shipped levels cover tutorial lines";
  EXPECT_TRUE(sawDancers) << "the shipped levels cover dancers";
}

TEST(PuzzleBackup, ABrokenLevelIsLeftOutAndTheRestIsWritten) {
  test::TestEnvironment env("backup-broken");
  namespace fs = std::filesystem;
  // A small assets tree of its own, with one good level, one broken level and one file that is no
  // level.
  const std::string root = env.dataFolder + "/assets";
  fs::create_directories(root + "/Levels/Black");
  // The second moon has no dropCount on purpose: the default has to survive the round trip and is
  // checked at the end.
  FileSystem::writeFileAtomic(
      root + "/Levels/Black/00_00_00.json",
      R"({"idealPuzzleScore": 1, "moons": [{"position": [0, 1], "dropCount": 2}, )"
      R"({"position": [1, -1]}], "dancers": [{"startMoon": 0, "endMoon": 1, "dropCount": 3}]})");
  // Cut off inside the moons list, so it cannot be parsed as JSON.
  FileSystem::writeFileAtomic(root + "/Levels/Black/00_00_01.json", R"({"idealPuzzleScore": 1, "moons": [)");
  FileSystem::writeFileAtomic(root + "/Levels/Black/notes.txt", "not a level");
  // The assets root is shared by the whole process. It is put back right after the save, before
  // the first check, so that a failing ASSERT cannot leave later tests reading from this temporary
  // folder.
  const std::string previous = Resources::assetsRoot();
  Resources::setAssetsRoot(root);
  const PuzzleBackupModule module;
  const int saved = module.saveBlackPuzzles(env.dataFolder + "/out");
  Resources::setAssetsRoot(previous);
  // One of three files: the broken level is not counted, and notes.txt lacks the .json ending.
  EXPECT_EQ(saved, 1);
  EXPECT_TRUE(FileSystem::exists(env.dataFolder + "/out/00_00_00.dat"));
  EXPECT_FALSE(FileSystem::exists(env.dataFolder + "/out/00_00_01.dat"));
  const BlackLevelResult back = parseBlackLevel(*FileSystem::readFile(env.dataFolder + "/out/00_00_00.dat"));
  ASSERT_TRUE(back);
  ASSERT_EQ(back.level.dancers.size(), 1u);
  EXPECT_EQ(back.level.dancers[0].dropCount, 3);
  EXPECT_EQ(back.level.moons[0].dropCount, 2);
  // The moon written without a dropCount reads back with 1.
  EXPECT_EQ(back.level.moons[1].dropCount, 1);
}

// Exit status and printed text of one tool run; the status is -1 when the pipe could not be opened
// or the shell did not exit normally.
struct ToolRun {
  int status;
  std::string out;
};

// Runs the tool through a shell. The cd happens in that shell, so the test's own working folder
// stays as it is, but a relative assets path would be resolved from workingFolder. The two paths
// are quoted while arguments is not, so "a b" reaches the tool as two arguments. Error output is
// merged into the same text for use in failure messages.
ToolRun qtool(const std::string& workingFolder, const std::string& assets, const std::string& arguments) {
  const std::string cmd = "cd \"" + workingFolder + "\" && \"" QT_BINARY_DIR "/tools/qtool/qtool\" --assets \"" +
                          assets + "\" backup-black " + arguments + " 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return {-1, ""};
  std::string out;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
  // Reached only after reading to the end of the output. pclose waits for the shell and returns a
  // wait status, which the macros below turn into the exit code.
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// The command as a developer runs it: into SavePuzzles/ under the working
// folder, one file per shipped black level; a bad call or nothing to save fails.
TEST(PuzzleBackupCommand, WritesEveryBlackLevelUnderTheWorkingFolder) {
  test::TestEnvironment env("backup-command");
  namespace fs = std::filesystem;
  // Counted straight from the disk, so the tool's own listing is checked against an independent
  // number.
  size_t levels = 0;
  for (const auto& entry : fs::directory_iterator(std::string(QT_ASSETS_DIR) + "/Levels/Black"))
    levels += entry.path().extension() == ".json" ? 1 : 0;
  ASSERT_GT(levels, 10u);

  // No folder argument: the output is then expected in SavePuzzles under the working folder.
  const ToolRun run = qtool(env.dataFolder, QT_ASSETS_DIR, "");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("saved " + std::to_string(levels) + " black levels"), std::string::npos) << run.out;
  size_t written = 0;
  for (const auto& entry : fs::directory_iterator(env.dataFolder + "/SavePuzzles"))
    written += entry.path().extension() == ".dat" ? 1 : 0;
  EXPECT_EQ(written, levels);
  EXPECT_TRUE(fs::exists(env.dataFolder + "/SavePuzzles/00_09_00.dat")) << "the sky's black levels too";

  // Two folders are a usage error with status 2, distinct from the 1 for a run that saved nothing.
  EXPECT_EQ(qtool(env.dataFolder, QT_ASSETS_DIR, "a b").status, 2) << "one folder at most";
  // The levels folder exists but is empty, so the failure comes from having nothing to save and
  // not from a missing path.
  fs::create_directories(env.dataFolder + "/empty/Levels/Black");
  const ToolRun none = qtool(env.dataFolder, env.dataFolder + "/empty", "out");
  EXPECT_EQ(none.status, 1) << "nothing saved is a failure: " << none.out;
}

}  // namespace
}  // namespace qt
