#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

struct RunResult {
  // The raw status from std::system: on POSIX an exit with 1 usually reads 256, so compare it with
  // 0 and nothing else.
  int exitCode;
  Json state;
  Json save;
};

RunResult play(const std::string& folder, const std::string& extra = "") {
  const std::string state = folder + "/state.json";
  // `extra` goes in unquoted so that it can hold several options, and paths inside it must bring
  // their own quotes. It follows the defaults because a test may repeat one: "--frames 240" has to
  // win over the 120 given here.
  const std::string command = std::string("'") + QT_GAME_EXE + "' --headless --frames 120 --seed 3 --save-dir '" +
                              folder + "' --state '" + state + "' " + extra + " 2>'" + folder + "/stderr.txt'";
  const int code = std::system(command.c_str());
  RunResult r{code, Json(), Json()};
  // A missing file leaves the Json null, and the `false` makes broken text a discarded value
  // instead of an exception.
  if (auto text = FileSystem::readFile(state)) r.state = Json::parse(*text, nullptr, false);
  if (auto text = FileSystem::readFile(folder + "/progress.dat")) r.save = Json::parse(*text, nullptr, false);
  return r;
}

TEST(HeadlessRun, CountsLaunchesAndWritesTheState) {
  const std::string folder = test::makeTempFolder("run");
  const auto first = play(folder);
  ASSERT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.save["applicationBootCount"], 1);
  for (const char* key : {"frame", "gameMode", "boxWidth", "displayWidth", "loading", "cursor", "save", "log"})
    EXPECT_TRUE(first.state.contains(key)) << key;
  EXPECT_EQ(first.state["frame"], 120);
  EXPECT_EQ(first.state["gameMode"], "Release");
  EXPECT_EQ(first.state["cursor"]["world"], 0);
  EXPECT_EQ(first.state["save"]["applicationBootCount"], 1);
  EXPECT_FLOAT_EQ(first.state["displayWidth"].get<float>(), 9.0f);

  // The same folder again, so the launch count goes on from the saved 1 to 2.
  const auto second = play(folder, "--size 1536x2048");
  EXPECT_EQ(second.save["applicationBootCount"], 2);
  // Both expected widths are 16 times the window's width over its height: 540 / 960 gives 9 and
  // 1536 / 2048 gives 12.
  EXPECT_FLOAT_EQ(second.state["boxWidth"].get<float>(), 12.0f);
}

TEST(HeadlessRun, ReplacesACorruptSaveFile) {
  const std::string folder = test::makeTempFolder("corrupt");
  // JSON broken off inside a word. The temporary stream closes at the end of the statement, so the
  // text is on disk before the game starts.
  std::ofstream(folder + "/progress.dat") << "{\"universeAvailable\": [true, fal";
  const auto r = play(folder);
  ASSERT_EQ(r.exitCode, 0);
  // A count of 1 shows that the launch began from a fresh save.
  EXPECT_EQ(r.save["applicationBootCount"], 1);
  bool logged = false;
  for (const auto& line : r.state["log"])
    logged = logged || line.get<std::string>().find("The SaveFile will be reset.") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST(HeadlessRun, ScriptedPauseSavesAndBadOptionsFail) {
  const std::string folder = test::makeTempFolder("script");
  std::ofstream(folder + "/input.txt") << "5 down 100 100\n6 move 120 300\n7 up 120 300\n10 pause\n11 resume\n";
  const auto r = play(folder, "--mode developer --script '" + folder + "/input.txt'");
  ASSERT_EQ(r.exitCode, 0);
  int saves = 0;
  for (const auto& line : r.state["log"]) saves += line.get<std::string>().find("SAVE - done") != std::string::npos;
  EXPECT_EQ(saves, 5) << "the fresh file, the launch counted in the first frame, pause, resume and quit";
  EXPECT_EQ(r.state["gameMode"], "Developer");

  const std::string bad = std::string("'") + QT_GAME_EXE + "' --headless --frames x 2>/dev/null";
  EXPECT_NE(std::system(bad.c_str()), 0);
}

TEST(HeadlessRun, TwoSwipesFromFirstLaunchReachTheOverview) {
  const std::string folder = test::makeTempFolder("swipes");
  // A finger moving left pulls the right face in; the window is 540x960.
  std::ofstream(folder + "/swipes.txt") << "60 down 400 480\n62 move 350 480\n64 move 250 480\n66 move 150 480\n"
                                           "68 up 150 480\n140 down 400 480\n142 move 350 480\n144 move 250 480\n"
                                           "146 move 150 480\n148 up 150 480\n";
  // The second swipe ends at frame 148, past the default 120; 240 leaves time for its turn to
  // finish.
  const auto r = play(folder, "--frames 240 --script '" + folder + "/swipes.txt'");
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.state["faceType"], "Overview");
  EXPECT_EQ(r.state["swipes"]["right"]["command"], "Credits");
  EXPECT_EQ(r.state["swipes"]["right"]["allowed"], true);
  EXPECT_EQ(r.state["swipes"]["down"]["command"], "currentWorld");
  EXPECT_EQ(r.state["swipes"]["down"]["allowed"], true);
  EXPECT_TRUE(r.state["specialFaces"].empty());
  // The box counts its own turns: the start face turning in, then the two swipes.
  EXPECT_EQ(r.state["boxTurns"]["reached"], 3);
  EXPECT_EQ(r.state["boxTurns"]["cancelled"], 0);

  // Released before half-way, the face and cursor stay as they were.
  std::ofstream(folder + "/half.txt") << "60 down 400 480\n62 move 350 480\n64 move 300 480\n66 up 300 480\n";
  // A new folder makes this a first launch again. The finger travels 100 pixels here, against 250
  // in each full swipe.
  const auto back = play(test::makeTempFolder("half"), "--frames 150 --script '" + folder + "/half.txt'");
  EXPECT_EQ(back.state["faceType"], "Start");
  EXPECT_EQ(back.state["loading"], false);
  // The one finished turn is the start face coming in; the swipe itself counts as cancelled.
  EXPECT_EQ(back.state["boxTurns"]["reached"], 1);
  EXPECT_EQ(back.state["boxTurns"]["cancelled"], 1);
}

// A scripted resize is a window resized: the box follows and the puzzle in
// front is built again for the new width, moves and all.
TEST(HeadlessRun, AScriptedResizeRebuildsThePuzzleInFront) {
  const std::string folder = test::makeTempFolder("resize");
  std::ofstream(folder + "/resize.txt") << "60 resize 1536 2048\n61 resize 0 2048\n62 resize 1536\n";
  const auto r = play(folder, "--element 0,2,0 --script '" + folder + "/resize.txt'");
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_FLOAT_EQ(r.state["boxWidth"].get<float>(), 12.0f);
  ASSERT_EQ(r.state["face"]["kind"], "red");
  EXPECT_TRUE(r.state["face"]["moves"].is_array());
  int rebuilt = 0, refused = 0;
  for (const auto& line : r.state["log"]) {
    const std::string text = line.get<std::string>();
    rebuilt += text.find("[BoxController] Building the face in front again.") != std::string::npos;
    refused += text.find("[InputScript] Line") != std::string::npos;
  }
  EXPECT_EQ(rebuilt, 1);
  EXPECT_EQ(refused, 2) << "a side of 0 and a missing side";
}

// The audio object: what plays at exit and every sound of the run, for each
// puzzle kind: a black puzzle greets and plays the ocean, a green one greets
// in silence, a red one makes no start sound at all.
TEST(HeadlessRun, TheStateSaysWhatWasHeard) {
  struct Case {
    const char* kind;
    const char* element;
    const char* ambience;  // the one ambience playing at exit, or none
    int greetings;         // "ToElement" plays
  };
  const Case cases[] = {
      {"black", "0,0,2", "OceanAmbient", 1}, {"green", "0,1,0", nullptr, 1}, {"red", "0,2,0", nullptr, 0}};
  for (const Case& c : cases) {
    // Names the puzzle kind in a failure message, as all three cases fail on the same lines. A
    // failed ASSERT ends the whole test, so later kinds are then not run.
    SCOPED_TRACE(c.kind);
    const auto r = play(test::makeTempFolder(std::string("audio-") + c.kind), std::string("--element ") + c.element);
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.state["face"]["kind"], c.kind);
    const Json& audio = r.state["audio"];
    ASSERT_TRUE(audio.is_object());
    ASSERT_TRUE(audio["ambience"].is_array());
    // Must hold before the first entry is read below. The null ambience of green and red asks for
    // an empty list.
    ASSERT_EQ(audio["ambience"].size(), c.ambience ? 1u : 0u) << audio["ambience"].dump();
    if (c.ambience) {
      EXPECT_EQ(audio["ambience"][0]["key"], c.ambience);
      EXPECT_GT(audio["ambience"][0]["volume"].get<float>(), 0.0f) << "it fades in from the arrival on";
    }
    int greetings = 0;
    for (const auto& p : audio["played"]) {
      EXPECT_GE(p["frame"].get<int>(), 0);
      EXPECT_GT(p["pitch"].get<float>(), 0.0f);
      if (p["key"] == "ToElement") {
        ++greetings;
        // Half of the 120 frames: a greeting that waited for the end of the run would fail here.
        EXPECT_LT(p["frame"].get<int>(), 60) << "the arrival sound plays as the first turn begins";
      }
    }
    EXPECT_EQ(greetings, c.greetings);
  }
}

// A scripted quick drag: the press and its first motion share a frame, as a
// mouse at 20 frames a second delivers them. The line is drawn from the moon
// the press went down on, and the box stays on the puzzle.
TEST(HeadlessRun, AScriptedDragWhoseFirstMotionSharesThePressFrameDrawsItsLine) {
  const std::string folder = test::makeTempFolder("quick-drag");
  const auto look = play(folder, "--element 0,0,8");
  ASSERT_EQ(look.state["face"]["kind"], "black");
  const Json& moons = look.state["face"]["moons"];
  const auto solution = FileSystem::readFile(std::string(QT_ASSETS_DIR) + "/Solutions/Black/00_00_08.json");
  ASSERT_TRUE(solution);
  const Json first = Json::parse(*solution)["datas"][0];
  const int from = first["from"], to = first["to"];
  ASSERT_LT(std::max(from, to), static_cast<int>(moons.size()));
  const auto x = [&](int i) { return moons[static_cast<size_t>(i)]["position"][0].get<float>(); };
  const auto y = [&](int i) { return moons[static_cast<size_t>(i)]["position"][1].get<float>(); };
  // Face units to window pixels of the 540x960 window (9 by 16 units).
  const auto px = [](float fx) { return (fx + 4.5f) / 9 * 540; };
  const auto py = [](float fy) { return (8 - fy) / 16 * 960; };
  const float dx = x(to) - x(from), dy = y(to) - y(from), length = std::hypot(dx, dy);
  const auto point = [&](float along) {
    return std::to_string(px(x(from) + dx / length * along)) + " " + std::to_string(py(y(from) + dy / length * along));
  };
  std::ostringstream script;
  script << "150 down " << point(0.25f) << "\n150 move " << point(0.4f) << "\n150 move " << point(0.55f) << "\n";
  for (int i = 1; i <= 8; ++i) script << 150 + i << " move " << point(0.55f + (length - 0.55f) * i / 8) << "\n";
  script << "159 up " << point(length) << "\n";
  std::ofstream(folder + "/drag.txt") << script.str();
  const auto r = play(folder, "--element 0,0,8 --frames 200 --script '" + folder + "/drag.txt'");
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.state["faceType"], "Puzzle");
  EXPECT_EQ(r.state["boxTurns"]["reached"], 1) << "only the first face turning in";
  ASSERT_EQ(r.state["face"]["lines"].size(), 1u) << script.str();
  EXPECT_EQ(r.state["face"]["lines"][0]["from"], from);
  EXPECT_EQ(r.state["face"]["lines"][0]["to"], to);
}

}  // namespace
}  // namespace qt
