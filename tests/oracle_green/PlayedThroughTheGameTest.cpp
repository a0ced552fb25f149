// The model's own perfect solutions played by pointer through the real game,
// headless: after every space the state the game writes (score, score icons,
// finished, card) must be what the model says.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "box/BoxController.h"
#include "core/FaceSize.h"
#include "progress/SaveData.h"
#include "puzzles/green/PuzzleGreenFace.h"
#include "puzzles/green/PuzzleGreenSpace.h"
#include "tests/oracle_green/GreenOracle.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScreenShapes.h"
#include "tests/support/ShippedContent.h"

namespace qt {
namespace {

namespace og = oracle_green;

using test::shippedAssetFile;
using Shipped = test::ShippedLevel;

// Bit i is set while tree i still has kami, so kami counts of {2, 0, 1} give 0b101. Masking a cell
// with this turns the trees covering it into the close set a drop there would have.
og::TreeSet holding(const og::State& s) {
  og::TreeSet h = 0;
  for (size_t i = 0; i < s.kami.size(); ++i)
    if (s.kami[i] > 0) h |= og::TreeSet{1} << i;
  return h;
}

// Writes the state anew on each call, so a result is a snapshot: take it after the steps that let
// the game react to a drag.
Json stateFace() {
  Json state;
  writeGameState(state);
  return state["face"];
}

TEST(GreenPlayedThroughTheGame, TheModelsPerfectPlayPerfectsAndTheStateAgreesAfterEverySpace) {
  const std::vector<Shipped> levels = test::lastShippedLevelOfEachWorld("Levels/Green/");
  // Without this an empty level list would skip both loops and the test would pass having played
  // nothing.
  ASSERT_GE(levels.size(), 4u) << "three green worlds and the sky";
  for (const test::ScreenShape& shape : test::SCREEN_SHAPES) {
    for (const Shipped& level : levels) {
      SCOPED_TRACE(level.name + " on " + shape.name);
      test::GameHarness h("oracle-green-" + level.name + "-" + shape.name, shape.width, shape.height);
      h.startOnPuzzle(level.world, level.element);
      auto* face = BoxController::Instance().newFace()->getComponent<PuzzleGreenFace>();
      ASSERT_NE(face, nullptr);

      // The model lays the level out itself and plays in face units.
      const og::Level model =
          og::fitToFace(og::readLevel(shippedAssetFile("Levels/Green/", level.name)), FaceSize::Instance().boxWidth());
      // Stops the test on a mismatch, because the loop below indexes the game's trees by the
      // model's count.
      ASSERT_EQ(face->getBoard().trees().size(), model.trees.size());
      for (size_t i = 0; i < model.trees.size(); ++i) {
        const GreenTreeState& t = face->getBoard().trees()[i];
        EXPECT_NEAR(t.position.x, model.trees[i].x, 1e-4) << "tree " << i;
        EXPECT_NEAR(t.position.y, model.trees[i].y, 1e-4) << "tree " << i;
        EXPECT_NEAR(t.radius, model.trees[i].r, 1e-4) << "tree " << i;
      }
      // The ideal is also the depth limit. A shorter solution gives a smaller minimum and no
      // solution within the limit gives nullopt, so either one fails the next check.
      const og::SolveResult plan = og::solve(model, model.ideal);
      ASSERT_EQ(plan.minimum, model.ideal);

      og::State s = og::start(model);
      const std::vector<og::TreeSet> cells = og::reachableCells(model);
      for (og::TreeSet close : plan.moves) {
        // The deepest spot of any cell that gives this close list now.
        std::pair<double, double> spot{0, 0};
        double room = 0;
        for (og::TreeSet c : cells) {
          // Several cells can give one close set once trees are empty: with tree 1 empty, cells
          // 0b101 and 0b111 both give 0b101. This reads s, so it has to run before the drop below
          // changes the kami.
          if ((c & holding(s)) != close) continue;
          double r = 0;
          const auto p = og::deepPointInCell(model, c, &r);
          if (p && r > room) {
            room = r;
            spot = *p;
          }
        }
        // Room stays 0 when no cell matched or none yielded a point, so this also catches a spot
        // left at its initial (0, 0).
        ASSERT_GT(room, 0.02) << "no spot a finger can hit";
        ASSERT_EQ(og::drop(s, close), og::Verdict::Placed);

        const GreenBoard& board = face->getBoard();
        // The drag starts from the first tree still in play. One exists because the plan has a
        // move left, and the game has not yet received this one.
        int from = 0;
        while (board.trees()[static_cast<size_t>(from)].retired) ++from;
        const Vector2 to(static_cast<float>(spot.first), static_cast<float>(spot.second));
        h.drag(board.trees()[static_cast<size_t>(from)].position, to, 8);
        h.step(3);

        const Json st = stateFace();
        EXPECT_EQ(st["currentScore"], s.score());
        EXPECT_EQ(st["scoreIcons"]["filled"], s.score());
        EXPECT_EQ(st["scoreIcons"]["allowed"], model.ideal);
        EXPECT_EQ(st["scoreIcons"]["overflow"], 0);
        EXPECT_EQ(st["finished"], og::solved(s));
        // The spaces on the face, what the player sees, hold what the model sent.
        ASSERT_EQ(face->spaceList.size(), s.spaces.size());
        for (size_t i = 0; i < s.spaces.size(); ++i) {
          EXPECT_EQ(face->spaceList[i]->getKamiCount(), s.spaceKami[i]) << "space " << i;
          // Lists the set bits in ascending order, since the JSON arrays are compared element by
          // element: 0b101 becomes [0, 2].
          std::vector<int> trees;
          for (size_t t = 0; t < s.kami.size(); ++t)
            if (s.spaces[i] >> t & 1) trees.push_back(static_cast<int>(t));
          EXPECT_EQ(st["spaces"][i]["trees"], Json(trees)) << "space " << i;
        }
        for (size_t i = 0; i < s.kami.size(); ++i) EXPECT_EQ(board.trees()[i].kami, s.kami[i]) << "tree " << i;
      }
      ASSERT_TRUE(og::perfected(s, model.ideal));
      EXPECT_EQ(SaveData::runtime.getCurrentElementProgress(), Element::Progress::Perfected);
      // Runs 270 steps before the card is read; progress is checked above without this wait.
      h.step(static_cast<int>(4.5f * 60));
      EXPECT_EQ(stateFace()["card"], level.world == 9 ? "instrument" : "vocabulary");
    }
  }
}

}  // namespace
}  // namespace qt
