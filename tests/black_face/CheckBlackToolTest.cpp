#include <gtest/gtest.h>

#include "platform/Json.h"
#include "tests/support/AssetsWithFiles.h"
#include "tests/support/ContentCheckTool.h"

namespace qt {
namespace {

// The content check CI relies on: every shipped black level solves with its
// ideal score and its stored solution wins perfectly when drawn in the game;
// every black world's curve table matches the solver.
TEST(CheckBlackTool, EveryShippedLevelSolvesAndReplaysToAPerfectedVictory) {
  test::expectCheckCoversEveryLevel("check-black", WorldEditor::WorldType::Black);
}

// A level shipped twice, and a stored solution that wins on the design face but
// touches a moon on a narrower one, fail the check.
TEST(CheckBlackTool, FailsARepeatedLevelAndASolutionThatDoesNotReplayAtEveryWidth) {
  Json mirrored = Json::parse(test::AssetsWithFiles::shipped("Levels/Black/00_00_08.json"));
  for (Json& moon : mirrored["moons"]) moon["position"][0] = -moon["position"][0].get<double>();
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    const char* expected;
  };
  const Case cases[] = {
      {"repeated",
       {{"Levels/Black/00_00_09.json", mirrored.dump()}},
       "FAIL 00_00_09: the same puzzle as 00_00_08, drawn otherwise"},
      // Found on the 9-wide face: on the narrowest the line 3-1 touches a moon.
      {"designFaceOnly",
       {{"Solutions/Black/00_06_14.json",
         R"({"score": 4, "datas": [{"from": 0, "to": 2}, {"from": 2, "to": 8}, {"from": 3, "to": 1},
            {"from": 5, "to": 4}, {"from": 1, "to": 4}, {"from": 8, "to": 4}, {"from": 6, "to": 7},
            {"from": 7, "to": 4}, {"from": 4, "to": 9}]})"}},
       "FAIL 00_06_14: at face width 6.0 the stored solution does not perfect it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test::AssetsWithFiles assets(c.files, c.name);
    const test::ToolRun run = assets.run("check-black");
    EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out;
    EXPECT_NE(run.status, 0);
  }
}

}  // namespace
}  // namespace qt
