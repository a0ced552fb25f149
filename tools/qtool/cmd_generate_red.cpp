// qtool generate-red: candidate red boards. A triangular lattice over a
// rectangle with random holes, typed cells, proved by the solver; the
// candidate whose difficulty comes nearest the target is written in the
// level format with its proven ideal score.
//   qtool generate-red OUT.json --difficulty D [--seed N] [--cols C] [--rows R]
//                      [--holes PERCENT] [--tries T] [--types LETTERS]
// Difficulty: the proven best score, plus 2 when the shortest walk from a
// start to the end arrives with the wrong number. With --effort E the target
// is the solver's effort count instead (the measure the worlds are ordered by),
// and --min-score S refuses boards whose best score is below S. Boards whose
// shortest walks all win, or whose end has no free edge, are never proposed;
// --span W (design units, 238 by default) bounds the lattice's width; --ends N
// puts N gates on the rim.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "puzzles/red/rules/RedBoard.h"
#include "puzzles/red/rules/RedSolver.h"
#include "tools/qtool/Command.h"

namespace qt {
namespace {

struct Options {
  std::string out;
  int difficulty = 4, cols = 4, rows = 4, holes = 15, tries = 400, minScore = 0, ends = 1;
  // Widest the lattice may be, in design units: 238 keeps it on the
  // narrowest face (6 units, design x 80 to 320).
  float span = 238;
  long long effort = -1;
  uint64_t seed = 1;
  std::string types = "ppmmqz";
};

// Vertex (i, j) of the lattice; every triangle asks the same function, so
// shared vertices repeat exactly.
Vector2 lattice(int i, int j, int cols, int rows, float span) {
  const float s = std::min(span / (static_cast<float>(cols) + 0.5f), 290.0f / (static_cast<float>(rows) * 0.866f));
  const float h = s * 0.8660254f;
  const float x0 = 200 - s * (static_cast<float>(cols) + 0.5f) / 2;
  const float y0 = 185 - h * static_cast<float>(rows) / 2;
  const float x = x0 + s * static_cast<float>(i) + ((j % 2) ? s / 2 : 0);
  return {std::round(x * 1000) / 1000, std::round((y0 + h * static_cast<float>(j)) * 1000) / 1000};
}

std::vector<TriangleSetup> latticeCells(const Options& o) {
  std::vector<TriangleSetup> cells;
  const auto add = [&](Vector2 a, Vector2 b, Vector2 c) {
    TriangleSetup t;
    t.p1x = a.x, t.p1y = a.y, t.p2x = b.x, t.p2y = b.y, t.p3x = c.x, t.p3y = c.y;
    t.type = "p";
    cells.push_back(t);
  };
  for (int j = 0; j < o.rows; ++j)
    for (int i = 0; i < o.cols; ++i) {
      const auto V = [&](int a, int b) { return lattice(a, b, o.cols, o.rows, o.span); };
      if (j % 2 == 0) {
        add(V(i, j), V(i + 1, j), V(i, j + 1));
        add(V(i + 1, j), V(i + 1, j + 1), V(i, j + 1));
      } else {
        add(V(i, j), V(i + 1, j), V(i + 1, j + 1));
        add(V(i, j), V(i + 1, j + 1), V(i, j + 1));
      }
    }
  return cells;
}

std::vector<int> distancesFrom(const RedBoard& b, int from) {
  std::vector<int> d(static_cast<size_t>(b.size()), -1);
  std::deque<int> q{from};
  d[static_cast<size_t>(from)] = 0;
  while (!q.empty()) {
    const int t = q.front();
    q.pop_front();
    for (int u : b.neighbours(t))
      if (d[static_cast<size_t>(u)] < 0) {
        d[static_cast<size_t>(u)] = d[static_cast<size_t>(t)] + 1;
        q.push_back(u);
      }
  }
  return d;
}

// The shortest walk from a start to an end, as the eye finds it.
bool obviousPathFails(const RedBoard& b) {
  int bestLen = 1 << 30;
  bool anyOk = false;
  for (int s = 0; s < b.size(); ++s) {
    if (b.type(s) != RedTriangleType::Start) continue;
    std::vector<int> prev(static_cast<size_t>(b.size()), -1);
    std::vector<int> d(static_cast<size_t>(b.size()), -1);
    std::deque<int> q{s};
    d[static_cast<size_t>(s)] = 0;
    while (!q.empty()) {
      const int t = q.front();
      q.pop_front();
      for (int u : b.neighbours(t))
        if (d[static_cast<size_t>(u)] < 0) {
          d[static_cast<size_t>(u)] = d[static_cast<size_t>(t)] + 1;
          prev[static_cast<size_t>(u)] = t;
          q.push_back(u);
        }
    }
    for (int e = 0; e < b.size(); ++e) {
      if (b.type(e) != RedTriangleType::End || d[static_cast<size_t>(e)] < 0) continue;
      std::vector<int> path;
      for (int t = e; t >= 0; t = prev[static_cast<size_t>(t)]) path.insert(path.begin(), t);
      const int len = static_cast<int>(path.size());
      const bool ok = b.replay(path).solved;
      if (len < bestLen) {
        bestLen = len;
        anyOk = ok;
      } else if (len == bestLen) {
        anyOk = anyOk || ok;
      }
    }
  }
  return !anyOk;
}

int run(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const auto next = [&]() -> std::string { return i + 1 < args.size() ? args[++i] : std::string(); };
    if (args[i] == "--difficulty")
      o.difficulty = std::atoi(next().c_str());
    else if (args[i] == "--seed")
      o.seed = std::strtoull(next().c_str(), nullptr, 10);
    else if (args[i] == "--cols")
      o.cols = std::clamp(std::atoi(next().c_str()), 1, 12);
    else if (args[i] == "--rows")
      o.rows = std::clamp(std::atoi(next().c_str()), 1, 12);
    else if (args[i] == "--holes")
      o.holes = std::clamp(std::atoi(next().c_str()), 0, 80);
    else if (args[i] == "--tries")
      o.tries = std::clamp(std::atoi(next().c_str()), 1, 100000);
    else if (args[i] == "--types")
      o.types = next();
    else if (args[i] == "--effort")
      o.effort = std::atoll(next().c_str());
    else if (args[i] == "--min-score")
      o.minScore = std::atoi(next().c_str());
    else if (args[i] == "--ends")
      o.ends = std::clamp(std::atoi(next().c_str()), 1, 4);
    else if (args[i] == "--span")
      o.span = std::clamp(static_cast<float>(std::atof(next().c_str())), 40.0f, 400.0f);
    else
      o.out = args[i];
  }
  if (o.out.empty() || o.types.empty()) {
    std::fprintf(stderr,
                 "usage: qtool generate-red OUT.json --difficulty D [--seed N] [--cols C] [--rows R] [--holes P] "
                 "[--tries T] [--types LETTERS]\n");
    return 2;
  }
  Random::seed(o.seed);
  const std::vector<TriangleSetup> full = latticeCells(o);
  std::vector<TriangleSetup> best;
  double bestGap = 1e30;
  int bestScore = -1;
  uint64_t bestEffort = 0;
  bool bestObvious = false;
  for (int attempt = 0; attempt < o.tries && bestGap > 0.02; ++attempt) {
    std::vector<TriangleSetup> cells;
    for (const TriangleSetup& t : full)
      if (Random::range(0, 100) >= o.holes) cells.push_back(t);
    if (cells.size() < 3) continue;
    for (TriangleSetup& t : cells)
      t.type = std::string(1, o.types[static_cast<size_t>(Random::range(0, static_cast<int>(o.types.size())))]);
    // One end, one start far from it (sometimes a second start).
    RedBoard plain = RedBoard::fromSetups(cells);
    const int end = Random::range(0, plain.size());
    const std::vector<int> d = distancesFrom(plain, end);
    std::vector<int> far;
    int maxD = 0;
    for (int t = 0; t < plain.size(); ++t) maxD = std::max(maxD, d[static_cast<size_t>(t)]);
    if (maxD < 2) continue;
    for (int t = 0; t < plain.size(); ++t)
      if (d[static_cast<size_t>(t)] >= std::max(2, maxD - 1)) far.push_back(t);
    cells[static_cast<size_t>(end)].type = "e";
    cells[static_cast<size_t>(far[static_cast<size_t>(Random::range(0, static_cast<int>(far.size())))])].type = "s";
    if (Random::range(0, 3) == 0) {
      const int second = Random::range(0, plain.size());
      if (second != end && d[static_cast<size_t>(second)] >= 2) cells[static_cast<size_t>(second)].type = "s";
    }
    // More gates, on the rim and away from the first: the player chooses.
    for (int extra = 1; extra < o.ends; ++extra) {
      std::vector<int> rim;
      for (int t = 0; t < plain.size(); ++t) {
        const auto f = plain.freeEdges(t);
        if ((f[0] || f[1] || f[2]) && d[static_cast<size_t>(t)] >= 3 && cells[static_cast<size_t>(t)].type != "s" &&
            cells[static_cast<size_t>(t)].type != "e")
          rim.push_back(t);
      }
      if (!rim.empty())
        cells[static_cast<size_t>(rim[static_cast<size_t>(Random::range(0, static_cast<int>(rim.size())))])].type = "e";
    }
    // Cells cut off from the end are dropped.
    std::vector<TriangleSetup> kept;
    for (size_t t = 0; t < cells.size(); ++t)
      if (d[t] >= 0) kept.push_back(cells[t]);
    const RedBoard board = RedBoard::fromSetups(kept);
    const RedSolveResult r = RedSolver::solve(board, 5'000'000);
    if (!r.solvable || !r.complete || r.minimumScore < o.minScore) continue;
    // The gate needs a free edge; and a board whose shortest walks all
    // arrive with 1 asks nothing of the numbers.
    int ends = 0;
    bool gated = true;
    for (int t = 0; t < board.size(); ++t)
      if (board.type(t) == RedTriangleType::End) {
        const auto free = board.freeEdges(t);
        gated = gated && (free[0] || free[1] || free[2]);
        ++ends;
      }
    if (!gated || ends != o.ends) continue;
    if (RedSolver::shortestRoutes(board).allWin()) continue;
    const bool obvious = obviousPathFails(board);
    const uint64_t effort = RedSolver::effort(board, r.minimumScore);
    const int difficulty = r.minimumScore + (obvious ? 2 : 0);
    // Efforts spread over orders of magnitude: compare them by ratio.
    const double gap = o.effort >= 0
                           ? std::abs(std::log((static_cast<double>(effort) + 1) / (static_cast<double>(o.effort) + 1)))
                           : std::abs(difficulty - o.difficulty);
    if (gap < bestGap) {
      bestGap = gap;
      best = kept;
      bestScore = r.minimumScore;
      bestObvious = obvious;
      bestEffort = effort;
    }
  }
  if (best.empty()) {
    std::fprintf(stderr, "no solvable candidate in %d tries\n", o.tries);
    return 1;
  }
  // Centre what is left of the lattice in the design square; every vertex
  // moves by the same rounded amount, so shared vertices stay equal.
  float lo = 1e9f, hi = -1e9f, top = 1e9f, bottom = -1e9f;
  for (const TriangleSetup& t : best)
    for (const float x : {t.p1x, t.p2x, t.p3x}) lo = std::min(lo, x), hi = std::max(hi, x);
  for (const TriangleSetup& t : best)
    for (const float y : {t.p1y, t.p2y, t.p3y}) top = std::min(top, y), bottom = std::max(bottom, y);
  const float dx = std::round(200 - (lo + hi) / 2), dy = std::round(185 - (top + bottom) / 2);
  for (size_t i = 0; i < best.size(); ++i) {
    TriangleSetup& t = best[i];
    t.id = static_cast<int>(i);
    t.p1x += dx, t.p2x += dx, t.p3x += dx;
    t.p1y += dy, t.p2y += dy, t.p3y += dy;
  }
  std::ofstream f(o.out);
  f << triangleSetupContainerToJson({best});
  const double share = RedSolver::randomPerfectShare(RedBoard::fromSetups(best), bestScore, 10000, 27);
  std::printf("%s: %zu triangles, ideal score %d, effort %llu, obvious path %s, %.1f %% of random walks perfect it\n",
              o.out.c_str(), best.size(), bestScore, static_cast<unsigned long long>(bestEffort),
              bestObvious ? "fails" : "works", 100.0 * share);
  return f ? 0 : 1;
}

const bool registered = tool::registerCommand(
    "generate-red", "write a candidate red board of a target difficulty (lattice with holes, typed cells)", &run,
    "OUT.json --difficulty D [--seed N] [--cols C] [--rows R] [--holes P] [--tries T] [--types LETTERS] [--effort E] "
    "[--min-score S] [--span DESIGN-UNITS] [--ends N]");

}  // namespace
}  // namespace qt
