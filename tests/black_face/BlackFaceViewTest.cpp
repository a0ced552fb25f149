// The black face as a view of its board, at the screen shapes the game meets:
// 9:16 (a phone), 3:8 (a tall narrow phone, the narrowest face) and 3:4 (a
// tablet, the widest).
#include <gtest/gtest.h>

#include <optional>

#include "app/GameScene.h"
#include "platform/Json.h"
#include "puzzles/black/PuzzleBlackDrop.h"
#include "puzzles/black/PuzzleBlackMoon.h"
#include "tests/black_face/BlackFaceWorld.h"

namespace qt {
namespace {

using namespace test;

struct Shape {
  const char* name;
  int width, height;
};
const Shape SHAPES[] = {{"9:16", 1080, 1920}, {"3:8", 540, 1440}, {"3:4", 1536, 2048}};

Json gameState() {
  Json state;
  writeGameState(state);
  return state;
}

Vector2 xy(const Json& point) { return {point[0].get<float>(), point[1].get<float>()}; }

TEST(BlackFaceView, TutorialLinesRunFromMoonToMoonWhereTheMoonsAreDrawn) {
  for (const Shape& shape : SHAPES) {
    // 00_00_02 is wide enough to be squeezed on the narrowest face.
    BlackFaceWorld w(std::string("black-tutorial-") + shape.name, 0, 0, 2, shape.width, shape.height);
    const Json state = gameState();
    const Json& face = state["face"];
    ASSERT_EQ(face["tutorialLines"].size(), 1u) << shape.name;
    for (const Json& line : face["tutorialLines"]) {
      const Vector2 from = xy(face["moons"][line["from"].get<size_t>()]["position"]);
      const Vector2 to = xy(face["moons"][line["to"].get<size_t>()]["position"]);
      EXPECT_LT(Vector2::distance(xy(line["start"]), from), 1e-4f) << shape.name;
      EXPECT_LT(Vector2::distance(xy(line["end"]), to), 1e-4f) << shape.name;
    }
  }
}

// A release 1.0 from a moon, nearer to it than to any other and outside the
// ocean's region, for a line from `from`.
std::optional<Vector2> releaseOneAway(const BlackBoard& board, int from, int to) {
  const Vector2 centre = board.moons()[static_cast<size_t>(to)].position;
  for (const Vector2 dir : {Vector2(0, 1), Vector2(1, 0), Vector2(-1, 0), Vector2(0, -1)}) {
    const Vector2 p = centre + dir;
    BlackLineState line = board.beginLine(from);
    int found = from;
    bool snap = true;
    if (board.lineCanDrop(line, p, found, snap) && found == to) return p;
  }
  return std::nullopt;
}

TEST(BlackFaceView, AStorePreviewsBoardLeavesTheNextBoardItsOwnSnapRadius) {
  {
    BlackFaceWorld previews("black-previews", 0, 0, 5, 1080, 1920, "store-previews");
    ASSERT_NE(previews.face(), nullptr);
    EXPECT_FLOAT_EQ(previews.face()->getBoard().settings().snapRadius, BlackBoard::MOON_SNAPRADIUS_STOREPREVIEWS);
    EXPECT_FALSE(releaseOneAway(previews.face()->getBoard(), 0, 2).has_value()) << "1.0 is too far in previews";
  }
  for (const Shape& shape : SHAPES) {
    BlackFaceWorld w(std::string("black-after-previews-") + shape.name, 0, 0, 5, shape.width, shape.height);
    PuzzleBlackFace* face = w.face();
    EXPECT_FLOAT_EQ(face->getBoard().settings().snapRadius, 1.3f) << shape.name;
    const std::optional<Vector2> release = releaseOneAway(face->getBoard(), 0, 2);
    ASSERT_TRUE(release.has_value()) << shape.name;
    const Vector2 start = face->getBoard().moons()[0].position;
    w.h.drag(start, *release, 8);
    w.h.step(3);
    EXPECT_EQ(face->lineList.size(), 1u) << shape.name << ": a release 1.0 away snaps";
  }
}

TEST(BlackFaceView, StateReportsScoreIconsCardHintButtonAndDancers) {
  for (const Shape& shape : SHAPES) {
    BlackFaceWorld w(std::string("black-state-") + shape.name, 0, 3, 0, shape.width, shape.height);
    PuzzleBlackFace* face = w.face();
    ASSERT_NE(face, nullptr);
    Json state = gameState();
    const Json& before = state["face"];
    EXPECT_EQ(before["scoreIcons"]["allowed"], face->getIdealPuzzleScore()) << shape.name;
    EXPECT_EQ(before["scoreIcons"]["filled"], 0);
    EXPECT_TRUE(before["card"].is_null());
    ASSERT_TRUE(before["hintButton"].is_object());
    EXPECT_EQ(before["hintButton"]["visible"], false) << "no hints on a first play";
    EXPECT_EQ(before["hintButton"]["step"], 0);
    ASSERT_EQ(before["dancers"].size(), face->getBoard().dancers().size());
    ASSERT_FALSE(before["dancers"].empty());
    EXPECT_EQ(before["dancers"][0]["atMoon"], face->getBoard().dancers()[0].startMoon);

    const auto solution = PuzzleBlackSolution::load("00_03_00");
    ASSERT_TRUE(solution);
    const BlackSolutionStep first = solution->datas.front();
    const std::optional<Vector2> release = face->getBoard().releasePointFor(first.from, first.to);
    ASSERT_TRUE(release.has_value());
    w.h.drag(face->getBoard().moons()[static_cast<size_t>(first.from)].position, *release, 8);
    w.h.step(3);
    state = gameState();
    EXPECT_EQ(state["face"]["scoreIcons"]["filled"], face->getBoard().startMoons().size()) << shape.name;
    EXPECT_EQ(state["face"]["hintButton"]["step"], 1);
    const BlackDancerState& dancer = face->getBoard().dancers()[0];
    EXPECT_EQ(state["face"]["dancers"][0]["killed"], dancer.killed);
    EXPECT_EQ(state["face"]["dancers"][0]["atMoon"], dancer.getCurrentMoon());
    // Every dancer view shows its board dancer: where it dances and with how many drops.
    ASSERT_EQ(face->dancerList.size(), face->getBoard().dancers().size());
    for (size_t d = 0; d < face->dancerList.size(); ++d) {
      const BlackDancerState& rule = face->getBoard().dancers()[d];
      EXPECT_EQ(face->dancerList[d]->getCurrentMoon()->index, rule.getCurrentMoon()) << shape.name << " " << d;
      EXPECT_EQ(face->dancerList[d]->dropCount(), rule.dropCount) << shape.name << " " << d;
    }

    for (size_t i = 1; i < solution->datas.size(); ++i) {
      const BlackSolutionStep step = solution->datas[i];
      const std::optional<Vector2> r = face->getBoard().releasePointFor(step.from, step.to);
      ASSERT_TRUE(r.has_value());
      w.h.drag(face->getBoard().moons()[static_cast<size_t>(step.from)].position, *r, 8);
      w.h.step(3);
    }
    ASSERT_TRUE(face->isPuzzleFinished()) << shape.name;
    w.seconds(0.17f * static_cast<float>(face->moonList.size()) + 4.5f);
    state = gameState();
    EXPECT_EQ(state["face"]["card"], "vocabulary") << shape.name;
    EXPECT_EQ(state["face"]["hintButton"]["visible"], false) << "the end hides the hint button";
  }
}

}  // namespace
}  // namespace qt
