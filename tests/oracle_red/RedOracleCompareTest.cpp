// The game's red rules held against the oracle: every shipped level, a few
// thousand random small levels with random pointer play, and the boundaries
// the rules name.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "RedOracle.h"
#include "platform/Log.h"
#include "puzzles/red/rules/RedBoard.h"
#include "puzzles/red/rules/RedLevel.h"
#include "puzzles/red/rules/RedSolver.h"
#include "puzzles/rules/PuzzleScoring.h"

namespace qt {
namespace {

namespace oracle = qt::oracle::red;

// Holds two implementations of the same puzzle rules against each other by building both from the
// same level text and requiring equal answers. The shipped levels are checked for board, stored
// solution and minimum score; generated levels add gate edges, hit tests and random drags. The
// comparing helpers return a text that is empty on agreement, so a failed assertion prints the
// first difference. Random numbers come from generators seeded with the level's seed, which makes
// a failure repeatable from the seed in its trace.
const std::string RED_DIR = std::string(QT_SOURCE_DIR) + "/assets/Editors/Puzzle/Red/";

std::string readText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

RedBoard gameBoard(const std::string& text) {
  return RedBoard::fromSetups(parseTriangleSetupContainer(text, "oracle").triangles);
}

// Text the oracle cannot parse becomes an empty board, not an error, so a caller that needs
// triangles has to check the size itself.
oracle::Board oracleBoard(const std::string& text) {
  return oracle::Board(oracle::parseLevel(text).value_or(oracle::Level{}));
}

// The switch has no default, and the return after it only serves a value outside the enumerators.
oracle::Kind kindOf(RedTriangleType type) {
  switch (type) {
    case RedTriangleType::Start:
      return oracle::Kind::Start;
    case RedTriangleType::End:
      return oracle::Kind::End;
    case RedTriangleType::Plus:
      return oracle::Kind::Plus;
    case RedTriangleType::Minus:
      return oracle::Kind::Minus;
    case RedTriangleType::Swap:
      return oracle::Kind::Swap;
    case RedTriangleType::Zero:
      return oracle::Kind::Zero;
  }
  return oracle::Kind::Start;
}

// Same triangles, types and neighbours; an empty text when they agree.
std::string boardDifference(const RedBoard& game, const oracle::Board& ref) {
  // Sizes are settled first because the loops below use the oracle's indices on the game's board
  // too.
  if (game.size() != ref.size()) return "sizes " + std::to_string(game.size()) + " vs " + std::to_string(ref.size());
  for (int a = 0; a < ref.size(); ++a) {
    if (kindOf(game.type(a)) != ref.kind(a)) return "type of " + std::to_string(a);
    // The inner loop starts at 0, not a + 1, so both (a, b) and (b, a) are asked and a one-sided
    // neighbour relation shows up.
    for (int b = 0; b < ref.size(); ++b)
      if (a != b && game.areNeighbours(a, b) != ref.neighbours(a, b))
        return "neighbours " + std::to_string(a) + "-" + std::to_string(b);
  }
  return {};
}

struct Definition {
  std::string name;
  std::string levelFile;
  int ideal = 0;
};

std::vector<Definition> shippedDefinitions() {
  std::vector<Definition> out;
  for (const auto& entry : std::filesystem::directory_iterator(RED_DIR)) {
    // The JSON folder with the level files sits in this same directory; having no .json extension,
    // it is skipped here.
    if (entry.path().extension() != ".json") continue;
    const auto j = nlohmann::json::parse(readText(entry.path().string()));
    out.push_back(
        {entry.path().stem().string(), j.at("levelFile").get<std::string>(), j.at("idealPuzzleScore").get<int>()});
  }
  // Directory iteration has no specified order; sorting by name keeps the order of the checks the
  // same on every machine.
  std::sort(out.begin(), out.end(), [](const Definition& a, const Definition& b) { return a.name < b.name; });
  return out;
}

TEST(RedOracleShipped, EveryLevelAgreesOnBoardSolutionAndMinimum) {
  const std::vector<Definition> definitions = shippedDefinitions();
  ASSERT_GE(definitions.size(), 40u) << "the red levels are missing";
  for (const Definition& d : definitions) {
    SCOPED_TRACE(d.name);
    const std::string text = readText(RED_DIR + "JSON/" + d.levelFile + ".json");
    const RedBoard game = gameBoard(text);
    const oracle::Board ref = oracleBoard(text);
    // Two failed parses would give two empty boards that agree on everything, so an empty one must
    // stop the test here.
    ASSERT_GT(ref.size(), 0);
    EXPECT_EQ(boardDifference(game, ref), "");

    RedSolution stored;
    ASSERT_TRUE(parseRedSolution(
        readText(std::string(QT_SOURCE_DIR) + "/assets/Solutions/Red/" + d.levelFile + ".json"), stored));
    EXPECT_TRUE(oracle::isWinningPath(ref, stored.path));
    // The start and the end do not count towards the score: a path of 4 triangles scores 2.
    EXPECT_EQ(stored.score, static_cast<int>(stored.path.size()) - 2);
    EXPECT_EQ(stored.score, d.ideal);
    const RedRelease release = game.replay(stored.path);
    EXPECT_TRUE(release.solved);
    EXPECT_EQ(release.score, stored.score);

    // The limit counts triangles, not score, hence the 2 added: an ideal of 5 needs a path of 7
    // triangles.
    const std::optional<oracle::Solution> best = oracle::solve(ref, d.ideal + 2);
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(best->score(), d.ideal) << "the oracle's shortest path is not the ideal score";
    const RedSolveResult solved = RedSolver::solve(game);
    EXPECT_TRUE(solved.complete);
    EXPECT_EQ(solved.minimumScore, best->score());
  }
}

// Points worth hit-testing on a board: corners, edge midpoints, centres, and
// points a little off them.
std::vector<oracle::Point> probePoints(const oracle::Board& ref, std::mt19937& rng) {
  std::vector<oracle::Point> points;
  // In face units, where a lattice triangle's 40 design units of width make 1, so a shifted corner
  // lands close to the triangle, on either side of its edges.
  std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
  for (const oracle::Triangle& t : ref.level().triangles) {
    const auto& c = t.corners;
    points.push_back(c[0]);
    points.push_back({(c[0].x + c[1].x) / 2, (c[0].y + c[1].y) / 2});
    points.push_back({(c[0].x + c[1].x + c[2].x) / 3, (c[0].y + c[1].y + c[2].y) / 3});
    points.push_back({c[1].x + jitter(rng), c[1].y + jitter(rng)});
  }
  return points;
}

// One random drag session on both sides; the first difference, or empty.
std::string playDifference(const std::string& text, uint32_t seed, int ideal) {
  RedBoard game = gameBoard(text);
  const oracle::Board ref = oracleBoard(text);
  oracle::Play play(ref, ideal);
  std::mt19937 rng(seed);
  // Of ten rolls, 0 gives no triangle, 1 to 5 give a neighbour of the path's last triangle, and
  // the rest give any triangle. Uniform picks alone would seldom extend a path. With no path yet,
  // or no neighbour, rolls 1 to 5 also fall through to any triangle. The size check keeps the last
  // modulo from dividing by zero.
  auto pick = [&]() -> std::optional<int> {
    const uint32_t roll = rng() % 10;
    if (roll == 0 || ref.size() == 0) return std::nullopt;
    if (roll < 6 && !play.path().empty()) {
      std::vector<int> near;
      for (int t = 0; t < ref.size(); ++t)
        if (ref.neighbours(play.path().back(), t)) near.push_back(t);
      if (!near.empty()) return near[rng() % near.size()];
    }
    return static_cast<int>(rng() % static_cast<uint32_t>(ref.size()));
  };
  for (int step = 0; step < 60; ++step) {
    // 0 presses, 1 releases and 2 to 7 hover, so drags last several steps; a 0 during a drawing
    // falls through to a hover as well.
    const uint32_t action = rng() % 8;
    const std::optional<int> t = pick();
    std::string what;
    if (action == 0 && !play.drawing()) {
      play.press(t);
      game.pathDragStart(t.value_or(-1));
      what = "press";
    } else if (action == 1) {
      const oracle::Outcome outcome = play.release();
      // Must be read before pathDragEnd ends the drag. A release without a drag still goes to both
      // sides, but its result is not compared, only the state after it.
      const bool wasDragging = game.isDragging();
      const RedRelease r = game.pathDragEnd();
      what = "release";
      if (wasDragging) {
        const bool refSolved = outcome == oracle::Outcome::Completed || outcome == oracle::Outcome::Perfected;
        if (r.solved != refSolved) return "step " + std::to_string(step) + ": solved differs";
        if (r.score != play.lastScore()) return "step " + std::to_string(step) + ": score differs";
        // Asked only of solved paths, since puzzleScorePerfects sees just the score and the ideal:
        // a lone start released scores -1, which is below the ideal yet solves nothing.
        if (refSolved && puzzleScorePerfects(r.score, ideal) != (outcome == oracle::Outcome::Perfected))
          return "step " + std::to_string(step) + ": perfected differs";
      }
    } else {
      play.hover(t);
      // No triangle under the pointer reaches the oracle as an empty hover and the game as no call
      // at all; neither may change the path.
      if (t) game.pathDragOver(*t);
      what = "over " + std::to_string(t.value_or(-1));
    }
    if (game.path() != play.path()) return "step " + std::to_string(step) + " (" + what + "): paths differ";
    if (game.number() != play.shownNumber()) return "step " + std::to_string(step) + " (" + what + "): numbers differ";
    // A solved board keeps its drawing flag in the text's terms, but nothing
    // reads it once the face has finished.
    if (!play.finished() && game.isDragging() != play.drawing())
      return "step " + std::to_string(step) + " (" + what + "): drawing differs";
    if (game.isSolved() != play.finished()) return "step " + std::to_string(step) + " (" + what + "): finished differs";
  }
  return {};
}

// Tallies for one batch: levels the game's solver could solve, and those where the oracle also
// found a solution within its length limit.
struct RandomRun {
  int solvable = 0;
  int provenByOracle = 0;
};

// Boards, gates, hits, the shortest solution and three random drags, for
// one generated level. The oracle searches paths of up to `oracleLength`
// triangles; past that it only confirms the game found nothing shorter.
void compareRandomLevel(uint32_t seed, int maxTriangles, int oracleLength, RandomRun& run) {
  const std::string text = oracle::randomLevelJson(seed, maxTriangles);
  SCOPED_TRACE("seed " + std::to_string(seed) + ": " + text);
  const RedBoard game = gameBoard(text);
  const oracle::Board ref = oracleBoard(text);
  ASSERT_EQ(boardDifference(game, ref), "");
  for (int t = 0; t < ref.size(); ++t) {
    const auto [a, b] = game.gateEdge(t);
    const std::array<oracle::Point, 2> expected = ref.gateEdge(t);
    // Checked for triangles of every type, not just ends, and with the two corners in the same
    // order.
    ASSERT_TRUE(oracle::samePoint({a.x, a.y}, expected[0]) && oracle::samePoint({b.x, b.y}, expected[1]))
        << "gate edge of " << t;
  }
  std::mt19937 rng(seed);
  for (const oracle::Point& p : probePoints(ref, rng))
    ASSERT_EQ(game.triangleAt(Vector2(p.x, p.y)), ref.hitTest(p).value_or(-1)) << "hit at " << p.x << ", " << p.y;

  const std::optional<oracle::Solution> best = oracle::solve(ref, oracleLength);
  const RedSolveResult solved = RedSolver::solve(game);
  ASSERT_TRUE(solved.complete);
  if (best) {
    ++run.provenByOracle;
    ASSERT_TRUE(solved.solvable);
    ASSERT_EQ(solved.minimumScore, best->score());
  } else if (solved.solvable) {
    // Score plus 2 is the path's triangle count. With a limit of 14, the game may claim a minimum
    // of 13 (15 triangles), but 12 is a path the oracle should have found.
    ASSERT_GT(solved.minimumScore + 2, oracleLength) << "the oracle missed a short solution";
  }
  if (solved.solvable) {
    ++run.solvable;
    ASSERT_TRUE(oracle::isWinningPath(ref, solved.path)) << "the game's solution is not a winning path";
  }
  // With the true minimum as the ideal, a drag can end both ways: a shortest path perfects, a
  // longer one only completes.
  const int ideal = solved.solvable ? solved.minimumScore : 0;
  // Multiplying by 7 keeps the three sessions of neighbouring levels apart: seed 1 plays 7, 8 and
  // 9, seed 2 plays 14, 15 and 16.
  for (uint32_t session = 0; session < 3; ++session) ASSERT_EQ(playDifference(text, seed * 7 + session, ideal), "");
}

TEST(RedOracleRandom, SmallLevelsAgreeOnBoardsHitsPlayAndMinimum) {
  const auto began = std::chrono::steady_clock::now();
  struct Batch {
    uint32_t levels;
    int maxTriangles;
    int oracleLength;
  };
  // Many small boards searched to the end, fewer larger ones to a depth.
  const Batch batches[] = {{3000, 10, 10}, {2000, 24, 14}, {300, 40, 14}};
  // Runs on across the batches, so no level seed repeats: 1 to 3000, then 3001 to 5000, then 5001
  // to 5300.
  uint32_t seed = 0;
  for (const Batch& batch : batches) {
    RandomRun run;
    for (uint32_t i = 0; i < batch.levels; ++i) {
      compareRandomLevel(++seed, batch.maxTriangles, batch.oracleLength, run);
      // A failed ASSERT only returns from compareRandomLevel, so without this check the loop would
      // carry on through the remaining levels.
      if (HasFatalFailure()) return;
    }
    // More than a fifth must be solvable, over 600 of the first 3000; otherwise the minimum scores
    // would hardly be tested.
    EXPECT_GT(run.solvable, static_cast<int>(batch.levels) / 5) << "too few solvable levels to mean much";
    std::cout << batch.levels << " random levels of up to " << batch.maxTriangles << " triangles: " << run.solvable
              << " solvable, " << run.provenByOracle << " proven by the oracle\n";
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  EXPECT_LT(seconds, 20.0);
  std::cout << seconds << " s\n";
}

}  // namespace
}  // namespace qt
