// The model's own best play drawn by pointer through the real game, headless:
// after every line the state the game writes (moons, score, score icons,
// finished) must be what the model says, and the card at the end must be the
// perfected one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "box/BoxController.h"
#include "core/FaceSize.h"
#include "progress/SaveData.h"
#include "puzzles/black/PuzzleBlackFace.h"
#include "tests/oracle_black/Compare.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScreenShapes.h"
#include "tests/support/ShippedContent.h"

namespace qt {
namespace {

namespace ob = oracle_black;

using test::shippedAssetFile;
using Shipped = test::ShippedLevel;

Json stateFace() {
  Json state;
  writeGameState(state);
  return state["face"];
}

int startMoons(const ob::State& s) {
  int n = 0;
  for (int i = 0; i < s.ocean(); ++i) n += (s.out[i] && !s.in[i]) || (s.won && !s.in[i]) ? 1 : 0;
  return n;
}

TEST(BlackPlayedThroughTheGame, TheModelsBestPlayPerfectsAndTheStateAgreesAfterEveryLine) {
  const std::vector<Shipped> levels = test::lastShippedLevelOfEachWorld("Levels/Black/");
  ASSERT_GE(levels.size(), 4u) << "three black worlds and the sky";
  for (const test::ScreenShape& shape : test::SCREEN_SHAPES) {
    for (const Shipped& level : levels) {
      SCOPED_TRACE(level.name + " on " + shape.name);
      test::GameHarness h("oracle-black-" + level.name + "-" + shape.name, shape.width, shape.height);
      h.startOnPuzzle(level.world, level.element);
      auto* face = BoxController::Instance().newFace()->getComponent<PuzzleBlackFace>();
      ASSERT_NE(face, nullptr);

      const ob::Level model = ob::readLevel(shippedAssetFile("Levels/Black/", level.name));
      // The width is read after the harness has started with this screen shape, so the model picks
      // and solves on the face the game is using.
      const ob::Board board{FaceSize::Instance().boxWidth(), 16, 1.3};
      ob::State s = ob::start(model, board);
      ASSERT_EQ(ob::difference(face->getBoard(), s), "") << "at load";
      const ob::SolveResult plan = ob::solve(model, board);
      // An empty minimum also fails here, since an optional without a value equals no number.
      ASSERT_EQ(plan.minimum, model.ideal);

      for (const auto& [from, to] : plan.moves) {
        SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to));
        // Release on the target's centre when that picks it, else where the
        // game's search says, checked by the model.
        const ob::Placed& target = s.moons[static_cast<size_t>(to)];
        std::pair<double, double> release{target.x, target.y};
        // Picking nothing and picking another moon both differ from the wanted index, so either
        // one leads to the game's search.
        if (ob::pickAt(s, board, from, release.first, release.second) != std::optional<int>(to)) {
          const std::optional<Vector2> p = face->getBoard().releasePointFor(from, to);
          ASSERT_TRUE(p.has_value());
          release = {p->x, p->y};
          ASSERT_EQ(ob::pickAt(s, board, from, release.first, release.second), std::optional<int>(to));
        }
        // The model moves first, so from here s is the state the game has to reach. The release
        // point had to be settled before this, while s still described the board the pointer acts
        // on.
        ASSERT_TRUE(ob::accepted(ob::play(s, from, to)));
        const ob::Placed& start = s.moons[static_cast<size_t>(from)];
        h.drag(Vector2(static_cast<float>(start.x), static_cast<float>(start.y)),
               Vector2(static_cast<float>(release.first), static_cast<float>(release.second)), 8);
        h.step(3);

        const Json st = stateFace();
        EXPECT_EQ(st["finished"], ob::solved(s));
        EXPECT_EQ(st["currentScore"], s.won ? s.finalScore : s.linesDrawn);
        // The plan's minimum equals the ideal, so overflow is expected to stay 0 after each line,
        // not just at the end.
        EXPECT_EQ(st["scoreIcons"]["allowed"], model.ideal);
        EXPECT_EQ(st["scoreIcons"]["filled"], startMoons(s));
        EXPECT_EQ(st["scoreIcons"]["overflow"], 0);
        // The ocean's out flag means closed, hence the negation.
        EXPECT_EQ(st["oceanOpen"], !s.out[static_cast<size_t>(s.ocean())]);
        ASSERT_EQ(st["moons"].size(), s.moons.size());
        for (size_t i = 0; i < s.moons.size(); ++i) {
          EXPECT_EQ(st["moons"][i]["dropCount"], s.count[i]) << "moon " << i;
          EXPECT_EQ(st["moons"][i]["connectionIn"], s.in[i]) << "moon " << i;
          EXPECT_EQ(st["moons"][i]["connectionOut"], s.out[i]) << "moon " << i;
        }
        // Only the number of lines is compared here, not their ends.
        ASSERT_EQ(st["lines"].size(), s.lines.size());
      }
      ASSERT_TRUE(ob::perfected(s, model.ideal));
      EXPECT_EQ(SaveData::runtime.getCurrentElementProgress(), Element::Progress::Perfected);
      // Saved progress must already be perfected before these 540 steps; the card is read only
      // after them.
      h.step(9 * 60);
      EXPECT_EQ(stateFace()["card"], level.world == 9 ? "instrument" : "vocabulary");
    }
  }
}

}  // namespace
}  // namespace qt
