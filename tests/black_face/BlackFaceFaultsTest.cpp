// Faults found by attacking the game on its black faces, each held by a test
// that fails without its fix.
#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "core/Prefabs.h"
#include "platform/Json.h"
#include "puzzles/black/PuzzleBlackDrop.h"
#include "tests/black_face/BlackFaceWorld.h"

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

// A drop made while the box brings in another face (the box's face in front
// is already the incoming one) once took that face for its own and read it
// after a cancelled turn had freed it: releasing a line and pressing a key in
// the same frame crashed the game. A drop takes the face it lies on.
TEST(BlackFaceFaults, ADropTakesTheFaceItLiesOnNotTheOneInFront) {
  test::BlackFaceWorld w("black-drop-face", 0, 0, 5);
  BoxController& box = BoxController::Instance();
  SceneObject* blackFace = box.newFace();
  PuzzleBlackMoon* moon = w.moon(0);
  SceneObject* incoming = w.h.scene.createObject("IncomingFace");
  box.replaceFrontFace(incoming);
  SceneObject* o = w.h.scene.instantiate(Prefabs::Instance().puzzleBlackDrop, &moon->transform());
  auto* drop = o ? o->getComponent<PuzzleBlackDrop>() : nullptr;
  ASSERT_NE(drop, nullptr);
  drop->Init(moon->starScale, false);
  box.replaceFrontFace(blackFace);
  EXPECT_EQ(drop->face(), blackFace);
  // The incoming face goes, as when the turn is cancelled, and the drop orbits
  // on (under the sanitizers a read of the freed face is reported here).
  w.h.scene.destroy(incoming);
  w.h.step(10);
}

}  // namespace
}  // namespace qt
