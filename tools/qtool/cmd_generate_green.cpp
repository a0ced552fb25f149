// qtool generate-green: proposes green levels for an author to choose from.
//   qtool generate-green [--trees N] [--target STATES] [--count K] [--seed S]
//                        [--radius MIN:MAX] [--kami MIN:MAX] [--great RADIUS:KAMI]
//                        [--ideal MIN:MAX] [--max-first N] [--attempts N]
//                        [--random MIN:MAX] [--crowded]
// Trees are placed at random in the level area (8.5 × 11 units) so that each
// overlaps another; candidates are solved, and those whose every cell is wide
// enough for a finger are printed as level JSON, the closest to the target
// search effort first. --great puts one tree with a wide circle and many kami
// in the middle; --max-first keeps boards on which few first spaces still
// allow the minimum (the order of the spaces matters); --ideal bounds the
// proven minimum; --random bounds the percentage of random plays that
// perfect the board (the curve tables' second signal); --crowded keeps boards
// with a cell under five circles or more, where a space takes no kami.
#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "progress/CurveTable.h"
#include "puzzles/green/rules/GreenSolver.h"
#include "tools/qtool/Command.h"

namespace qt {
namespace {

struct Candidate {
  GreenLevel level;
  GreenSolveResult result;
  double distance = 0;
  double randomPerfect = 0;
};

// Cells narrower than this (level units) are hard to hit with a finger.
constexpr float MIN_CLEARANCE = 0.15f;

struct Range {
  float min, max;
};

struct Shape {
  int trees = 4;
  Range radius{1.1f, 2.2f};
  Range kami{1, 4};
  Range great{0, 0};  // radius and kami of a great middle tree; none when the radius is 0
};

// "A:B" as a range; a single number is both ends.
Range rangeOf(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) return {std::stof(text), std::stof(text)};
  return {std::stof(text.substr(0, colon)), std::stof(text.substr(colon + 1))};
}

GreenLevel randomLevel(std::mt19937_64& rng, const Shape& shape) {
  std::uniform_real_distribution<float> x(-3.0f, 3.0f), y(-4.0f, 4.0f), r(shape.radius.min, shape.radius.max);
  std::uniform_int_distribution<int> k(static_cast<int>(shape.kami.min), static_cast<int>(shape.kami.max));
  const int trees = shape.trees;
  GreenLevel level;
  if (shape.great.min > 0) level.trees.push_back({{0, 0}, shape.great.min, static_cast<int>(shape.great.max)});
  while (static_cast<int>(level.trees.size()) < trees) {
    // Hundredths: levels stay readable and are authored exactly as printed.
    const auto cm = [](float v) { return std::round(v * 100.0f) / 100.0f; };
    GreenLevelTree t{{cm(x(rng)), cm(y(rng))}, cm(r(rng)), k(rng)};
    bool meets = level.trees.empty();
    bool crowded = false;
    for (const GreenLevelTree& o : level.trees) {
      const float d = Vector2::distance(o.treePosition, t.treePosition);
      meets = meets || d < 0.85f * (o.treeRadius + t.treeRadius);
      // A great tree's kami stand on a wide ring: keep the others' trunks off it.
      const bool great = shape.great.min > 0 && &o == &level.trees.front();
      crowded = crowded || d < (great ? 1.6f : 1.2f);
    }
    if (meets && !crowded) level.trees.push_back(t);
  }
  return level;
}

int run(const std::vector<std::string>& given) {
  Shape shape;
  int count = 3, maxFirst = 1000, attempts = 400;
  Range ideal{1, 99};
  Range random{0, 100};
  bool crowded = false;
  double target = 200;
  uint64_t seed = 1;
  // The one flag without a value; the rest come in pairs.
  std::vector<std::string> pairs;
  for (const std::string& a : given)
    if (a == "--crowded")
      crowded = true;
    else
      pairs.push_back(a);
  const std::vector<std::string>& args = pairs;
  for (size_t i = 0; i + 1 < args.size(); i += 2) {
    if (args[i] == "--trees")
      shape.trees = std::clamp(std::stoi(args[i + 1]), GreenLevel::MIN_TREES, GreenLevel::MAX_TREES);
    else if (args[i] == "--target")
      target = std::stod(args[i + 1]);
    else if (args[i] == "--count")
      count = std::max(1, std::stoi(args[i + 1]));
    else if (args[i] == "--seed")
      seed = std::stoull(args[i + 1]);
    else if (args[i] == "--radius")
      shape.radius = rangeOf(args[i + 1]);
    else if (args[i] == "--kami")
      shape.kami = rangeOf(args[i + 1]);
    else if (args[i] == "--great")
      shape.great = rangeOf(args[i + 1]);
    else if (args[i] == "--ideal")
      ideal = rangeOf(args[i + 1]);
    else if (args[i] == "--max-first")
      maxFirst = std::stoi(args[i + 1]);
    else if (args[i] == "--random")
      random = rangeOf(args[i + 1]);
    else if (args[i] == "--attempts")
      attempts = std::max(1, std::stoi(args[i + 1]));
  }
  std::mt19937_64 rng(seed);
  std::vector<Candidate> found;
  for (int attempt = 0; attempt < attempts && static_cast<int>(found.size()) < count * 8; ++attempt) {
    Candidate c;
    c.level = randomLevel(rng, shape);
    GreenSolverOptions options;
    options.nodeLimit = 200000;
    c.result = GreenSolver::solve(c.level, options);
    if (!c.result.solvable || !c.result.complete) continue;
    if (c.result.minimumScore < ideal.min || c.result.minimumScore > ideal.max) continue;
    if (c.result.optimalFirstMoves > maxFirst) continue;
    bool wide = true, underFive = false;
    for (const GreenCell& cell : GreenArrangement::cells(GreenBoard::fromLevel(c.level).trees())) {
      wide = wide && cell.clearance >= MIN_CLEARANCE;
      underFive = underFive || std::bitset<32>(cell.trees).count() >= 5;
    }
    if (!wide || (crowded && !underFive)) continue;
    c.level.idealPuzzleScore = c.result.minimumScore;
    c.randomPerfect = GreenSolver::randomPerfectShare(GreenBoard::fromLevel(c.level), c.level.idealPuzzleScore,
                                                      CURVE_RANDOM_PLAYS, CURVE_RANDOM_SEED);
    if (100 * c.randomPerfect < random.min || 100 * c.randomPerfect > random.max) continue;
    c.distance = std::fabs(std::log((static_cast<double>(c.result.nodes) + 1) / (target + 1)));
    found.push_back(c);
  }
  std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  if (found.empty()) {
    std::printf("no candidate found\n");
    return 1;
  }
  for (int i = 0; i < count && i < static_cast<int>(found.size()); ++i) {
    const Candidate& c = found[static_cast<size_t>(i)];
    std::printf("# candidate %d: minimum %d, %llu states, %d perfect first spaces, random plays perfect %s\n%s\n", i,
                c.result.minimumScore, static_cast<unsigned long long>(c.result.nodes), c.result.optimalFirstMoves,
                curveShareText(c.randomPerfect).c_str(), greenLevelToJson(c.level).c_str());
  }
  return 0;
}

const bool registered =
    tool::registerCommand("generate-green", "propose green levels with a target search effort", &run,
                          "[--trees N] [--target EFFORT] [--count N] [--seed S] [--radius A:B] [--kami A:B] [--great "
                          "RADIUS:KAMI] [--ideal A:B] [--max-first N] [--attempts N] [--random A:B] [--crowded]");

}  // namespace
}  // namespace qt
