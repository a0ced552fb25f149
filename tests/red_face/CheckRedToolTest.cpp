#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Json.h"
#include "tests/support/ContentCheckTool.h"

namespace qt {
namespace {

// The content check CI relies on: every shipped red level is proven at its
// ideal score and its stored solution, dragged in the game, perfects it;
// every red world's curve table matches the solver.
TEST(CheckRedTool, EveryShippedLevelIsProvenAndItsSolutionPerfectsItInTheGame) {
  test::expectCheckCoversEveryLevel("check-red", WorldEditor::WorldType::Red);
}

// The shipped assets with one red level's board replaced (the first's by default).
class AssetsWithFirstRedBoard {
 public:
  explicit AssetsWithFirstRedBoard(const std::string& board, const std::string& location = "00_02_00") {
    namespace fs = std::filesystem;
    const fs::path real = QT_ASSETS_DIR;
    root = fs::temp_directory_path() / ("check_red_fixture_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path red = root / "Editors" / "Puzzle" / "Red";
    fs::create_directories(red / "JSON");
    for (const auto& e : fs::directory_iterator(real))
      if (e.path().filename() != "Editors") fs::create_symlink(e.path(), root / e.path().filename());
    for (const auto& e : fs::directory_iterator(real / "Editors"))
      if (e.path().filename() != "Puzzle") fs::create_symlink(e.path(), root / "Editors" / e.path().filename());
    for (const auto& e : fs::directory_iterator(real / "Editors" / "Puzzle"))
      if (e.path().filename() != "Red") fs::create_symlink(e.path(), root / "Editors" / "Puzzle" / e.path().filename());
    for (const auto& e : fs::directory_iterator(real / "Editors" / "Puzzle" / "Red"))
      if (e.is_regular_file()) fs::create_symlink(e.path(), red / e.path().filename());
    for (const auto& e : fs::directory_iterator(real / "Editors" / "Puzzle" / "Red" / "JSON"))
      if (e.path().stem() != location || board.empty())
        fs::create_symlink(e.path(), red / "JSON" / e.path().filename());
    if (!board.empty()) std::ofstream(red / "JSON" / (location + ".json")) << board;
  }
  ~AssetsWithFirstRedBoard() { std::filesystem::remove_all(root); }
  AssetsWithFirstRedBoard(const AssetsWithFirstRedBoard&) = delete;
  AssetsWithFirstRedBoard& operator=(const AssetsWithFirstRedBoard&) = delete;

  test::ToolRun checkRed(const std::string& locations = "00_02_00") const {
    const std::string line = std::string("SDL_AUDIODRIVER=dummy \"") +
                             QT_BINARY_DIR "/tools/qtool/qtool\" --assets \"" + root.string() + "\" check-red " +
                             locations + " 2>&1";
    test::ToolRun run;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
    run.status = pclose(pipe);
    return run;
  }

  std::filesystem::path root;
};

// A board whose goal the player cannot see fails the check; one authored off
// a narrow face is drawn fitted onto it and passes, as the shipped first
// level does.
TEST(CheckRedTool, FailsAnEndWithoutAFreeEdgeAndAGoalOffTheFace) {
  struct Case {
    const char* name;
    const char* board;     // empty: the shipped one
    const char* expected;  // a line the check prints
    const char* absent;    // and one it must not
    bool passes;
  };
  const Case cases[] = {
      // The end sits in the middle, a neighbour on each of its edges.
      {"enclosedEnd",
       R"({"triangles": [
         {"type": "s", "p1x": 168, "p1y": 150, "p2x": 232, "p2y": 150, "p3x": 200, "p3y": 94.574},
         {"type": "e", "p1x": 168, "p1y": 150, "p2x": 232, "p2y": 150, "p3x": 200, "p3y": 205.426},
         {"type": "p", "p1x": 232, "p1y": 150, "p2x": 264, "p2y": 205.426, "p3x": 200, "p3y": 205.426},
         {"type": "m", "p1x": 168, "p1y": 150, "p2x": 200, "p2y": 205.426, "p3x": 136, "p3y": 205.426}]})",
       "FAIL 00_02_00: at face width 12, end triangle 1 has no free edge", "ok   00_02_00", false},
      // The end at the far left of the design square, off a face 6 wide as
      // authored: the face fits the board onto itself, so the gate shows.
      {"endOffANarrowFace",
       R"({"triangles": [
         {"type": "s", "p1x": 0, "p1y": 150, "p2x": 64, "p2y": 150, "p3x": 32, "p3y": 205.426},
         {"type": "e", "p1x": 64, "p1y": 150, "p2x": 32, "p2y": 205.426, "p3x": 96, "p3y": 205.426}]})",
       "ok   00_02_00", "FAIL", true},
      {"shipped", "", "ok   00_02_00", "FAIL", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AssetsWithFirstRedBoard assets(c.board);
    const test::ToolRun run = assets.checkRed();
    EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(c.absent), std::string::npos) << run.out;
    EXPECT_EQ(run.status == 0, c.passes) << run.out;
  }
}

// The shipped board of a level, mirrored left to right.
std::string mirroredShippedBoard(const std::string& location) {
  std::ifstream in(std::string(QT_ASSETS_DIR) + "/Editors/Puzzle/Red/JSON/" + location + ".json");
  std::stringstream text;
  text << in.rdbuf();
  Json board = Json::parse(text.str());
  for (Json& t : board["triangles"])
    for (const char* x : {"p1x", "p2x", "p3x"}) t[x] = 400.0 - t[x].get<double>();
  return board.dump();
}

// Boards the player would find wanting fail: numbers that do not matter off a
// tutorial, a level shipped twice. A board wider than the narrowest face is
// scaled onto it, so none of its triangles is reported off the face.
TEST(CheckRedTool, FailsAPlainBoardAndARepeatedLevelAndSeesAWideBoardFitted) {
  struct Case {
    const char* name;
    std::string board;
    const char* location;  // whose board it replaces
    const char* checked;   // the levels checked
    const char* expected;  // a line the check prints
    const char* absent;    // and one it must not
    bool passes;
  };
  const Case cases[] = {
      // Start, plus, minus, end in a row: the only road arrives with 1.
      {"plainBoard",
       R"({"triangles": [
         {"type": "s", "p1x": 120, "p1y": 150, "p2x": 160, "p2y": 150, "p3x": 140, "p3y": 190},
         {"type": "p", "p1x": 160, "p1y": 150, "p2x": 180, "p2y": 190, "p3x": 140, "p3y": 190},
         {"type": "m", "p1x": 160, "p1y": 150, "p2x": 200, "p2y": 150, "p3x": 180, "p3y": 190},
         {"type": "e", "p1x": 200, "p1y": 150, "p2x": 220, "p2y": 190, "p3x": 180, "p3y": 190}]})",
       "00_02_02", "00_02_02", "FAIL 00_02_02: every shortest route (1 of 4 triangles) arrives with 1",
       "ok   00_02_02"},
      // The tutorial's start and gate with a triangle far to the right: wider
      // than the narrowest face unscaled, so the face scales it to fit.
      {"wideBoard",
       R"({"triangles": [
         {"type": "s", "p1x": 20, "p1y": 150, "p2x": 84, "p2y": 150, "p3x": 52, "p3y": 205.426},
         {"type": "e", "p1x": 84, "p1y": 150, "p2x": 116, "p2y": 205.426, "p3x": 52, "p3y": 205.426},
         {"type": "p", "p1x": 316, "p1y": 150, "p2x": 380, "p2y": 150, "p3x": 348, "p3y": 205.426}]})",
       "00_02_00", "00_02_00", "ok   00_02_00", "not wholly on the face", true},
      {"repeatedLevel", mirroredShippedBoard("00_02_03"), "00_02_02", "00_02_02 00_02_03",
       "FAIL 00_02_03: the same puzzle as 00_02_02, drawn otherwise", " 0 failed", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AssetsWithFirstRedBoard assets(c.board, c.location);
    const test::ToolRun run = assets.checkRed(c.checked);
    EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(c.absent), std::string::npos) << run.out;
    EXPECT_EQ(run.status == 0, c.passes) << run.out;
  }
}

}  // namespace
}  // namespace qt
