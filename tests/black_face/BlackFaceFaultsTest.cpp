// Faults found by attacking the game on its black faces, each replayed as it
// was found.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/GameScene.h"
#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "tests/black_face/BlackFaceWorld.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

// A black element whose level could not be read: the face stays empty, and
// neither a press on it nor the --state snapshot at exit may crash.
TEST(BlackFaceFaults, ALevelThatFailedToLoadStillWritesTheState) {
  test::GameHarness h("black-failed-level");
  SaveData::runtime.tutorialDone_Swipe = true;
  Main::Instance().universes[0].worlds[0]->elements[3].elementObject = {};
  SaveData::runtime.setSaveCache({0, 0, 3});
  BoxController::Instance().setStartFaceType(FaceSelector::FaceType::Puzzle);
  h.settle();
  auto* face = BoxController::Instance().newFace()->getComponent<PuzzleBlackFace>();
  ASSERT_NE(face, nullptr);
  EXPECT_TRUE(face->getBoard().moons().empty());
  h.drag({0, 2}, {0, -5});
  h.step(10);

  Json state;
  writeGameState(state);
  ASSERT_TRUE(state.contains("face"));
  EXPECT_EQ(state["face"]["kind"], "black");
  EXPECT_TRUE(state["face"]["moons"].empty());
  EXPECT_EQ(state["face"]["oceanOpen"], false);
}

// Releasing a line onto a moon and pressing Up in the same frame: the drops
// set off in the frame the box starts to turn, and once belonged to the face
// that was coming in. The game must finish the run and write its state.
TEST(BlackFaceFaults, ALineReleasedInTheFrameATurnStartsKeepsItsDropsOnItsFace) {
  const std::string folder = test::makeTempFolder("black-release-turn");
  const std::string run = std::string("'") + QT_GAME_EXE + "' --headless --save-dir '" + folder + "' ";
  ASSERT_EQ(std::system((run + "--frames 1 2>/dev/null").c_str()), 0);
  const auto saved = FileSystem::readFile(folder + "/progress.dat");
  ASSERT_TRUE(saved.has_value());
  Json save = Json::parse(*saved);
  Json& elements = save["saveUniverses"][0]["saveWorlds"][0]["saveElements"];
  for (size_t e = 0; e < elements.size(); ++e) elements[e] = e < 6 ? 3 : e == 6 ? 2 : e == 7 ? 1 : 0;
  save["tutorialDone_Swipe"] = true;
  std::ofstream(folder + "/progress.dat") << save.dump();

  std::ofstream script(folder + "/script.txt");
  script << "240 down 388.0 302.0\n";
  for (int f = 241; f < 256; ++f) {
    const float t = static_cast<float>(f - 240) / 16.0f;
    script << f << " move " << 388.0f + (263.4f - 388.0f) * t << " " << 302.0f + (527.1f - 302.0f) * t << "\n";
  }
  script << "256 up 263.4 527.1\n256 key Up\n";
  script.close();

  const std::string state = folder + "/state.json";
  const int code = std::system((run + "--frames 400 --element 0,0,3 --script '" + folder + "/script.txt' --state '" +
                                state + "' 2>'" + folder + "/stderr.txt'")
                                   .c_str());
  EXPECT_EQ(code, 0) << FileSystem::readFile(folder + "/stderr.txt").value_or("");
  const auto written = FileSystem::readFile(state);
  ASSERT_TRUE(written.has_value());
  EXPECT_FALSE(Json::parse(*written, nullptr, false).is_discarded());
}

}  // namespace
}  // namespace qt
