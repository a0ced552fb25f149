/*
 * Finds the fewest spaces that empty every tree, replays a stored solution, and measures how often
 * random play does well. The search keeps its own small states, kami counts plus the close lists
 * already used, and writes a close list as a bit mask with one bit per tree. The cells are
 * computed once per call and shared by all states, while GreenBoard::distribute works out the new
 * kami counts. Replay and random play run on copies of a real board instead.
 */
#include "puzzles/green/rules/GreenSolver.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <cstring>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace qt {
namespace {

// Eight trees give 256 possible masks. Masks index the bitsets directly, so solve and
// randomPerfectShare turn larger boards away first.
constexpr int MASKS = 1 << GreenBoard::MAX_TREES;

// The used lists belong to the state: two boards with equal kami but different used lists allow
// different moves.
struct State {
  std::vector<int> kami;
  std::bitset<MASKS> used;  // close lists of the spaces placed so far
};

// One byte per tree holds its kami, then 32 bytes hold the used masks as bits. Mask 10, for
// example, sets bit 2 of byte 1 in that second part. Counts must stay below 256 to remain
// distinct; the level reader caps them at 99.
std::string keyOf(const State& s) {
  std::string key(s.kami.size() + MASKS / 8, '\0');
  for (size_t i = 0; i < s.kami.size(); ++i) key[i] = static_cast<char>(s.kami[i]);
  for (int m = 0; m < MASKS; ++m)
    if (s.used[static_cast<size_t>(m)])
      key[s.kami.size() + static_cast<size_t>(m / 8)] |= static_cast<char>(1 << (m % 8));
  return key;
}

uint32_t holdingMask(const State& s) {
  uint32_t m = 0;
  for (size_t i = 0; i < s.kami.size(); ++i)
    if (s.kami[i] > 0) m |= 1u << i;
  return m;
}

// Walks from the lowest bit up, so the list comes out in tree order like the board's own close
// lists: mask 5 becomes {0, 2}.
std::vector<int> listOf(uint32_t mask) {
  std::vector<int> list;
  for (int i = 0; i < 32; ++i)
    if (mask & (1u << i)) list.push_back(i);
  return list;
}

// `cell` points into the caller's cell vector, which must stay alive and unchanged while moves or
// nodes refer to it.
struct Move {
  uint32_t close;
  const GreenCell* cell;
};

// The distinct close lists a space can be placed with on this state, with a
// cell that gives each.
std::vector<Move> movesOf(const State& s, const std::vector<GreenCell>& cells) {
  std::vector<Move> moves;
  const uint32_t holding = holdingMask(s);
  std::bitset<MASKS> seen;
  for (const GreenCell& c : cells) {
    // Empty trees drop out of the list. A cell covered by trees 0, 1 and 2 (mask 7) gives mask 5
    // once tree 1 is empty. Different cells can therefore shrink to the same mask, and only the
    // first is kept.
    const uint32_t close = c.trees & holding;
    if (std::popcount(close) < 2 || s.used[close] || seen[close]) continue;
    seen[close] = true;
    moves.push_back({close, &c});
  }
  return moves;
}

State play(const State& s, uint32_t close) {
  State next = s;
  GreenBoard::distribute(listOf(close), next.kami);
  next.used[close] = true;
  return next;
}

bool won(const State& s) {
  for (int k : s.kami)
    if (k > 0) return false;
  return true;
}

// The parent is an index, not a pointer, because the node vector moves its contents as it grows.
// The start has parent -1; `close` and `cell` are the move that led here.
struct Node {
  State state;
  int parent;
  uint32_t close;
  const GreenCell* cell;
};

// The least number of further spaces that win from `s`, searched to `limit`; -1 above it.
int bestFrom(const State& s, const std::vector<GreenCell>& cells, int limit, uint64_t& nodes, uint64_t nodeLimit) {
  if (won(s)) return 0;
  std::vector<State> frontier{s};
  std::unordered_set<std::string> seen{keyOf(s)};
  for (int depth = 1; depth <= limit && !frontier.empty(); ++depth) {
    std::vector<State> next;
    for (const State& f : frontier) {
      // A spent budget also answers -1, so the caller cannot tell it from a board without a win
      // inside the limit.
      if (++nodes > nodeLimit) return -1;
      for (const Move& m : movesOf(f, cells)) {
        State n = play(f, m.close);
        // Shallower layers were finished without a win, so the first win found is also the
        // shortest.
        if (won(n)) return depth;
        if (seen.insert(keyOf(n)).second) next.push_back(std::move(n));
      }
    }
    frontier = std::move(next);
  }
  return -1;
}

}  // namespace

GreenSolveResult GreenSolver::solve(const GreenLevel& level, const GreenSolverOptions& options) {
  return solve(GreenBoard::fromLevel(level), options);
}

GreenSolveResult GreenSolver::solve(const GreenBoard& board, const GreenSolverOptions& options) {
  GreenSolveResult result;
  if (board.treeCount() > GreenBoard::MAX_TREES) {
    result.complete = false;
    return result;
  }
  const std::vector<GreenCell> cells = GreenArrangement::cells(board.trees());
  result.cellCount = static_cast<int>(cells.size());
  State start;
  for (const GreenTreeState& t : board.trees()) start.kami.push_back(std::max(0, t.kami));
  // Only a fresh board counts as having no kami. One emptied by spaces already placed goes on and
  // is solved with 0 further spaces.
  if (board.spaces().empty() && std::all_of(start.kami.begin(), start.kami.end(), [](int k) { return k == 0; })) {
    result.noKami = true;
    return result;
  }
  // Spaces already on the board block their close lists for the search too, so solving can start
  // in the middle of a play.
  for (const GreenSpaceState& sp : board.spaces()) {
    uint32_t m = 0;
    for (int i : sp.closeTrees) m |= 1u << i;
    if (m < MASKS) start.used[m] = true;
  }

  std::vector<Node> nodes{{start, -1, 0, nullptr}};
  std::unordered_set<std::string> seen{keyOf(start)};
  int goal = won(start) ? 0 : -1;
  size_t levelBegin = 0;
  int depth = 0;
  while (goal < 0 && levelBegin < nodes.size()) {
    // Fixed before the loop: nodes added from here on belong to the next layer, which keeps
    // `depth` equal to the number of spaces placed.
    const size_t levelEnd = nodes.size();
    ++depth;
    for (size_t i = levelBegin; i < levelEnd && goal < 0; ++i) {
      if (++result.nodes > options.nodeLimit) {
        result.complete = false;
        return result;
      }
      for (const Move& m : movesOf(nodes[i].state, cells)) {
        // The state is reached by index each time, since the push below can move the whole vector.
        State n = play(nodes[i].state, m.close);
        const bool win = won(n);
        if (!win && !seen.insert(keyOf(n)).second) continue;
        nodes.push_back({std::move(n), static_cast<int>(i), m.close, m.cell});
        if (win) {
          goal = static_cast<int>(nodes.size()) - 1;
          break;
        }
      }
    }
    levelBegin = levelEnd;
  }
  if (goal < 0) return result;  // every reachable board explored: no win

  result.solvable = true;
  result.minimumScore = depth;
  std::vector<GreenSolutionStep> reversed;
  // Follows the parents from the win to the start, which has no move of its own, so the steps
  // arrive last to first and are turned round below.
  for (int k = goal; nodes[static_cast<size_t>(k)].parent >= 0; k = nodes[static_cast<size_t>(k)].parent) {
    const Node& n = nodes[static_cast<size_t>(k)];
    reversed.push_back({n.cell->point, listOf(n.close)});
  }
  result.solution.score = static_cast<int>(reversed.size());
  result.solution.cells.assign(reversed.rbegin(), reversed.rend());

  // How forgiving the first space is: how many of them keep the minimum in reach.
  if (result.minimumScore > 0)
    for (const Move& m : movesOf(start, cells)) {
      uint64_t probe = 0;
      // With a minimum of 3, a first space counts when the rest can be won in 2. With a minimum of
      // 1 the limit is 0, so only a space that wins by itself counts. Each probe has its own node
      // budget.
      const int rest = bestFrom(play(start, m.close), cells, result.minimumScore - 1, probe, options.nodeLimit);
      if (rest >= 0 && rest <= result.minimumScore - 1) ++result.optimalFirstMoves;
    }
  return result;
}

// A step whose listed trees differ from the real close list stops the replay. `end` still receives
// the board as far as it got, and an empty solution answers false.
bool GreenSolver::replay(const GreenBoard& board, const GreenSolution& solution, GreenBoard* end) {
  GreenBoard b = board;
  bool ok = !solution.cells.empty();
  for (const GreenSolutionStep& step : solution.cells) {
    const std::vector<int> close = b.closeTrees(step.point);
    if (!step.trees.empty() && close != step.trees) {
      ok = false;
      break;
    }
    const GreenDropReport report = b.dropSpace(close);
    if (!report.accepted) {
      ok = false;
      break;
    }
  }
  ok = ok && b.finished();
  if (end) *end = b;
  return ok;
}

double GreenSolver::randomPerfectShare(const GreenBoard& board, int idealScore, int plays, uint64_t seed) {
  if (plays <= 0 || board.treeCount() > GreenBoard::MAX_TREES) return 0.0;
  const std::vector<GreenCell> cells = GreenArrangement::cells(board.trees());
  std::mt19937_64 rng(seed);
  int perfect = 0;
  std::vector<std::vector<int>> open;
  for (int p = 0; p < plays; ++p) {
    GreenBoard play = board;
    for (int step = 0; step < 256; ++step) {  // each close list takes one space, so far fewer
      open.clear();
      for (const GreenCell& cell : cells) {
        // Cells with the same close list are all added, so a list offered by three cells is three
        // times as likely to be drawn as one offered by a single cell.
        std::vector<int> close = play.closeTrees(cell.point);
        if (!close.empty() && play.CheckBudanAreaFree(close)) open.push_back(std::move(close));
      }
      if (open.empty()) break;
      // The standard fixes this generator's output for a seed, and the plain remainder keeps the
      // choice independent of the library, which a standard distribution would not.
      const GreenDropReport report = play.dropSpace(open[static_cast<size_t>(rng() % open.size())]);
      if (!report.accepted) break;
      if (report.victory) {
        // The score includes spaces already on the board passed in, so `idealScore` must be meant
        // for the whole play.
        if (play.currentPuzzleScore() <= idealScore) ++perfect;
        break;
      }
    }
  }
  return static_cast<double>(perfect) / plays;
}

}  // namespace qt
