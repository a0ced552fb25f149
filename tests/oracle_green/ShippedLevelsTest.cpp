// Every green level the game ships, judged by the separately written model:
// the stored perfect solution is legal and scores the ideal, and the ideal is
// the proven minimum, by both solvers and for every fit to the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "puzzles/green/rules/GreenLevel.h"
#include "puzzles/green/rules/GreenSolver.h"
#include "tests/oracle_green/GreenOracle.h"
#include "tests/support/ShippedContent.h"

namespace {

namespace og = oracle_green;

using qt::test::readShippedText;
using qt::test::shippedAssetFile;

// The scale factor of the face's fit on a face `boxWidth` wide.
double fitScale(const og::Level& level, double boxWidth) {
  const og::Level onFace = og::fitToFace(level, boxWidth);
  return onFace.trees.at(0).r / level.trees.at(0).r;
}

// Plays the stored solution through the model; an empty string when it is
// legal and perfects at exactly `score` spaces.
std::string judgeSolution(const og::Level& level, const og::Solution& sol) {
  og::State s = og::start(level);
  for (std::size_t i = 0; i < sol.steps.size(); ++i) {
    const og::SolutionStep& step = sol.steps[i];
    const og::TreeSet close = og::closeAt(level, s, step.x, step.y);
    if (close != step.trees) return "space " + std::to_string(i) + " covers other trees than stored";
    if (og::drop(s, close) != og::Verdict::Placed) return "space " + std::to_string(i) + " is refused";
  }
  if (!og::solved(s)) return "trees keep kami after the last space";
  if (s.score() != sol.score) return "the play scores " + std::to_string(s.score());
  if (!og::perfected(s, level.ideal)) return "the play does not perfect";
  return "";
}

TEST(ShippedGreenLevels, StoredSolutionsAreLegalAndTheIdealIsTheProvenMinimum) {
  std::vector<std::string> names;
  for (const auto& level : qt::test::shippedLevels("Levels/Green/")) names.push_back(level.name);
  ASSERT_GE(names.size(), 40u) << "the content names fewer green levels than it ships";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string levelPath = shippedAssetFile("Levels/Green/", name);
    const og::Level level = og::readLevel(levelPath);
    const og::Solution sol = og::readSolution(shippedAssetFile("Solutions/Green/", name));
    const qt::GreenLevelResult parsed = qt::parseGreenLevel(readShippedText(levelPath));
    ASSERT_TRUE(parsed.ok);
    EXPECT_TRUE(parsed.problems.empty()) << parsed.problems.front();
    ASSERT_EQ(parsed.level.trees.size(), level.trees.size());
    EXPECT_EQ(parsed.level.idealPuzzleScore, level.ideal);

    EXPECT_EQ(sol.score, level.ideal);
    EXPECT_EQ(judgeSolution(level, sol), "");

    const og::SolveResult mine = og::solve(level, level.ideal + 1);
    ASSERT_TRUE(mine.minimum.has_value());
    EXPECT_EQ(*mine.minimum, level.ideal) << "the model's minimum differs from the ideal";
    const qt::GreenSolveResult theirs = qt::GreenSolver::solve(parsed.level);
    EXPECT_TRUE(theirs.complete);
    EXPECT_EQ(theirs.minimumScore, level.ideal) << "the game's solver differs from the ideal";

    // On the face the space's depth is in face units, so in level units
    // it grows on a narrow screen and shrinks on a wide one; the solution
    // and the minimum must hold for every shape.
    EXPECT_EQ(parsed.level.widthFactor, static_cast<float>(level.widthFactor));
    for (double boxWidth : {6.0, 9.0, 12.0}) {
      og::Level onFace = level;
      onFace.depth = 0.06 / fitScale(level, boxWidth);
      EXPECT_EQ(judgeSolution(onFace, sol), "") << "box width " << boxWidth;
      EXPECT_EQ(og::solve(onFace, level.ideal).minimum, level.ideal) << "box width " << boxWidth;
    }
  }
}

}  // namespace
