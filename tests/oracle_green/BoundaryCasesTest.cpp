// Hand-built boards at the edges the rules draw: rims, equal sets, five
// covering trees, degenerate and largest boards. Each row is worked out by
// hand; the model and the game's board must both give it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "puzzles/green/rules/GreenBoard.h"
#include "puzzles/green/rules/GreenLevel.h"
#include "puzzles/green/rules/GreenSolver.h"
#include "puzzles/rules/PuzzleScoring.h"
#include "tests/oracle_green/GreenOracle.h"

namespace {

namespace og = oracle_green;

struct Release {
  double x, y;
  bool accepted;
  std::vector<int> kamiAfter;  // per tree
};

struct Case {
  std::string name;
  std::vector<og::Tree> trees;
  int ideal;
  std::vector<Release> releases;
  bool solved;
  bool perfected;
  std::optional<int> minimum;  // -1: cannot be won; none: not worked out by hand
};

qt::GreenLevel gameLevel(const Case& c) {
  qt::GreenLevel level;
  level.idealPuzzleScore = c.ideal;
  for (const og::Tree& t : c.trees)
    level.trees.push_back(
        {qt::Vector2(static_cast<float>(t.x), static_cast<float>(t.y)), static_cast<float>(t.r), t.kami});
  return level;
}

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      // Two discs of radius 2 four apart only touch: no common area at all.
      {"touching rims share nothing", {{-2, 0, 2, 1}, {2, 0, 2, 1}}, 1, {{0, 0, false, {1, 1}}}, false, false, -1},
      // The lens of two discs: one space takes both kami and ties the ideal.
      {"a lens perfects at the ideal", {{-1, 0, 2, 1}, {1, 0, 2, 1}}, 1, {{0, 0, true, {0, 0}}}, true, true, 1},
      // The same lens with an ideal below it: solved, only completed.
      {"a score over the ideal only completes",
       {{-1, 0, 2, 1}, {1, 0, 2, 1}},
       0,
       {{0, 0, true, {0, 0}}},
       true,
       false,
       1},
      // Three kami each: the lens takes four, and its set cannot be used again.
      {"a used set cannot be played again",
       {{-1, 0, 2, 3}, {1, 0, 2, 3}},
       1,
       {{0, 0, true, {1, 1}}, {0, 0.5, false, {1, 1}}, {-2.5, 0, false, {1, 1}}},
       false,
       false,
       -1},
      // 3 and 1: a round each, then the last donor fills the space.
      {"the last donor fills the space", {{-1, 0, 2, 3}, {1, 0, 2, 1}}, 1, {{0, 0, true, {0, 0}}}, true, true, 1},
      // Three trees with two each: one round, each keeps one.
      {"three trees give one round",
       {{-1, 0, 2, 2}, {1, 0, 2, 2}, {0, 1.5, 2, 2}},
       2,
       {{0, 0.4, true, {1, 1, 1}}, {0, 0.4, false, {1, 1, 1}}, {0, -1.2, true, {0, 0, 1}}},
       false,
       false,
       -1},
      // A space on a spot whose set was used is refused while the trees
      // hold kami; a spot with one more tree is a new set.
      {"the same set is refused, a larger one is new",
       {{-1, 0, 2, 4}, {1, 0, 2, 4}, {0, 2.2, 1, 2}},
       3,
       {{0, -1, true, {2, 2, 2}}, {0, -0.5, false, {2, 2, 2}}, {0, 1.6, true, {1, 1, 1}}, {0, -1, false, {1, 1, 1}}},
       false,
       false,
       std::nullopt},
      // After the triple the first tree is empty: where it covers with the
      // second alone, one kami-holding tree is too few.
      {"an empty tree does not make a pair",
       {{0, 1.2, 1.5, 1}, {-1, 0, 1.5, 2}, {1, 0, 1.5, 2}},
       2,
       {{0, 0.3, true, {0, 1, 1}}, {-0.9, 1.0, false, {0, 1, 1}}, {0, -0.6, true, {0, 0, 0}}},
       true,
       true,
       2},
      // Five discs round one point: the space is placed and counted, and
      // nothing flies to it.
      {"five covering trees send nothing",
       {{1, 0, 1.5, 1},
        {0.309, 0.951, 1.5, 1},
        {-0.809, 0.588, 1.5, 1},
        {-0.809, -0.588, 1.5, 1},
        {0.309, -0.951, 1.5, 1}},
       3,
       {{0, 0, true, {1, 1, 1, 1, 1}}},
       false,
       false,
       2},
      // Equal discs on one centre: their whole disc is common.
      {"concentric equal discs share the disc",
       {{0, 0, 2, 2}, {0, 0, 2, 2}},
       1,
       {{1.5, 0, true, {0, 0}}},
       true,
       true,
       1},
      // A duplicated tree crossed by a third: the three share a lens.
      {"a duplicated tree crossed by a third",
       {{0, 0, 2, 1}, {0, 0, 2, 1}, {3, 0, 2, 2}},
       1,
       {{1.5, 0, true, {0, 0, 0}}},
       true,
       true,
       1},
      // A disc smaller than the space's depth covers nothing.
      {"a disc smaller than the depth covers nothing",
       {{0, 0, 0.05, 1}, {0, 0, 2, 1}},
       1,
       {{0, 0, false, {1, 1}}},
       false,
       false,
       -1},
      // Largest board: eight trees round one centre, each with one kami.
      {"eight trees round one centre",
       {{2, 0, 2.5, 1},
        {1.414, 1.414, 2.5, 1},
        {0, 2, 2.5, 1},
        {-1.414, 1.414, 2.5, 1},
        {-2, 0, 2.5, 1},
        {-1.414, -1.414, 2.5, 1},
        {0, -2, 2.5, 1},
        {1.414, -1.414, 2.5, 1}},
       2,
       {{0, 0, true, {1, 1, 1, 1, 1, 1, 1, 1}}},
       false,
       false,
       2},
  };
  return all;
}

TEST(GreenBoundaries, BothSidesPlayEveryRowAsWorkedOutByHand) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    og::Level model{c.trees, c.ideal};
    og::State s = og::start(model);
    qt::GreenBoard board = qt::GreenBoard::fromLevel(gameLevel(c));
    for (std::size_t k = 0; k < c.releases.size(); ++k) {
      const Release& r = c.releases[k];
      SCOPED_TRACE("release " + std::to_string(k));
      const og::TreeSet close = og::closeAt(model, s, r.x, r.y);
      EXPECT_EQ(og::drop(s, close) == og::Verdict::Placed, r.accepted) << "model";
      EXPECT_EQ(s.kami, r.kamiAfter) << "model";
      const qt::GreenDropReport report = board.releaseAt(qt::Vector2(static_cast<float>(r.x), static_cast<float>(r.y)));
      EXPECT_EQ(report.accepted, r.accepted) << "game";
      if (report.accepted) {
        const auto [x, y] = og::settlePoint(model, close);
        EXPECT_NEAR(report.position.x, x, 1e-5) << "game";
        EXPECT_NEAR(report.position.y, y, 1e-5) << "game";
      }
      std::vector<int> kami;
      for (const qt::GreenTreeState& t : board.trees()) kami.push_back(t.kami);
      EXPECT_EQ(kami, r.kamiAfter) << "game";
    }
    EXPECT_EQ(og::solved(s), c.solved);
    EXPECT_EQ(og::perfected(s, c.ideal), c.perfected);
    EXPECT_EQ(board.finished(), c.solved);
    EXPECT_EQ(board.finished() && qt::puzzleScorePerfects(board.currentPuzzleScore(), c.ideal), c.perfected);

    const og::SolveResult mine = og::solve(model, 8);
    const qt::GreenSolveResult theirs = qt::GreenSolver::solve(gameLevel(c));
    EXPECT_TRUE(theirs.complete);
    EXPECT_EQ(theirs.solvable ? theirs.minimumScore : -1, mine.minimum.value_or(-1));
    if (c.minimum) {
      EXPECT_EQ(mine.minimum.value_or(-1), *c.minimum);
    }
  }
}

TEST(GreenBoundaries, ARimIsOutsideItsTree) {
  // The 3-4-5 triangle puts the space exactly on the rim.
  const qt::GreenTreeState tree{qt::Vector2(0, 0), 5, 1, false};
  EXPECT_FALSE(qt::GreenBoard::TreeIsCloseToBudan(qt::Vector3(3, 4, 0), tree));
  EXPECT_TRUE(qt::GreenBoard::TreeIsCloseToBudan(qt::Vector3(3, 3.999f, 0), tree));
  og::Level model{{{0, 0, 5, 1}, {4, 4, 2, 1}}, 1, 0.0};
  EXPECT_EQ(og::coveredAt(model, 3, 4), og::TreeSet{2});
  EXPECT_EQ(og::coveredAt(model, 3, 3.999), og::TreeSet{3});
}

TEST(GreenBoundaries, ABoardWithNoKamiLeftCannotTakeASpace) {
  // Every tree empty from the start: nothing to win, and no space may land.
  og::Level model{{{-1, 0, 2, 0}, {1, 0, 2, 0}}, 1};
  og::State s = og::start(model);
  EXPECT_EQ(og::drop(s, og::closeAt(model, s, 0, 0)), og::Verdict::AlreadySolved);
  qt::GreenLevel level;
  level.trees = {{qt::Vector2(-1, 0), 2, 0}, {qt::Vector2(1, 0), 2, 0}};
  qt::GreenBoard board = qt::GreenBoard::fromLevel(level);
  EXPECT_FALSE(board.releaseAt(qt::Vector2(0, 0)).accepted);
  EXPECT_EQ(board.currentPuzzleScore(), 0);
}

TEST(GreenBoundaries, MalformedLevelFilesAreLoggedAndNeverCrash) {
  const struct {
    const char* name;
    const char* text;
    const char* logged;  // a part of the one line that says what is wrong
  } rows[] = {
      {"empty file", "", "not a JSON object"},
      {"cut off", R"({"idealPuzzleScore": 1, "trees": [{"treePosition": [0, 0)", "not a JSON object"},
      {"an array", "[1, 2]", "not a JSON object"},
      {"no trees", R"({"idealPuzzleScore": 1})", "trees is missing"},
      {"trees not a list", R"({"idealPuzzleScore": 1, "trees": 3})", "trees is missing"},
      {"one tree", R"({"idealPuzzleScore": 1, "trees": [{"treePosition": [0, 0], "treeRadius": 1}]})", "at least 2"},
      {"ideal zero", R"({"idealPuzzleScore": 0, "trees": [{"treeRadius": 1}, {"treeRadius": 1}]})", "idealPuzzleScore"},
      {"position of three",
       R"({"idealPuzzleScore": 1, "trees": [{"treePosition": [0, 0, 0], "treeRadius": 1}, {"treeRadius": 1}]})",
       "treePosition"},
      {"number out of range", R"({"idealPuzzleScore": 1, "trees": [{"treeRadius": 1e999}, {"treeRadius": 1}]})",
       "not a JSON object"},
      {"kami fractional", R"({"idealPuzzleScore": 1, "trees": [{"treeRadius": 1, "kamis": 1.5}, {"treeRadius": 1}]})",
       "kamis"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    qt::Log::clearRecent();
    const qt::GreenLevelResult r = qt::parseGreenLevel(row.text);
    bool found = false;
    for (const std::string& line : qt::Log::recent())
      found = found ||
              (line.find("[PuzzleGreenEditor]") != std::string::npos && line.find(row.logged) != std::string::npos);
    EXPECT_TRUE(found) << "no log line names the fault";
    // Whatever was kept is still a board the rules and the solver can take.
    qt::GreenBoard board = qt::GreenBoard::fromLevel(r.level);
    board.releaseAt(qt::Vector2(0, 0));
    EXPECT_LE(board.treeCount(), qt::GreenLevel::MAX_TREES);
    (void)qt::GreenSolver::solve(r.level);
  }
}

}  // namespace
