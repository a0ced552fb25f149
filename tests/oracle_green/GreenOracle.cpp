/*
 * Models the green puzzle's rules on plain data: which trees cover a point, what a drop does to
 * the kami counts, and the fewest spaces that empty a level. A Level stays fixed during play,
 * while drop advances the State that start fills, asking judge first and changing nothing on a
 * refusal. Tree sets are bit masks whose bit i is index i in both Level::trees and State::kami.
 * The solver gets its candidate moves from reachableCells, which runs probe points through
 * coveredAt, and then tries sequences of drops under a growing budget.
 */
#include "GreenOracle.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>

namespace oracle_green {

int popcount(TreeSet s) { return std::popcount(s); }

State start(const Level& level) {
  State s;
  for (const Tree& t : level.trees) s.kami.push_back(t.kami);
  return s;
}

TreeSet coveredAt(const Level& level, double x, double y) {
  TreeSet set = 0;
  for (std::size_t i = 0; i < level.trees.size(); ++i) {
    const Tree& t = level.trees[i];
    // With depth 3 and radius 5, a point 4 away in the plane gives exactly 5 and is not covered,
    // because the comparison is strict.
    if (std::sqrt((x - t.x) * (x - t.x) + (y - t.y) * (y - t.y) + level.depth * level.depth) < t.r)
      set |= TreeSet{1} << i;
  }
  return set;
}

static TreeSet holding(const State& s) {
  TreeSet set = 0;
  for (std::size_t i = 0; i < s.kami.size(); ++i)
    if (s.kami[i] > 0) set |= TreeSet{1} << i;
  return set;
}

TreeSet closeAt(const Level& level, const State& s, double x, double y) { return coveredAt(level, x, y) & holding(s); }

std::pair<double, double> settlePoint(const Level& level, TreeSet close) {
  std::vector<const Tree*> ring;
  for (std::size_t i = 0; i < level.trees.size(); ++i)
    if (close >> i & 1) ring.push_back(&level.trees[i]);
  double sx = 0, sy = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const Tree& a = *ring[i];
    const Tree& b = *ring[(i + 1) % ring.size()];
    const double d = std::hypot(b.x - a.x, b.y - a.y);
    // Coincident centres would divide by zero below; adding the centre twice matches the two
    // points per pair that the final division counts.
    if (d == 0) {
      sx += 2 * a.x;
      sy += 2 * a.y;
      continue;
    }
    // Centres at 0 and 3 with radii of 2 give the points 2 and 1, so the pair averages 1.5. Two
    // trees form the same pair twice, which leaves the mean unchanged.
    sx += a.x + (b.x - a.x) * a.r / d + b.x + (a.x - b.x) * b.r / d;
    sy += a.y + (b.y - a.y) * a.r / d + b.y + (a.y - b.y) * b.r / d;
  }
  const double points = 2.0 * static_cast<double>(ring.size());
  return {sx / points, sy / points};
}

bool solved(const State& s) { return holding(s) == 0; }

bool perfected(const State& s, int ideal) { return solved(s) && s.score() <= ideal; }

// The solved check comes first because closeAt then yields an empty set, which would otherwise be
// reported as TooFewTrees.
Verdict judge(const State& s, TreeSet close) {
  if (solved(s)) return Verdict::AlreadySolved;  // no drag can start
  if (popcount(close) < 2) return Verdict::TooFewTrees;
  if (std::find(s.spaces.begin(), s.spaces.end(), close) != s.spaces.end()) return Verdict::SameTreesAsBefore;
  return Verdict::Placed;
}

// Two trees with 3 and 1 kami give one full round, leaving 2 and 0 with 2 on the space; the second
// loop then moves 2 more, making 4. Trees with 2, 2 and 1 stop at 3, since two donors remain and
// the second loop needs exactly one.
Verdict drop(State& s, TreeSet close) {
  Verdict v = judge(s, close);
  if (v != Verdict::Placed) return v;
  const int n = popcount(close);
  int onSpace = 0;
  auto donors = [&] {
    int count = 0;
    for (std::size_t i = 0; i < s.kami.size(); ++i)
      if ((close >> i & 1) && s.kami[i] > 0) ++count;
    return count;
  };
  // Every covering tree gives one while the space has room for a full round.
  while (onSpace + n <= 4 && donors() == n) {
    for (std::size_t i = 0; i < s.kami.size(); ++i)
      if (close >> i & 1) --s.kami[i];
    onSpace += n;
  }
  // A single tree left with kami fills the space up to four.
  while (onSpace <= 3 && donors() == 1) {
    for (std::size_t i = 0; i < s.kami.size(); ++i)
      if ((close >> i & 1) && s.kami[i] > 0) {
        --s.kami[i];
        break;
      }
    ++onSpace;
  }
  // The space is recorded even when it received nothing, as with five trees that all hold kami: it
  // still adds to score() and blocks the same close set later.
  s.spaces.push_back(close);
  s.spaceKami.push_back(onSpace);
  return v;
}

// Probe points: just off every crossing of two rims, in each of the four
// corners the rims make there, and just inside and outside every rim. Every
// cell with an area either has a crossing on its border or is bounded by whole
// rims that cross nothing, so these probes meet every cell.
static std::vector<std::pair<double, double>> probes(const Level& level) {
  std::vector<std::pair<double, double>> out;
  // The rims a dragged space sees: its depth shrinks every circle a little.
  std::vector<Tree> rims;
  for (Tree t : level.trees) {
    // A point at flat distance f is covered when f * f + depth * depth < r * r, so radius 5 at
    // depth 3 leaves a rim of 4. Trees no larger than the depth cover nothing and are left out.
    t.r = std::sqrt(std::max(0.0, t.r * t.r - level.depth * level.depth));
    if (t.r > 0) rims.push_back(t);
  }
  double scale = 1;
  for (const Tree& t : rims) scale = std::max({scale, std::abs(t.x), std::abs(t.y), t.r});
  const double eps = 1e-7 * scale;
  const std::size_t n = rims.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Tree& a = rims[i];
    out.emplace_back(a.x, a.y);
    for (double angle : {0.3, 2.1, 4.4}) {
      for (double dr : {-eps, eps}) {
        out.emplace_back(a.x + (a.r + dr) * std::cos(angle), a.y + (a.r + dr) * std::sin(angle));
      }
    }
    for (std::size_t j = i + 1; j < n; ++j) {
      const Tree& b = rims[j];
      const double dx = b.x - a.x, dy = b.y - a.y;
      const double d = std::hypot(dx, dy);
      if (d == 0 || d >= a.r + b.r || d <= std::abs(a.r - b.r)) continue;
      // e runs from a's centre along the line of centres to the chord through both crossings, and
      // h is half that chord: two radii of 5 at distance 6 give e = 3 and h = 4.
      const double e = (d * d + a.r * a.r - b.r * b.r) / (2 * d);
      const double h = std::sqrt(std::max(0.0, a.r * a.r - e * e));
      for (double side : {-1.0, 1.0}) {
        const double px = a.x + e * dx / d - side * h * dy / d;
        const double py = a.y + e * dy / d + side * h * dx / d;
        // Outward normals of both rims at the crossing.
        const double nax = (px - a.x) / a.r, nay = (py - a.y) / a.r;
        const double nbx = (px - b.x) / b.r, nby = (py - b.y) / b.r;
        const double det = nax * nby - nay * nbx;
        if (det == 0) continue;
        // The direction u solves na . u = sa and nb . u = sb, so +1 steps outside a rim and -1
        // inside it; the four sign pairs reach the four corners.
        for (double sa : {-1.0, 1.0}) {
          for (double sb : {-1.0, 1.0}) {
            // Direction with the chosen side of each rim.
            double ux = (sa * nby - sb * nay) / det;
            double uy = (sb * nax - sa * nbx) / det;
            const double len = std::hypot(ux, uy);
            out.emplace_back(px + eps * ux / len, py + eps * uy / len);
          }
        }
      }
    }
  }
  return out;
}

std::vector<TreeSet> reachableCells(const Level& level) {
  std::vector<TreeSet> cells;
  for (auto [x, y] : probes(level)) {
    TreeSet c = coveredAt(level, x, y);
    if (c != 0 && std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
  }
  std::sort(cells.begin(), cells.end());
  return cells;
}

std::optional<std::pair<double, double>> pointInCell(const Level& level, TreeSet cell) {
  for (auto p : probes(level))
    if (coveredAt(level, p.first, p.second) == cell) return p;
  return std::nullopt;
}

// Scans the trees' bounding box in 400 steps along its longer side. A cell that no grid point
// meets gives nullopt and a clearance of 0, even if it has an area.
std::optional<std::pair<double, double>> deepPointInCell(const Level& level, TreeSet cell, double* clearance) {
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (const Tree& t : level.trees) {
    minX = std::min(minX, t.x - t.r);
    maxX = std::max(maxX, t.x + t.r);
    minY = std::min(minY, t.y - t.r);
    maxY = std::max(maxY, t.y + t.r);
  }
  const double step = std::max(maxX - minX, maxY - minY) / 400;
  std::optional<std::pair<double, double>> best;
  double bestRoom = 0;
  for (double x = minX; x <= maxX; x += step)
    for (double y = minY; y <= maxY; y += step) {
      if (coveredAt(level, x, y) != cell) continue;
      double room = 1e9;
      for (const Tree& t : level.trees)
        room = std::min(
            room,
            std::fabs(std::sqrt((x - t.x) * (x - t.x) + (y - t.y) * (y - t.y) + level.depth * level.depth) - t.r));
      if (room > bestRoom) {
        bestRoom = room;
        best = std::make_pair(x, y);
      }
    }
  if (clearance) *clearance = bestRoom;
  return best;
}

namespace {

struct Search {
  std::vector<TreeSet> cells;
  std::unordered_map<std::string, int> failedWithin;  // state -> depth proven too small
  std::vector<TreeSet> path;

  // The spaces are sorted because judge only asks whether a set was used before, so their order
  // makes no difference to later moves. Each kami count becomes one char and must fit in a byte to
  // stay distinct.
  static std::string key(const State& s) {
    std::string k(s.kami.begin(), s.kami.end());
    std::vector<TreeSet> used = s.spaces;
    std::sort(used.begin(), used.end());
    for (TreeSet u : used) k.append(reinterpret_cast<const char*>(&u), sizeof u);
    return k;
  }

  bool run(const State& s, int budget) {
    if (solved(s)) return true;
    int left = 0;
    for (int k : s.kami) left += k;
    // With 9 kami left a budget of 2 fails, as 8 < 9. This also ends the recursion, since an
    // unsolved state at budget 0 has kami left.
    if (budget * 4 < left) return false;  // a space takes at most four
    const std::string k = key(s);
    auto it = failedWithin.find(k);
    // A failure with an equal or larger budget rules this one out too; a failure with a smaller
    // budget does not.
    if (it != failedWithin.end() && it->second >= budget) return false;
    TreeSet h = holding(s);
    std::vector<TreeSet> tried;
    for (TreeSet cell : cells) {
      TreeSet close = cell & h;
      // Five or more trees send nothing; such a space only costs.
      if (popcount(close) > 4) continue;
      // Different cells can shrink to one close set: once tree 2 is empty, cells 0b011 and 0b111
      // both give 0b011.
      if (std::find(tried.begin(), tried.end(), close) != tried.end()) continue;
      tried.push_back(close);
      State next = s;
      if (drop(next, close) != Verdict::Placed) continue;
      path.push_back(close);
      if (run(next, budget - 1)) return true;
      path.pop_back();
    }
    failedWithin[k] = std::max(budget, it == failedWithin.end() ? 0 : it->second);
    return false;
  }
};

}  // namespace

SolveResult solve(const Level& level, int depthLimit) {
  Search search;
  search.cells = reachableCells(level);
  State s = start(level);
  // Budgets rise by one, so the first success is the minimum. Reaching the end only proves that no
  // solution exists within depthLimit.
  for (int budget = 0; budget <= depthLimit; ++budget) {
    search.path.clear();
    if (search.run(s, budget)) return {budget, search.path};
  }
  return {};
}

Level fitToFace(const Level& level, double boxWidth) {
  Level out = level;
  out.depth = 0.06;
  double scale = 0;  // what the radii get when the fit leaves the level alone
  if (level.trees.size() >= 2) {
    double minX = 1e18, maxX = -1e18, minY = 1e18, maxY = -1e18;
    for (const Tree& t : level.trees) {
      minX = std::min(minX, t.x - t.r);
      maxX = std::max(maxX, t.x + t.r);
      minY = std::min(minY, t.y - t.r);
      maxY = std::max(maxY, t.y + t.r);
    }
    if (maxX != minX && maxY != minY) {
      const double ax = std::abs((boxWidth - 0.5) * level.widthFactor), ay = 16.0 - 5.0;
      const double w = maxX - minX, h = maxY - minY;
      // The direction that runs out of room first decides: for ax 9 and ay 11, a box 18 wide and
      // 11 high has 2 > 1 and gets 9 / 18 = 0.5.
      scale = (w / ax > h / ay) ? ax / w : ay / h;
      for (Tree& t : out.trees) {
        t.x = (t.x - (minX + maxX) / 2) * scale;
        t.y = (t.y - (minY + maxY) / 2) * scale;
      }
    }
  }
  // scale is still 0 when the bounding box has no width or no height, so the radii become 0 then
  // too.
  for (Tree& t : out.trees) t.r *= scale;
  return out;
}

static nlohmann::json readJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  return nlohmann::json::parse(in);
}

Level readLevel(const std::string& path) {
  nlohmann::json j = readJson(path);
  Level level;
  level.ideal = j.at("idealPuzzleScore").get<int>();
  level.widthFactor = j.value("widthFactor", 1.0);
  for (const auto& t : j.at("trees")) {
    Tree tree;
    tree.x = t.at("treePosition").at(0).get<double>();
    tree.y = t.at("treePosition").at(1).get<double>();
    tree.r = t.at("treeRadius").get<double>();
    tree.kami = t.at("kamis").get<int>();
    level.trees.push_back(tree);
  }
  return level;
}

Solution readSolution(const std::string& path) {
  nlohmann::json j = readJson(path);
  Solution sol;
  sol.score = j.at("score").get<int>();
  for (const auto& c : j.at("cells")) {
    SolutionStep step;
    step.x = c.at("point").at(0).get<double>();
    step.y = c.at("point").at(1).get<double>();
    // Tree numbers serve as shifts, so they must lie between 0 and 31.
    for (const auto& t : c.at("trees")) step.trees |= TreeSet{1} << t.get<int>();
    sol.steps.push_back(step);
  }
  return sol;
}

}  // namespace oracle_green
