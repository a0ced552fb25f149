#include <gtest/gtest.h>

#include "box/BoxController.h"
#include "app/GameScene.h"
#include "faces/world/WorldElementIcon.h"
#include "faces/world/WorldFace.h"
#include "platform/Json.h"
#include "puzzles/black/PuzzleBlackFace.h"
#include "puzzles/black/PuzzleBlackMoon.h"
#include "puzzles/common/PuzzleBlackSolution.h"
#include "puzzles/common/PuzzleVocabularyContainer.h"
#include "tests/support/GameHarness.h"

namespace qt {
namespace {

// The whole game from a fresh save, played only by taps and swipes, reading
// the face in front as the --state snapshot reports it.
struct Walk {
  test::GameHarness h{"walk"};

  Json face() {
    Json state;
    writeGameState(state);
    return state.contains("face") ? state["face"] : Json::object();
  }
  std::string faceType() { return faceTypeName(h.face()); }
  // A finger moving left pulls the right face in; moving down pulls the top face in.
  void swipe(Direction d) {
    const Vector2 from = d == Direction::left || d == Direction::right ? Vector2(d == Direction::right ? 2.5f : -2.5f, 0)
                                                                      : Vector2(0, d == Direction::up ? 2.5f : -2.5f);
    const Vector2 to = d == Direction::right ? Vector2(-3.5f, 0) : d == Direction::left ? Vector2(3.5f, 0)
                       : d == Direction::up  ? Vector2(0, -5.0f)  : Vector2(0, 5.0f);
    h.drag(from, to, 10);
    h.settle();
  }
  void tap(const Json& position) {
    h.press(position[0].get<float>(), position[1].get<float>());
    h.release();
    h.settle();
  }
  void seconds(float s) { h.step(static_cast<int>(s * 60 + 0.5f)); }
  void solveBlack(const std::string& location) {
    auto* puzzle = BoxController::Instance().newFace()->getComponent<PuzzleBlackFace>();
    ASSERT_NE(puzzle, nullptr);
    const auto solution = PuzzleBlackSolution::load(location);
    ASSERT_TRUE(solution);
    const auto at = [&](int i) {
      PuzzleBlackMoon* m = puzzle->moonList[static_cast<size_t>(i)];
      return m->isOcean() ? Vector3(0, -7, 0) : m->transform().localPosition();
    };
    for (const auto& d : solution->datas) {
      const Vector3 a = at(d.from), b = at(d.to);
      h.drag(Vector2(a.x, a.y), Vector2(b.x, b.y), 8);
      h.step(3);
    }
    ASSERT_TRUE(puzzle->isPuzzleFinished());
  }
  Json icon(int i) { return face()["icons"][static_cast<size_t>(i)]; }
};

TEST(WalkThrough, FromFirstLaunchToAPuzzleAndBackOnTheMap) {
  Walk w;
  w.h.settle();
  ASSERT_EQ(w.faceType(), "Start");
  w.swipe(Direction::right);  // the swipe tutorial
  w.swipe(Direction::right);
  ASSERT_EQ(w.faceType(), "Overview");
  Json overview = w.face();
  ASSERT_EQ(overview["kind"], "overview");
  EXPECT_EQ(overview["universes"][0]["available"], true);
  EXPECT_EQ(overview["universes"][1]["available"], false);
  EXPECT_EQ(overview["shop"]["shown"], false) << "no world perfected yet";

  w.tap(overview["universes"][0]["position"]);
  ASSERT_EQ(w.faceType(), "World");
  Json map = w.face();
  ASSERT_EQ(map["kind"], "world");
  EXPECT_EQ(map["world"], 0);
  EXPECT_EQ(map["name"], "Night Sea");
  EXPECT_EQ(map["feedback"], "new");
  EXPECT_EQ(map["icons"][0]["progress"], "Unlocked");
  EXPECT_EQ(map["icons"][0]["focus"], true);
  EXPECT_EQ(map["icons"][1]["progress"], "Locked");
  EXPECT_TRUE(map["lines"].empty()) << "no two open elements are linked yet";
  EXPECT_EQ(BoxController::Instance().newFace()->getComponent<WorldFace>()->focusCreated(), true);

  w.tap(map["icons"][0]["position"]);
  ASSERT_EQ(w.faceType(), "Puzzle");
  w.solveBlack("00_00_00");
  w.seconds(7.0f);
  EXPECT_NE(BoxController::Instance().newFace()->getComponentInChildren<PuzzleVocabularyContainer>(true), nullptr)
      << "the word card";
  w.swipe(Direction::up);
  ASSERT_EQ(w.faceType(), "World");

  // Arrived: the solved element pops at once in wave 0; the element it leads
  // to still shows its old state and opens in wave 1.
  map = w.face();
  EXPECT_EQ(map["icons"][0]["progress"], "Perfected");
  EXPECT_EQ(map["icons"][0]["wave"], 0);
  EXPECT_EQ(map["icons"][1]["progress"], "Locked");
  EXPECT_EQ(map["icons"][1]["wave"], 1);
  w.seconds(0.2f);
  EXPECT_EQ(w.icon(0)["progress"], "Perfected");
  EXPECT_EQ(w.icon(1)["progress"], "Locked");
  w.seconds(0.5f);
  EXPECT_EQ(w.icon(1)["progress"], "Unlocked");
  EXPECT_EQ(w.icon(1)["focus"], true);
  ASSERT_EQ(w.face()["lines"].size(), 1u);
  EXPECT_EQ(w.face()["lines"][0], Json({0, 1}));

  // World 0 is not finished: the swipe to world 1 is refused.
  w.swipe(Direction::right);
  EXPECT_EQ(w.faceType(), "World");
  EXPECT_EQ(SaveData::runtime.currentWorld, 0);
}

TEST(WalkThrough, AFinishedWorldOpensTheNextByASwipe) {
  Walk w;
  SaveData& save = SaveData::runtime;
  save.tutorialDone_Swipe = true;
  // Every element of world 0 perfected, world 1 opened: a crafted save.
  for (int e = 0; e < Main::Instance().universes[0].worlds[0]->elementCount(); ++e)
    save.saveUniverses[0].saveWorlds[0].saveElements[static_cast<size_t>(e)] = Element::Progress::Perfected;
  save.saveUniverses[0].saveWorlds[1].saveElements[0] = Element::Progress::Unlocked;
  save.setSaveCache({0, 0, 0});
  BoxController::Instance().setStartFaceType(FaceSelector::FaceType::World);
  w.h.settle();
  ASSERT_EQ(w.faceType(), "World");
  EXPECT_EQ(w.face()["feedback"], "perfected");
  EXPECT_EQ(w.face()["icons"][0]["focus"], false) << "nothing left to play";
  EXPECT_TRUE(save.shopEnabled);

  w.swipe(Direction::right);
  ASSERT_EQ(w.faceType(), "World");
  EXPECT_EQ(save.currentWorld, 1);
  EXPECT_EQ(w.face()["world"], 1);
  EXPECT_EQ(w.face()["feedback"], "new");

  // Back up to the overview: the shop boat is out now.
  w.swipe(Direction::up);
  ASSERT_EQ(w.faceType(), "Overview");
  EXPECT_EQ(w.face()["shop"]["shown"], true);
  // The puzzles of world 0 over all puzzles of the universe.
  int puzzles = 0, perfected = 0;
  const auto& worlds = Main::Instance().universes[0].worlds;
  for (size_t wi = 0; wi < worlds.size(); ++wi)
    for (const Element& e : worlds[wi]->elements)
      if (e.isPuzzle()) {
        ++puzzles;
        perfected += wi == 0;
      }
  ASSERT_GT(puzzles, perfected);
  EXPECT_NEAR(w.face()["universes"][0]["percent"].get<float>(), static_cast<float>(perfected) / static_cast<float>(puzzles),
              1e-4f);
}

}  // namespace
}  // namespace qt
