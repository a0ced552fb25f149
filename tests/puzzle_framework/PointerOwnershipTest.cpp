// A press on a puzzle piece is the piece's: its drag never turns the box, and
// its release reaches the piece that took the press, however the frame's
// updates are ordered and wherever the finger lifts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "audio/PooledSoundOutput.h"
#include "audio/SoundManager.h"
#include "core/BoxEvents.h"
#include "core/CrossInput.h"
#include "input/PointerClaim.h"
#include "platform/Physics.h"
#include "puzzles/black/PuzzleBlackLine.h"
#include "puzzles/green/PuzzleGreenFace.h"
#include "tests/black_face/BlackFaceWorld.h"
#include "tests/red_face/RedFaceWorld.h"

namespace qt {
namespace {

using test::GameHarness;

// From the piece at `piece`, a long drag down: from anywhere else the world
// swipe of a puzzle face (opened here where a tutorial keeps it closed).
void swipeFromPiece(GameHarness& h, const Vector2& piece, const std::string& kind) {
  h.swipes().topSwipe().setAllowed(true);
  ASSERT_TRUE(h.swipes().isSwipeAllowed(Direction::up)) << kind;
  const Vector2 to(piece.x, std::max(piece.y - 4.0f, -6.0f));
  ASSERT_GT(piece.y - to.y, 2.0f) << kind;
  const int turns = BoxEvents::Instance().turnsReached();
  h.press(piece);
  for (int i = 1; i <= 10; ++i) {
    h.moveTo(Vector2::lerp(piece, to, static_cast<float>(i) / 10));
    EXPECT_TRUE(PointerClaim::claimed()) << kind << " step " << i;
    EXPECT_FALSE(h.box().currentlyRotating()) << kind << " step " << i;
  }
  h.release();
  EXPECT_FALSE(PointerClaim::claimed()) << kind;
  h.settle();
  EXPECT_EQ(BoxEvents::Instance().turnsReached(), turns) << kind;
  EXPECT_EQ(h.face(), FaceSelector::FaceType::Puzzle) << kind;
}

TEST(PointerOwnership, ASwipeThatStartsOnADraggingPieceNeverTurnsTheBox) {
  const struct {
    const char* kind;
    std::function<void()> run;
  } kinds[] = {
      {"black",
       [] {
         test::BlackFaceWorld w("own-black", 0, 0, 8);
         const auto solution = PuzzleBlackSolution::load("00_00_08");
         ASSERT_TRUE(solution && !solution->datas.empty());
         const Vector3 moon = w.at(solution->datas[0].from);
         swipeFromPiece(w.h, {moon.x, moon.y}, "black");
         EXPECT_FALSE(w.face()->isDragging());
       }},
      {"green",
       [] {
         GameHarness h("own-green");
         h.startOnPuzzle(1, 1);
         auto* face = BoxController::Instance().newFace()->getComponent<PuzzleGreenFace>();
         ASSERT_NE(face, nullptr);
         const auto& trees = face->getBoard().trees();
         const auto live = std::find_if(trees.begin(), trees.end(), [](const auto& t) { return !t.retired; });
         ASSERT_NE(live, trees.end());
         swipeFromPiece(h, live->position, "green");
         EXPECT_FALSE(face->isDragging());
       }},
      {"red",
       [] {
         test::RedFaceWorld w("own-red", 0, 1);
         const auto path = w.storedSolution();
         ASSERT_FALSE(path.empty());
         swipeFromPiece(w.h, w.at(path.front()), "red");
         EXPECT_FALSE(w.face()->isDragging());
       }},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    k.run();
  }
}

// Updates before every piece of the face: on the frame the finger lifts it
// notes whether the drag is still under way.
struct EarlyPiece : Component {
  int releases = 0;
  int stillDragging = 0;
  void onUpdate() override {
    if (!CrossInput::IsTapUp()) return;
    ++releases;
    auto* face = BoxController::Instance().newFace()->getComponent<PuzzleFace>();
    if (face && face->isDragging()) ++stillDragging;
  }
};

// The release used to end a black line in whichever moon's update first saw
// the finger lift (a green space in its face's update), so every piece updated
// earlier met a drag still under way.
TEST(PointerOwnership, AReleaseReachesThePressedPieceBeforeAnyPieceUpdates) {
  const struct {
    const char* kind;
    int world, element;
    // Where the drag starts and ends on the face at rest.
    std::function<std::pair<Vector2, Vector2>()> drag;
    size_t moves;  // after the release: the line drawn, the space beside one tree refused
  } kinds[] = {
      {"black", 0, 8,
       [] {
         auto* face = BoxController::Instance().newFace()->getComponent<PuzzleBlackFace>();
         const auto solution = PuzzleBlackSolution::load("00_00_08");
         if (!face || !solution || solution->datas.empty()) return std::pair{Vector2(), Vector2()};
         const auto at = [&](int i) {
           const PuzzleBlackMoon* m = face->moonList[static_cast<size_t>(i)];
           const Vector3 p = m->isOcean() ? Vector3(0, -7, 0) : m->transform().localPosition();
           return Vector2(p.x, p.y);
         };
         return std::pair{at(solution->datas[0].from), at(solution->datas[0].to)};
       },
       1},
      {"green", 1, 1,
       [] {
         auto* face = BoxController::Instance().newFace()->getComponent<PuzzleGreenFace>();
         if (!face) return std::pair{Vector2(), Vector2()};
         const Vector2 tree = face->getBoard().trees()[0].position;
         return std::pair{tree, Vector2(tree.x, tree.y - 1)};
       },
       0},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    GameHarness h(std::string("own-early-") + k.kind);
    auto* early = h.scene.createObject("early piece")->addComponent<EarlyPiece>();
    h.startOnPuzzle(k.world, k.element);
    auto* face = BoxController::Instance().newFace()->getComponent<PuzzleFace>();
    ASSERT_NE(face, nullptr);
    const auto [from, to] = k.drag();
    h.press(from);
    ASSERT_TRUE(face->isDragging()) << "the press took the piece";
    for (int i = 1; i <= 8; ++i) h.moveTo(Vector2::lerp(from, to, static_cast<float>(i) / 8));
    h.release();
    EXPECT_EQ(early->releases, 1);
    EXPECT_EQ(early->stillDragging, 0);
    EXPECT_FALSE(face->isDragging());
    EXPECT_EQ(face->moves().size(), k.moves);
  }
}

// Let go where no moon is, the line ends once: refused, gone, one stop sound.
TEST(PointerOwnership, AReleaseOutsideEveryMoonEndsTheLineOnce) {
  test::BlackFaceWorld w("own-outside", 0, 0, 8);
  const auto solution = PuzzleBlackSolution::load("00_00_08");
  ASSERT_TRUE(solution && !solution->datas.empty());
  const int from = solution->datas[0].from;
  // A point far from every moon, on the face.
  std::optional<Vector2> empty;
  for (float y = 5; y >= -5 && !empty; y -= 0.5f)
    for (float x = -2.5f; x <= 2.5f && !empty; x += 0.5f) {
      bool far = true;
      for (size_t i = 0; i < w.face()->moonList.size(); ++i)
        far = far && Vector3::distance(w.at(static_cast<int>(i)), Vector3(x, y, 0)) > 2.0f;
      const auto hit = Physics::raycastFromScreen(w.h.pixels(x, y));
      if (far && !(hit && hit->collider->getComponent<PuzzleBlackMoon>())) empty = Vector2(x, y);
    }
  ASSERT_TRUE(empty) << "the level has room between its moons";
  const auto stops = [] {
    int n = 0;
    for (const auto& p : SoundManager::Instance().output()->played()) n += p.key == "LineDragStop" ? 1 : 0;
    return n;
  };
  const int before = stops();
  const Vector3 a = w.at(from);
  w.h.press(a.x, a.y);
  ASSERT_TRUE(w.face()->isDragging());
  w.h.moveTo(empty->x, empty->y, 2);
  w.h.release();
  EXPECT_FALSE(w.face()->isDragging());
  EXPECT_EQ(w.face()->currentLine, nullptr);
  w.h.step(3);
  EXPECT_EQ(stops() - before, 1);
  EXPECT_TRUE(w.face()->moves().empty());
  EXPECT_TRUE(w.face()->lineList.empty());

  // The moon starts the next line as before.
  w.line(from, solution->datas[0].to);
  EXPECT_EQ(w.face()->moves().size(), 1u);
}

}  // namespace
}  // namespace qt
