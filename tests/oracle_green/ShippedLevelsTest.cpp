// Every green level the game ships, judged by the separately written model:
// the stored perfect solution is legal and scores the ideal, and the ideal is
// the proven minimum, by both solvers and for every fit to the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "puzzles/green/rules/GreenLevel.h"
#include "puzzles/green/rules/GreenSolver.h"
#include "tests/oracle_green/GreenOracle.h"

namespace {

namespace og = oracle_green;

const std::string ASSETS = std::string(QT_SOURCE_DIR) + "/assets/";

// assets/<folder><name>.json
std::string assetFile(const char* folder, const std::string& name) {
  std::string path = ASSETS;
  path += folder;
  path += name;
  path += ".json";
  return path;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The green definitions every world and sky of the content names, in order.
std::vector<std::string> shippedGreenLevels() {
  std::vector<std::string> out;
  const auto universes = nlohmann::json::parse(slurp(ASSETS + "Content/universes.json"));
  for (const auto& u : universes.at("universes")) {
    std::vector<std::string> files = u.at("worlds").get<std::vector<std::string>>();
    files.push_back(u.at("sky").get<std::string>());
    for (const std::string& f : files) {
      const auto world = nlohmann::json::parse(slurp(ASSETS + f + ".json"));
      for (const auto& e : world.at("elements")) {
        const std::string def = e.value("definition", "");
        if (def.rfind("Levels/Green/", 0) == 0) out.push_back(def.substr(std::string("Levels/Green/").size()));
      }
    }
  }
  return out;
}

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
  const std::vector<std::string> names = shippedGreenLevels();
  ASSERT_GE(names.size(), 40u) << "the content names fewer green levels than it ships";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string levelPath = assetFile("Levels/Green/", name);
    const og::Level level = og::readLevel(levelPath);
    const og::Solution sol = og::readSolution(assetFile("Solutions/Green/", name));
    const qt::GreenLevelResult parsed = qt::parseGreenLevel(slurp(levelPath));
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
