// Every shipped red board shows its goal: at every face width the game draws
// (6 to 12 units), each end triangle carries its gate and its running number,
// both inside the face, the number upright and large enough to read; and the
// board is drawn as large as the face allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/VisibleTexts.h"
#include "platform/SceneObject.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextMesh.h"
#include "tests/red_face/RedFaceWorld.h"

namespace qt::test {
namespace {

struct RedLevel {
  int world, element;
  std::string name;
};

std::vector<RedLevel> shippedRedLevels() {
  std::vector<RedLevel> out;
  const Universe& universe = Main::Instance().universes[0];
  const auto add = [&](const WorldEditor& world, int w, bool sky) {
    for (size_t e = 0; e < world.elements.size(); ++e) {
      const Element& element = world.elements[e];
      if (!element.isPuzzle()) continue;
      if (sky ? world.puzzleTypeOf(element) != WorldEditor::WorldType::Red
              : world.worldType != WorldEditor::WorldType::Red)
        continue;
      out.push_back({w, static_cast<int>(e), redLocationName(0, w, static_cast<int>(e))});
    }
  };
  for (size_t w = 0; w < universe.worlds.size(); ++w)
    if (universe.worlds[w]) add(*universe.worlds[w], static_cast<int>(w), false);
  if (universe.sky) add(*universe.sky, SaveData::runtime.progress.skySlot(), true);
  return out;
}

struct Rect {
  float x0, y0, x1, y1;
};
Rect rectOf(const Json& r) {
  return {r["min"][0].get<float>(), r["min"][1].get<float>(), r["max"][0].get<float>(), r["max"][1].get<float>()};
}

// What is wrong with a rectangle the player should see on a face `width` wide.
std::string misplaced(const Rect& r, float width) {
  if (!(r.x1 > r.x0 && r.y1 > r.y0)) return "has no size";
  constexpr float slack = 1e-3f;
  if (r.x0 < -width / 2 - slack || r.x1 > width / 2 + slack || r.y0 < -8 - slack || r.y1 > 8 + slack)
    return "leaves the face";
  return {};
}

TEST(RedGoalShown, EveryShippedLevelShowsItsGateAndAnUprightReadableNumberAtEveryWidth) {
  for (int width = 6; width <= 12; ++width) {
    SCOPED_TRACE("face width " + std::to_string(width));
    GameHarness h("red_goal_" + std::to_string(width), width * 100, 1600);
    ASSERT_NEAR(FaceSize::Instance().boxWidth(), static_cast<float>(width), 1e-3f);
    SaveData::runtime.settings.swipeTutorialDone = true;
    const std::vector<RedLevel> levels = shippedRedLevels();
    ASSERT_GE(levels.size(), 45u);
    for (const RedLevel& level : levels) {
      SCOPED_TRACE(level.name);
      SaveData::runtime.setSaveCache({0, level.world, level.element});
      BoxController::Instance().createFace(Direction::down, FaceSelector::FaceType::Puzzle);
      h.settle();
      auto* face = BoxController::Instance().newFace()->getComponent<PuzzleRedFace>();
      ASSERT_NE(face, nullptr);
      Json state;
      writeGameState(state);
      std::vector<Rect> numbers;
      for (const Json& t : state["texts"])
        if (t["object"].get<std::string>().find("puzzleRedNumPrefab/Number") != std::string::npos)
          numbers.push_back(rectOf(t));
      int ends = 0;
      float edge = 0;  // the shortest edge of an end triangle
      for (const auto& t : face->redTriangles) {
        const auto* end = dynamic_cast<const EndTriangle*>(t.get());
        if (!end) continue;
        ++ends;
        for (const float e :
             {(end->P2 - end->P1).magnitude(), (end->P3 - end->P2).magnitude(), (end->P1 - end->P3).magnitude()})
          edge = edge > 0 ? std::min(edge, e * face->boardScale()) : e * face->boardScale();  // as drawn
        // The gate stands on a free edge, inside the face.
        ASSERT_FALSE(end->gates.empty());
        const Json gate = drawnRectangle(*end->gates.front()->getComponent<MeshRenderer>());
        ASSERT_FALSE(gate.is_null()) << "the gate is drawn";
        EXPECT_EQ(misplaced(rectOf(gate), static_cast<float>(width)), "") << "the gate";
        // The number reads upright, whichever way its gate faces.
        const Vector3 up = end->numberText->transform().transformDirection(Vector3::up());
        const Vector3 faceUp = face->transform().transformDirection(Vector3::up());
        EXPECT_GT(Vector3::dot(up.normalized(), faceUp.normalized()), 0.999f) << "the number stands upright";
      }
      ASSERT_EQ(numbers.size(), static_cast<size_t>(ends)) << "one number on screen per end triangle";
      for (size_t i = 0; i < numbers.size(); ++i) {
        const Rect& r = numbers[i];
        EXPECT_EQ(misplaced(r, static_cast<float>(width)), "") << "the number";
        // A digit drawn over 0.3 of the end triangle's edge high (0.24 once): the edges of
        // these boards are 1 to 2 face units, so it is never a speck.
        EXPECT_GT(r.y1 - r.y0, 0.3f * edge) << "the number is large enough to read";
      }
    }
  }
}

// Every shipped board is drawn as large as the face allows: inside the side
// margins and between the upper hint (or the tutorial text) and the lower
// one, touching that space's width or height unless it has reached the
// largest scale. Boards wider than a narrow face shrink onto it.
TEST(RedBoardFit, EveryShippedBoardIsDrawnAsLargeAsTheFaceAllows) {
  for (const int width : {6, 9, 12}) {
    SCOPED_TRACE("face width " + std::to_string(width));
    GameHarness h("red_fit_" + std::to_string(width), width * 100, 1600);
    SaveData::runtime.settings.swipeTutorialDone = true;
    const std::vector<RedLevel> levels = shippedRedLevels();
    ASSERT_GE(levels.size(), 45u);
    for (const RedLevel& level : levels) {
      SCOPED_TRACE(level.name);
      SaveData::runtime.setSaveCache({0, level.world, level.element});
      BoxController::Instance().createFace(Direction::down, FaceSelector::FaceType::Puzzle);
      h.settle();
      auto* face = BoxController::Instance().newFace()->getComponent<PuzzleRedFace>();
      ASSERT_NE(face, nullptr);
      Rect drawn{1e9f, 1e9f, -1e9f, -1e9f};
      for (const auto& t : face->redTriangles) {
        ASSERT_NE(t->meshRenderer, nullptr);
        const Json r = drawnRectangle(*t->meshRenderer);
        ASSERT_FALSE(r.is_null());
        const Rect one = rectOf(r);
        drawn = {std::min(drawn.x0, one.x0), std::min(drawn.y0, one.y0), std::max(drawn.x1, one.x1),
                 std::max(drawn.y1, one.y1)};
      }
      const float side = width / 2.0f - PuzzleRedFace::BOARD_SIDE_MARGIN;
      const float top = std::min(PuzzleRedFace::BOARD_TOP, face->tutorialTextBottom() - 0.5f);
      constexpr float slack = 0.02f;
      EXPECT_GE(drawn.x0, -side - slack);
      EXPECT_LE(drawn.x1, side + slack);
      EXPECT_GE(drawn.y0, PuzzleRedFace::BOARD_BOTTOM - slack);
      EXPECT_LE(drawn.y1, top + slack) << "under the tutorial text and the upper hint";
      const bool fillsWidth = drawn.x1 - drawn.x0 > 2 * side - 0.05f;
      const bool fillsHeight = drawn.y1 - drawn.y0 > top - PuzzleRedFace::BOARD_BOTTOM - 0.05f;
      const bool atLargest = std::abs(face->boardScale() - PuzzleRedFace::BOARD_MAX_SCALE) < 1e-4f;
      EXPECT_TRUE(fillsWidth || fillsHeight || atLargest)
          << "drawn " << drawn.x1 - drawn.x0 << " x " << drawn.y1 - drawn.y0 << " at scale " << face->boardScale();
    }
  }
}

}  // namespace
}  // namespace qt::test
