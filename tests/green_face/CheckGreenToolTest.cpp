#include <gtest/gtest.h>

#include "platform/Json.h"
#include "tests/support/AssetsWithFiles.h"
#include "tests/support/ContentCheckTool.h"

namespace qt {
namespace {

// The content check CI relies on: every shipped green level solves with its
// ideal score and its stored solution, dragged in the game, wins perfectly;
// every green world's curve table matches the solver.
TEST(CheckGreenTool, EveryShippedLevelSolvesAndReplaysToAPerfectedVictory) {
  test::expectCheckCoversEveryLevel("check-green", WorldEditor::WorldType::Green);
}

// Levels the player could not be given: one shipped twice, one with no kami
// (no drag can start), one whose smallest overlap the narrowest face cannot
// show (its radii shrink with the fit, a space's depth does not).
TEST(CheckGreenTool, FailsARepeatedLevelANoKamiLevelAndOneTheNarrowFaceCannotPlay) {
  Json mirrored = Json::parse(test::AssetsWithFiles::shipped("Levels/Green/00_01_06.json"));
  for (Json& tree : mirrored["trees"]) tree["treePosition"][0] = -tree["treePosition"][0].get<double>();
  Json bare = Json::parse(test::AssetsWithFiles::shipped("Levels/Green/00_01_04.json"));
  for (Json& tree : bare["trees"]) tree["kamis"] = 0;
  // Two small trees overlapping by 0.02 on the left, two large ones on the right.
  const char* thinLens = R"({"idealPuzzleScore": 2, "trees": [
      {"treePosition": [-4.5, 0], "treeRadius": 0.3, "kamis": 1},
      {"treePosition": [-3.92, 0], "treeRadius": 0.3, "kamis": 1},
      {"treePosition": [2, 0], "treeRadius": 1, "kamis": 1},
      {"treePosition": [3.5, 0], "treeRadius": 1, "kamis": 1}]})";
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    const char* expected;
    const char* absent;
  };
  const Case cases[] = {
      {"repeated",
       {{"Levels/Green/00_01_08.json", mirrored.dump()}},
       "FAIL 00_01_08: the same puzzle as 00_01_06, drawn otherwise",
       "ok   00_01_08"},
      {"noKami",
       {{"Levels/Green/00_01_04.json", bare.dump()}},
       "FAIL 00_01_04: cannot be won: no tree holds a kami, so no drag can start",
       "minimum 0"},
      {"thinLens",
       {{"Levels/Green/00_01_04.json", thinLens}},
       "FAIL 00_01_04: at face width 6, the face's board cannot be won",
       "at face width 12, the face's board"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test::AssetsWithFiles assets(c.files, c.name);
    const test::ToolRun run = assets.run("check-green");
    EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(c.absent), std::string::npos) << run.out;
    EXPECT_NE(run.status, 0);
  }
}

}  // namespace
}  // namespace qt
