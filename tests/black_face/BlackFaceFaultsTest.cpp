// Faults found by attacking the game on its black faces, each held by a test
// that fails without its fix.
#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "core/BoxEvents.h"
#include "core/Prefabs.h"
#include "input/SwipeController.h"
#include "platform/Json.h"
#include "platform/Physics.h"
#include "puzzles/black/PuzzleBlackDrop.h"
#include "puzzles/black/PuzzleBlackLine.h"
#include "tests/black_face/BlackFaceWorld.h"

namespace qt {
namespace {

// A black element whose level could not be read: the face stays empty, and
// neither a press on it nor the --state snapshot at exit may crash.
TEST(BlackFaceFaults, ALevelThatFailedToLoadStillWritesTheState) {
  test::GameHarness h("black-failed-level");
  SaveData::runtime.settings.swipeTutorialDone = true;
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

// A quick drag (a mouse at 20 frames a second) brings the press and its first
// 0.3 units of motion in one frame. The press was picked where the frame left
// the pointer, off the moon's rim, so no line started and the drag turned the
// box to the world map. It is picked where it went down: the line is drawn.
TEST(BlackFaceFaults, AQuickDragFromAMoonsRimDrawsItsLineAndNeverTurnsTheBox) {
  test::BlackFaceWorld w("black-quick-drag", 0, 0, 8);
  ASSERT_TRUE(SwipeController::Instance().isSwipeAllowed(Direction::up)) << "the world swipe is open";
  const auto solution = PuzzleBlackSolution::load("00_00_08");
  ASSERT_TRUE(solution && !solution->datas.empty());
  const int from = solution->datas[0].from, to = solution->datas[0].to;
  const Vector3 a = w.at(from), b = w.at(to);
  const Vector3 along = (b - a).normalized();
  const auto onMoon = [&](float distance) {
    const Vector3 p = a + along * distance;
    const auto hit = Physics::raycastFromScreen(w.h.pixels(p.x, p.y));
    return hit && &hit->collider->gameObject() == &w.moon(from)->gameObject();
  };
  float rim = 0;
  while (onMoon(rim + 0.02f) && rim < 3) rim += 0.02f;
  ASSERT_GT(rim, 0.1f);
  const Vector3 press = a + along * (rim - 0.05f), first = a + along * (rim + 0.25f);
  ASSERT_FALSE(onMoon(rim + 0.25f));
  const int turns = BoxEvents::Instance().turnsReached();

  Input::beginFrame();
  Input::pressMouse(w.h.pixels(press.x, press.y));
  Input::moveMouse(w.h.pixels(first.x, first.y));
  w.h.step();
  for (int i = 1; i <= 8; ++i) {
    const Vector3 p = Vector3::lerp(first, b, static_cast<float>(i) / 8);
    w.h.moveTo(p.x, p.y);
    EXPECT_TRUE(w.face()->isDragging()) << "frame " << i;
  }
  w.h.release();
  w.h.settle();
  EXPECT_EQ(w.h.face(), FaceSelector::FaceType::Puzzle);
  EXPECT_EQ(BoxEvents::Instance().turnsReached(), turns);
  ASSERT_EQ(w.face()->lineList.size(), 1u);
  EXPECT_EQ(w.face()->lineList[0]->startStar->index, from);
  EXPECT_EQ(w.face()->lineList[0]->endStar->index, to);
}

}  // namespace
}  // namespace qt
