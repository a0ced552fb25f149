/*
 * Searches a board's triangles for paths from a start to an end that arrive with 1, and measures
 * how hard such paths are to find. Breadth-first passes backwards from the ends give solve its
 * lower bounds; its depth-first search then extends one path at a time and cuts what cannot beat
 * the best so far. effort and randomPerfectShare need a best score from the caller, such as the
 * one solve returns, while shortestRoutes needs only the board. The depth-first walks mark a
 * triangle as used before going deeper and clear it on the way back.
 */
#include "puzzles/red/rules/RedSolver.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <map>
#include <random>

namespace qt {

namespace {

// The relaxed-distance table: one row of 2R + 1 numbers per triangle.
struct Window {
  int R = 0;
  int width() const { return 2 * R + 1; }
  // Numbers are shifted by R so that -R lands in column 0. With R = 3 a row has 7 columns and
  // slot(2, -1) is 2 * 7 + 2 = 16. relaxedDistances reverses this with a division and a remainder,
  // so the two have to change together.
  size_t slot(int t, int n) const {
    return static_cast<size_t>(t) * static_cast<size_t>(width()) + static_cast<size_t>(n + R);
  }
  bool inRange(int n) const { return n >= -R && n <= R; }
};

// Moves from every triangle to the nearest end triangle, whatever the number.
std::vector<int> endDistances(const RedBoard& board) {
  // -1 means not visited during the pass and no end within reach afterwards. All ends enter the
  // queue at 0, so the first visit to a triangle comes from its nearest end.
  std::vector<int> d(static_cast<size_t>(board.size()), -1);
  std::deque<int> q;
  for (int t = 0; t < board.size(); ++t)
    if (board.type(t) == RedTriangleType::End) {
      d[static_cast<size_t>(t)] = 0;
      q.push_back(t);
    }
  while (!q.empty()) {
    const int t = q.front();
    q.pop_front();
    for (int u : board.neighbours(t))
      if (d[static_cast<size_t>(u)] < 0) {
        d[static_cast<size_t>(u)] = d[static_cast<size_t>(t)] + 1;
        q.push_back(u);
      }
  }
  return d;
}

struct BlindSearch {
  const RedBoard& board;
  const std::vector<int>& cellDist;
  const size_t longest;  // path triangles
  const uint64_t limit;
  std::vector<char> used;
  uint64_t count = 0;

  void walk(int t, size_t length) {
    for (int u : board.neighbours(t)) {
      // Tested before each extension, so the count stops exactly at the limit and the whole
      // recursion unwinds.
      if (count >= limit) return;
      const int d = cellDist[static_cast<size_t>(u)];
      // The test for d < 0 has to come before the cast: -1 as size_t would wrap the sum and let
      // the triangle through. With longest = 5 and 3 triangles on the path, d = 1 still fits (3 +
      // 1 + 1), d = 2 does not.
      if (used[static_cast<size_t>(u)] || d < 0 || length + 1 + static_cast<size_t>(d) > longest) continue;
      ++count;
      used[static_cast<size_t>(u)] = 1;
      walk(u, length + 1);
      used[static_cast<size_t>(u)] = 0;
    }
  }
};

struct Search {
  const RedBoard& board;
  const Window window;
  const std::vector<int>& dist;  // empty: bound by cellDist alone
  std::vector<int> cellDist;     // moves to the nearest end triangle, any number
  uint64_t limit;
  RedSolveResult result;
  std::vector<int> path;
  std::vector<char> used;
  int best = std::numeric_limits<int>::max();
  bool aborted = false;

  // A lower bound on the moves still needed, or -1 when no goal can be reached. The table knows
  // the number; cellDist ignores it and is therefore weaker, but it never overestimates either.
  int bound(int t, int n) const {
    if (!dist.empty() && window.inRange(n)) return dist[window.slot(t, n)];
    return cellDist[static_cast<size_t>(t)];
  }

  void dfs(int t, int n) {
    if (aborted) return;
    const int k = static_cast<int>(path.size());
    // On entry t is already the last triangle of path and marked as used, and n is the number held
    // there. An end reached with another number does not stop the search: it passes the number on
    // and the path may continue through it.
    if (k >= 2 && board.type(t) == RedTriangleType::End && n == 1) {
      // Going on can only make the path longer.
      if (k - 2 < best) {
        best = k - 2;
        result.path = path;
      }
      return;
    }
    struct Move {
      int t, n, bound;
    };
    Move moves[16];
    int count = 0;
    std::vector<Move> more;
    for (int u : board.neighbours(t)) {
      if (used[static_cast<size_t>(u)]) continue;
      const int m = redApplyType(board.type(u), n);
      const int b = bound(u, m);
      ++result.nodes;
      // Entering u makes k + 1 triangles, at least b more follow, and start and end do not score:
      // k = 3 and b = 2 give at best 4. Ties are cut too, so the first path found with the best
      // score is the one kept.
      if (b < 0 || k + 1 + b - 2 >= best) {
        ++result.pruned;
        continue;
      }
      if (count < 16)
        moves[count++] = {u, m, b};
      else
        more.push_back({u, m, b});
    }
    if (result.nodes > limit) {
      aborted = true;
      return;
    }
    std::vector<Move> all(moves, moves + count);
    all.insert(all.end(), more.begin(), more.end());
    // Moves that look closest to a goal go first, because an early good path lets the bound cut
    // more. The stable sort keeps neighbour order among equals, so the same board gives the same
    // path.
    std::stable_sort(all.begin(), all.end(), [](const Move& a, const Move& b) { return a.bound < b.bound; });
    for (const Move& mv : all) {
      if (k + 1 + mv.bound - 2 >= best) continue;  // best may have improved
      used[static_cast<size_t>(mv.t)] = 1;
      path.push_back(mv.t);
      dfs(mv.t, mv.n);
      path.pop_back();
      used[static_cast<size_t>(mv.t)] = 0;
      // Leaves only after path and used are restored.
      if (aborted) return;
    }
  }
};

}  // namespace

int RedSolver::numberRange(const RedBoard& board) {
  // From 1, each triangle moves the number by at most one away from zero.
  const int range = board.size() + 1;
  // 0 tells callers that there is no table. 999 triangles give 1000 and still get one; 1000
  // triangles give 1001 and do not.
  return range <= MAX_NUMBER_RANGE ? range : 0;
}

std::vector<int> RedSolver::relaxedDistances(const RedBoard& board) {
  const Window window{numberRange(board)};
  if (window.R == 0) return {};
  const int R = window.R, W = window.width();
  const int n = board.size();
  std::vector<int> dist(static_cast<size_t>(n) * static_cast<size_t>(W), -1);
  std::deque<size_t> queue;
  for (int t = 0; t < n; ++t)
    if (board.type(t) == RedTriangleType::End) {
      // Each goal state is an end triangle holding 1; the pass spreads backwards from there over
      // pairs of triangle and number.
      dist[window.slot(t, 1)] = 0;
      queue.push_back(window.slot(t, 1));
    }
  // Backwards: which (u, m) move into (t, w) by entering t?
  while (!queue.empty()) {
    const size_t s = queue.front();
    queue.pop_front();
    const int t = static_cast<int>(s / static_cast<size_t>(W)), w = static_cast<int>(s % static_cast<size_t>(W)) - R;
    const int d = dist[s];
    // The numbers that become w on entering t: to hold 1 on a plus one must come with 0, on a swap
    // with -1.
    std::vector<int> from;
    switch (board.type(t)) {
      case RedTriangleType::Plus:
        from = {w - 1};
        break;
      case RedTriangleType::Minus:
        from = {w + 1};
        break;
      case RedTriangleType::Swap:
        from = {-w};
        break;
      case RedTriangleType::End:
        from = {w};
        break;
      case RedTriangleType::Zero:
      case RedTriangleType::Start:
        // These types give one fixed result, so the number passed here is arbitrary. If w is that
        // result, every incoming number leads to it; otherwise none does and the list stays empty.
        if (w == redApplyType(board.type(t), 0))
          for (int m = -R; m <= R; ++m) from.push_back(m);
        break;
    }
    for (int u : board.neighbours(t))
      for (int m : from) {
        // A number outside the window would index into a neighbouring row: with R = 7, slot(2, 8)
        // equals slot(3, -7).
        if (!window.inRange(m)) continue;
        const size_t p = window.slot(u, m);
        if (dist[p] >= 0) continue;
        dist[p] = d + 1;
        queue.push_back(p);
      }
  }
  return dist;
}

RedSolveResult RedSolver::solve(const RedBoard& board, uint64_t nodeLimit) {
  const std::vector<int> dist = relaxedDistances(board);
  // The values follow the field order of Search. R is 0 when there is no table. cellDist and used
  // are filled next, before the first call to bound or dfs.
  Search s{board, Window{dist.empty() ? 0 : numberRange(board)}, dist, {}, nodeLimit, {}, {}, {}};
  s.cellDist = endDistances(board);
  s.used.assign(static_cast<size_t>(board.size()), 0);
  std::vector<int> starts;
  for (int t = 0; t < board.size(); ++t)
    if (board.type(t) == RedTriangleType::Start && s.bound(t, 1) >= 0) starts.push_back(t);
  std::stable_sort(starts.begin(), starts.end(), [&](int a, int b) { return s.bound(a, 1) < s.bound(b, 1); });
  for (int t : starts) {
    // The same estimate as in dfs for a path of one triangle: a start 4 moves from a goal scores
    // at least 3.
    if (1 + s.bound(t, 1) - 2 >= s.best) continue;
    s.used[static_cast<size_t>(t)] = 1;
    s.path = {t};
    s.dfs(t, 1);
    s.used[static_cast<size_t>(t)] = 0;
    if (s.aborted) break;
  }
  s.result.complete = !s.aborted;
  // After an abort a path may still be present: it is then the best found so far, not a proven
  // one. No path and an incomplete search leave the question open.
  s.result.solvable = !s.result.path.empty();
  s.result.minimumScore = s.result.solvable ? s.best : -1;
  return s.result;
}

uint64_t RedSolver::effort(const RedBoard& board, int minimumScore, uint64_t limit) {
  if (minimumScore < 0) return 0;
  const std::vector<int> cellDist = endDistances(board);
  // The 2 adds the start and the end: a best score of 3 allows paths of 5 triangles. One counter
  // serves all starts, so the limit holds for their sum.
  BlindSearch s{board, cellDist, static_cast<size_t>(minimumScore) + 2, limit, {}};
  s.used.assign(static_cast<size_t>(board.size()), 0);
  for (int t = 0; t < board.size(); ++t) {
    if (board.type(t) != RedTriangleType::Start) continue;
    s.used[static_cast<size_t>(t)] = 1;
    s.walk(t, 1);
    s.used[static_cast<size_t>(t)] = 0;
  }
  return s.count;
}

RedShortestRoutes RedSolver::shortestRoutes(const RedBoard& board) {
  // Distances from the nearest start; a shortest route only ever steps one
  // further, so it never meets a second start or an early end on its way.
  const size_t n = static_cast<size_t>(board.size());
  std::vector<int> d(n, -1);
  std::deque<int> q;
  for (int t = 0; t < board.size(); ++t)
    if (board.type(t) == RedTriangleType::Start) {
      d[static_cast<size_t>(t)] = 0;
      q.push_back(t);
    }
  // Triangles leave the queue by rising distance. Taken in this order below, a triangle has
  // received all its routes before it passes them on.
  std::vector<int> order;
  while (!q.empty()) {
    const int t = q.front();
    q.pop_front();
    order.push_back(t);
    for (int u : board.neighbours(t))
      if (d[static_cast<size_t>(u)] < 0) {
        d[static_cast<size_t>(u)] = d[static_cast<size_t>(t)] + 1;
        q.push_back(u);
      }
  }
  RedShortestRoutes r;
  int nearest = -1;
  for (int t = 0; t < board.size(); ++t)
    if (board.type(t) == RedTriangleType::End && d[static_cast<size_t>(t)] > 0 &&
        (nearest < 0 || d[static_cast<size_t>(t)] < nearest))
      nearest = d[static_cast<size_t>(t)];
  if (nearest < 0) return r;
  r.triangles = nearest + 1;
  // Tests against the maximum less b, since a + b itself could wrap around.
  const auto add = [](uint64_t a, uint64_t b) {
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
  };
  // Routes into each triangle by the number they carry there.
  std::vector<std::map<int, uint64_t>> ways(n);
  for (int t : order) {
    const size_t ti = static_cast<size_t>(t);
    if (d[ti] == 0) ways[ti][redApplyType(RedTriangleType::Start, 1)] = 1;
    if (d[ti] >= nearest) continue;
    for (int u : board.neighbours(t)) {
      const size_t ui = static_cast<size_t>(u);
      if (d[ui] != d[ti] + 1) continue;
      for (const auto& [number, count] : ways[ti]) {
        // A number seen for the first time starts at 0, and routes that meet with equal numbers
        // merge: 3 routes carrying 2 and 1 carrying 5 enter a zero triangle as 4 routes carrying
        // 0.
        uint64_t& slot = ways[ui][redApplyType(board.type(u), number)];
        slot = add(slot, count);
      }
    }
  }
  for (int t = 0; t < board.size(); ++t) {
    const size_t ti = static_cast<size_t>(t);
    // Several ends may lie at the nearest distance; the routes into all of them are added up.
    if (board.type(t) != RedTriangleType::End || d[ti] != nearest) continue;
    for (const auto& [number, count] : ways[ti]) {
      r.routes = add(r.routes, count);
      if (number == 1) r.winning = add(r.winning, count);
    }
  }
  return r;
}

double RedSolver::randomPerfectShare(const RedBoard& board, int idealScore, int walks, uint64_t seed) {
  std::vector<int> starts;
  for (int t = 0; t < board.size(); ++t)
    if (board.type(t) == RedTriangleType::Start) starts.push_back(t);
  // Also keeps pick from taking a remainder by zero and the final division from having no walks.
  if (starts.empty() || walks <= 0) return 0.0;
  std::mt19937_64 rng(seed);
  // The standard fixes this engine's sequence but not the results of its distributions, so a plain
  // remainder keeps the walks repeatable across libraries.
  const auto pick = [&](size_t count) { return static_cast<size_t>(rng() % count); };
  std::vector<char> used(static_cast<size_t>(board.size()), 0);
  std::vector<int> path, free;
  int perfect = 0;
  for (int w = 0; w < walks; ++w) {
    std::fill(used.begin(), used.end(), 0);
    path = {starts[pick(starts.size())]};
    used[static_cast<size_t>(path.back())] = 1;
    while (board.type(path.back()) != RedTriangleType::End) {
      free.clear();
      for (int u : board.neighbours(path.back()))
        if (!used[static_cast<size_t>(u)]) free.push_back(u);
      if (free.empty()) break;
      path.push_back(free[pick(free.size())]);
      used[static_cast<size_t>(path.back())] = 1;
    }
    // A stuck walk cannot be perfect, yet it still counts in the divisor: 50 perfect walks out of
    // 200 give 0.25, however many got stuck.
    if (board.type(path.back()) != RedTriangleType::End) continue;
    const int score = static_cast<int>(path.size()) - 2;
    if (score <= idealScore && board.calculateTooriNumber(path) == 1) ++perfect;
  }
  return static_cast<double>(perfect) / walks;
}

}  // namespace qt
