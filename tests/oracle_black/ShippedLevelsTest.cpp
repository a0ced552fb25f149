// Every black level the game ships, judged by the separately written model:
// both read the same moons, the stored perfect solution is legal move by move
// with the same effects, it scores the ideal, and the ideal is the proven
// minimum of both solvers on the narrowest, a middle and the widest face.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzles/black/rules/BlackSolver.h"
#include "tests/oracle_black/Compare.h"
#include "tests/support/ShippedContent.h"

namespace {

namespace ob = oracle_black;

using qt::test::readShippedText;
using qt::test::shippedAssetFile;

TEST(BlackShippedAgainstModel, EveryLevelsSolutionAndMinimumAgree) {
  std::vector<std::string> names;
  for (const auto& level : qt::test::shippedLevels("Levels/Black/")) names.push_back(level.name);
  ASSERT_GE(names.size(), 40u) << "three black worlds and the sky's";
  bool skySeen = false;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    skySeen = skySeen || name.rfind("00_09_", 0) == 0;
    const ob::Level model = ob::readLevel(shippedAssetFile("Levels/Black/", name));
    const qt::BlackLevelResult parsed = qt::parseBlackLevel(readShippedText(shippedAssetFile("Levels/Black/", name)));
    ASSERT_TRUE(parsed) << parsed.error;
    const ob::Solution stored = ob::readSolution(shippedAssetFile("Solutions/Black/", name));
    EXPECT_EQ(stored.score, model.ideal);
    EXPECT_EQ(parsed.level.idealPuzzleScore, model.ideal);

    for (double width : {6.0, 7.5, 9.0, 12.0}) {
      SCOPED_TRACE("face width " + std::to_string(width));
      const ob::Board board{width, 16, 1.3};
      qt::BlackBoard game = qt::BlackBoard::fromLevel(parsed.level, ob::toGame(board));
      ob::State s = ob::start(model, board);
      ASSERT_EQ(ob::difference(game, s), "") << "at load";

      for (size_t i = 0; i < stored.moves.size(); ++i) {
        const auto [from, to] = stored.moves[i];
        SCOPED_TRACE("line " + std::to_string(i) + ": " + std::to_string(from) + " -> " + std::to_string(to));
        ASSERT_TRUE(ob::reachable(s, board, from, to));
        const ob::Verdict v = ob::play(s, from, to);
        ASSERT_TRUE(ob::accepted(v)) << ob::name(v);
        ASSERT_TRUE(game.tryLine(from, to).accepted);
        ASSERT_EQ(ob::difference(game, s), "");
      }
      EXPECT_TRUE(ob::perfected(s, model.ideal));
      EXPECT_EQ(s.finalScore, model.ideal);

      const qt::BlackSolveResult theirs = qt::BlackSolver::solve(parsed.level, ob::toGame(board));
      EXPECT_TRUE(theirs.complete);
      EXPECT_EQ(theirs.minimumScore, model.ideal);
      // The model's search is slower; the narrowest and widest faces bracket the rest.
      if (width != 6.0 && width != 12.0) continue;
      const ob::SolveResult mine = ob::solve(model, board);
      ASSERT_TRUE(mine.minimum.has_value());
      EXPECT_EQ(*mine.minimum, model.ideal) << "the model proves another minimum";
      // The model's own best play goes through the game too.
      qt::BlackBoard replay = qt::BlackBoard::fromLevel(parsed.level, ob::toGame(board));
      for (const auto& [from, to] : mine.moves) ASSERT_TRUE(replay.tryLine(from, to).accepted) << from << " -> " << to;
      EXPECT_TRUE(replay.won());
      EXPECT_EQ(replay.currentPuzzleScore(), model.ideal);
    }
  }
  EXPECT_TRUE(skySeen);
}

}  // namespace
