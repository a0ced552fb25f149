/*
 * Finds the lowest score a board can be won with, counts its winning move sequences, checks levels
 * at a range of face widths, replays solutions and estimates how often random play is perfect. A
 * table built once from the starting board answers the geometric part of each move, and the state
 * of the current board supplies the rest. The searches try each listed move on a copy of the board
 * through tryLine, which has the last word. They recognise positions they have already explored by
 * a compact key. Both stop at a node limit and then report an incomplete result, which proves
 * nothing about the board.
 */
#include "puzzles/black/rules/BlackSolver.h"

#include <cstdio>
#include <random>
#include <unordered_map>
#include <unordered_set>

namespace qt {
namespace {

struct Move {
  int from;
  int to;
};

// Lines into the ocean first (they can win), then lines that cost nothing
// (from a moon something already flows into), then new start moons.
std::vector<Move> orderedMoves(const BlackBoard& board, const BlackMoveTable& table) {
  // The lines already drawn are the same for each pair tested below, so the set is built once per
  // board.
  const BlackMoveTable::LineSet lines = BlackMoveTable::lineSet(board);
  const std::vector<BlackMoonState>& moons = board.moons();
  const int ocean = board.oceanIndex();
  std::vector<Move> moves;
  std::vector<Move> free;
  std::vector<Move> costly;
  for (const BlackMoonState& from : moons) {
    if (from.isOcean || from.connectionOut) continue;
    for (const BlackMoonState& to : moons) {
      if (to.index == from.index || !table.allows(board, from.index, to.index, lines)) continue;
      if (to.index == ocean) {
        moves.push_back({from.index, to.index});
      } else if (from.connectionIn) {
        free.push_back({from.index, to.index});
      } else {
        costly.push_back({from.index, to.index});
      }
    }
  }
  // The order decides how soon a solution turns up and which of several equal ones is reported. It
  // does not change a completed search's minimum or its counts.
  moves.insert(moves.end(), free.begin(), free.end());
  moves.insert(moves.end(), costly.begin(), costly.end());
  return moves;
}

// Marks both ends of each dancer still alive, wherever its drops are now, since either moon's
// count can still change when the dancer moves. lowerBound must not draw conclusions from such
// counts.
std::vector<bool> liveDancerMoons(const BlackBoard& board) {
  std::vector<bool> live(board.moons().size(), false);
  for (const BlackDancerState& dancer : board.dancers()) {
    if (dancer.killed) continue;
    live[static_cast<size_t>(dancer.startMoon)] = true;
    live[static_cast<size_t>(dancer.endMoon)] = true;
  }
  return live;
}

// The final score is the number of moons that never receive a line. Besides
// the start moons so far, count the untouched moons that no line can ever
// reach any more: crossings only grow, and without a dancer a moon's drop
// count only falls when it sends its own line.
int lowerBound(const BlackBoard& board, const BlackMoveTable& table) {
  const std::vector<BlackMoonState>& moons = board.moons();
  const BlackMoveTable::LineSet lines = BlackMoveTable::lineSet(board);
  const std::vector<bool> dancing = liveDancerMoons(board);
  // The bound must not exceed the best score still reachable, or the search would discard the
  // minimum. Doubtful cases are therefore left out of the count.
  int bound = static_cast<int>(board.startMoons().size());
  for (const BlackMoonState& target : moons) {
    // A moon with a line in is not a start moon, and one that sent without receiving is already in
    // startMoons. A dancer's moon may still gain drops and become reachable, so it is skipped.
    if (target.isOcean || target.connectionIn || target.connectionOut || dancing[static_cast<size_t>(target.index)])
      continue;
    bool reachable = false;
    for (const BlackMoonState& source : moons) {
      if (source.isOcean || source.connectionOut || source.index == target.index) continue;
      // Drops flow to a moon holding at least as many. If the target holds 2 and the remaining
      // sources hold 3 and 5, none fits and the target adds 1 to the bound.
      const bool countFits = source.dropCount <= target.dropCount || dancing[static_cast<size_t>(source.index)];
      if (countFits && table.geometryAllows(source.index, target.index, lines)) {
        reachable = true;
        break;
      }
    }
    if (!reachable) ++bound;
  }
  return bound;
}

// Iterative deepening on the score: a bound fails only after every state
// within it has been tried, so the first bound that succeeds is the minimum.
class MinimumSearch {
 public:
  // The options are kept by reference and must outlive this object; solve uses it within a single
  // expression. The table is built from the starting board and serves the boards reached from it.
  MinimumSearch(const BlackBoard& board, const BlackSolverOptions& options) : table_(board), options_(options) {}

  BlackSolveResult run(const BlackBoard& board) {
    if (board.won()) {
      result_.solvable = true;
      result_.minimumScore = board.currentPuzzleScore();
      return result_;
    }
    // Without a table no move can be tested, so the answer is "unknown" rather than "unsolvable".
    if (!table_.fits()) {
      result_.complete = false;
      return result_;
    }
    const int moonCount = board.oceanIndex();
    // A score counts start moons, so the number of moons without the ocean is the highest bound
    // worth trying. If that one fails without an abort, no winning order exists.
    for (int bound = lowerBound(board, table_); bound <= moonCount; ++bound) {
      // A state that failed under a smaller bound may succeed under this one, so it must be open
      // to a new visit. The node count is kept, which makes the limit cover all bounds together.
      visited_.clear();
      if (visit(board, bound)) {
        result_.solvable = true;
        result_.minimumScore = bound;
        return result_;
      }
      if (aborted_) {
        result_.complete = false;
        return result_;
      }
    }
    return result_;
  }

 private:
  // Depth-first search for a win with at most bound start moons. It answers false both for a dead
  // end and for an abort, so callers have to look at aborted_ to tell them apart.
  bool visit(const BlackBoard& board, int bound) {
    if (aborted_) return false;
    if (lowerBound(board, table_) > bound) return false;
    // A repeated state has already been explored under this bound without a win, because a win
    // ends the whole search.
    if (!visited_.insert(BlackSolver::stateKey(board)).second) return false;
    // With a limit of 100 the 101st state aborts the search, and nodes then reads 101.
    if (++result_.nodes > options_.nodeLimit) {
      aborted_ = true;
      return false;
    }
    for (const Move& move : orderedMoves(board, table_)) {
      const bool addsStart = !board.moons()[static_cast<size_t>(move.from)].connectionIn;
      // Skips the move before paying for a board copy: with a bound of 2 and two start moons
      // already, one more would make 3.
      if (addsStart && static_cast<int>(board.startMoons().size()) + 1 > bound) continue;
      BlackBoard next = board;
      if (!next.tryLine(move.from, move.to).accepted) continue;
      path_.push_back({move.from, move.to});
      // Winning can itself turn further moons into start moons, so the score is compared after the
      // victory and not taken from the moves alone.
      const bool found = next.won() ? next.currentPuzzleScore() <= bound : visit(next, bound);
      if (found) {
        // Nothing is popped on the way out of a success, so path_ still holds the full sequence
        // and each caller stores the same steps again.
        result_.solution = path_;
        return true;
      }
      path_.pop_back();
      if (aborted_) return false;
    }
    return false;
  }

  BlackMoveTable table_;
  const BlackSolverOptions& options_;
  BlackSolveResult result_;
  std::unordered_set<std::string> visited_;
  std::vector<BlackSolutionStep> path_;
  bool aborted_ = false;
};

// Counts ordered sequences, so the same lines drawn in two orders count twice. If two orders reach
// one state that has 5 winning continuations, that state is explored once and contributes 10 in
// total.
class SequenceCount {
 public:
  SequenceCount(const BlackBoard& board, int idealScore, const BlackSolverOptions& options)
      : table_(board), idealScore_(idealScore), options_(options) {}

  BlackSolutionCount run(const BlackBoard& board) {
    BlackSolutionCount result;
    if (!table_.fits()) {
      result.complete = false;
      return result;
    }
    const Counts counts = visit(board);
    result.perfect = counts.perfect;
    result.all = counts.all;
    result.states = memo_.size();
    result.complete = !aborted_;
    return result;
  }

 private:
  struct Counts {
    uint64_t perfect = 0;
    uint64_t all = 0;
  };

  // The number of wins below a state depends on the state alone, which is what allows the stored
  // counts to be reused. A board that is already won allows no moves and yields zero.
  Counts visit(const BlackBoard& board) {
    if (aborted_) return {};
    const std::string key = BlackSolver::stateKey(board);
    if (const auto it = memo_.find(key); it != memo_.end()) return it->second;
    // memo_ holds finished states; those still open further up the recursion are not part of this
    // count.
    if (memo_.size() >= options_.nodeLimit) {
      aborted_ = true;
      return {};
    }
    Counts counts;
    for (const Move& move : orderedMoves(board, table_)) {
      BlackBoard next = board;
      const BlackLineReport report = next.tryLine(move.from, move.to);
      if (!report.accepted) continue;
      if (report.victory) {
        counts.all += 1;
        if (next.currentPuzzleScore() <= idealScore_) counts.perfect += 1;
      } else {
        const Counts below = visit(next);
        counts.all += below.all;
        counts.perfect += below.perfect;
      }
    }
    // Stored after the moves have been followed, so the counts are final unless the search
    // aborted. In that case they are partial, and run marks the result incomplete.
    memo_.emplace(key, counts);
    return counts;
  }

  BlackMoveTable table_;
  int idealScore_;
  const BlackSolverOptions& options_;
  std::unordered_map<std::string, Counts> memo_;
  bool aborted_ = false;
};

}  // namespace

// Precomputes which lines the moon layout permits and which pairs of lines cross. The moon count
// includes the ocean, so a level can have at most MAX_MOONS - 1 authored moons. A larger board
// leaves the tables empty, and fits() must be asked before they are used.
BlackMoveTable::BlackMoveTable(const BlackBoard& board) {
  const std::vector<BlackMoonState>& moons = board.moons();
  moonCount_ = static_cast<int>(moons.size());
  fits_ = moonCount_ <= MAX_MOONS;
  if (!fits_) return;
  const int ocean = board.oceanIndex();
  staticOk_.assign(MAX_MOONS * MAX_MOONS, false);
  crosses_.assign(MAX_MOONS * MAX_MOONS, LineSet());

  // Every line as tryLine would draw it and leave it permanent.
  std::vector<BlackLineState> drawn(MAX_MOONS * MAX_MOONS);
  for (int from = 0; from < ocean; ++from) {
    for (int to = 0; to < moonCount_; ++to) {
      if (to == from) continue;
      BlackLineState& line = drawn[static_cast<size_t>(pair(from, to))];
      // beginLine puts the start at the moon's centre; the rim point facing the target has to
      // replace it before the line is tested.
      line = board.beginLine(from);
      line.endStar = to;
      line.start = board.lineStartPoint(from, to);
      line.end = moons[static_cast<size_t>(to)].position;
      // These two conditions do not depend on the lines drawn: some release point must find the
      // target, and no third moon may be in the way.
      staticOk_[static_cast<size_t>(pair(from, to))] =
          board.releasePointFor(from, to).has_value() &&
          !BlackBoard::LinePassesOtherMoon(line.start, line.end, moons, from, ocean, to);
    }
  }
  for (int from = 0; from < ocean; ++from) {
    for (int to = 0; to < moonCount_; ++to) {
      if (to == from) continue;
      BlackLineState current = drawn[static_cast<size_t>(pair(from, to))];
      const Vector2 end = moons[static_cast<size_t>(to)].position;
      // Compares each possible line with each other one. With 9 moons including the ocean there
      // are 8 * 8 = 64 lines and 64 * 64 = 4096 tests, done once instead of at each search node.
      for (int otherFrom = 0; otherFrom < ocean; ++otherFrom) {
        for (int otherTo = 0; otherTo < moonCount_; ++otherTo) {
          if (otherTo == otherFrom) continue;
          BlackLineState permanent = drawn[static_cast<size_t>(pair(otherFrom, otherTo))];
          permanent.dropped = true;
          permanent.end = moons[static_cast<size_t>(otherTo)].position;
          if (BlackBoard::LineTouchesOtherLines(current.start, end, {permanent}, &current))
            crosses_[static_cast<size_t>(pair(from, to))].set(static_cast<size_t>(pair(otherFrom, otherTo)));
        }
      }
    }
  }
}

// One bit per drawn line: a line from moon 2 to moon 5 sets bit 2 * MAX_MOONS + 5. The numbering
// must stay the same as that of pair(), or the test against crosses_ would look at the wrong
// lines.
BlackMoveTable::LineSet BlackMoveTable::lineSet(const BlackBoard& board) {
  LineSet lines;
  for (const BlackLineState& line : board.lines())
    lines.set(static_cast<size_t>(line.startStar * MAX_MOONS + line.endStar));
  return lines;
}

// A single intersection of two sets replaces testing the new line against each drawn one. The
// table must fit the board.
bool BlackMoveTable::geometryAllows(int from, int to, const LineSet& lines) const {
  const size_t p = static_cast<size_t>(pair(from, to));
  return staticOk_[p] && (crosses_[p] & lines).none();
}

bool BlackMoveTable::allows(const BlackBoard& board, int from, int to, const LineSet& lines) const {
  const std::vector<BlackMoonState>& moons = board.moons();
  if (board.won() || from < 0 || from >= board.oceanIndex() || to < 0 || to >= moonCount_ || to == from) return false;
  const BlackMoonState& start = moons[static_cast<size_t>(from)];
  const BlackMoonState& target = moons[static_cast<size_t>(to)];
  // One test covers two rules: a moon that has sent its line can neither send again nor receive,
  // and for the ocean the same flag means that it is closed.
  if (start.connectionOut || target.connectionOut) return false;
  // Equal counts are enough: a moon with 3 drops may send to one with 3 but not to one with 2. The
  // ocean takes any number.
  if (!target.isOcean && target.dropCount < start.dropCount) return false;
  return geometryAllows(from, to, lines);
}

// The board may be in mid-play. Its lines stay and count towards the minimum, while the returned
// solution lists just the steps still to be drawn.
BlackSolveResult BlackSolver::solve(const BlackBoard& board, const BlackSolverOptions& options) {
  return MinimumSearch(board, options).run(board);
}

BlackSolveResult BlackSolver::solve(const BlackLevel& level, const BlackBoardSettings& settings,
                                    const BlackSolverOptions& options) {
  return solve(BlackBoard::fromLevel(level, settings), options);
}

std::vector<float> BlackSolver::faceWidths() {
  // The face width clamp, in half steps.
  std::vector<float> widths;
  // Steps of 0.5 are exact in float, so the loop reaches 12.0 itself and yields 13 widths.
  for (float w = 6.0f; w <= 12.0f; w += 0.5f) widths.push_back(w);
  return widths;
}

// The width changes the layout and with it the possible lines, so the minimum has to be proven
// anew for each width. The first problem ends the check; the node limit applies per width, while
// nodes adds them up.
BlackLevelCheck BlackSolver::checkLevel(const BlackLevel& level, const BlackSolverOptions& options) {
  BlackLevelCheck check;
  for (const float width : faceWidths()) {
    BlackBoardSettings settings;
    settings.boxWidth = width;
    const BlackSolveResult result = solve(level, settings, options);
    check.nodes += result.nodes;
    char where[48];
    std::snprintf(where, sizeof(where), "at face width %g: ", static_cast<double>(width));
    // Comes first because an aborted search says nothing reliable about solvability or the
    // minimum.
    if (!result.complete) {
      check.problem = std::string(where) + "the search gave up after " + std::to_string(result.nodes) + " states";
      return check;
    }
    if (!result.solvable) {
      check.problem = std::string(where) + "cannot be solved";
      return check;
    }
    // An ideal score is refused when it is too high as well as too low. An ideal of 3 with a
    // minimum of 2 gives "at face width 6: idealPuzzleScore 3, proven minimum 2".
    if (result.minimumScore != level.idealPuzzleScore) {
      check.problem = std::string(where) + "idealPuzzleScore " + std::to_string(level.idealPuzzleScore) +
                      ", proven minimum " + std::to_string(result.minimumScore);
      return check;
    }
  }
  check.ok = true;
  return check;
}

BlackSolutionCount BlackSolver::countSolutions(const BlackBoard& board, int idealScore,
                                               const BlackSolverOptions& options) {
  return SequenceCount(board, idealScore, options).run(board);
}

// True when each step is accepted and the last one wins, so an empty list answers false. The end
// board is written after all steps have been accepted and is left untouched on an early return.
bool BlackSolver::replay(const BlackBoard& board, const std::vector<BlackSolutionStep>& steps, BlackBoard* end) {
  BlackBoard current = board;
  bool won = false;
  for (const BlackSolutionStep& step : steps) {
    if (won) return false;  // steps after the victory
    const BlackLineReport report = current.tryLine(step.from, step.to);
    if (!report.accepted) return false;
    won = report.victory;
  }
  if (end != nullptr) *end = current;
  return won;
}

// The drawing order is left out: a moon cannot receive after it has sent, so the lines alone tell
// which moons are start moons. Positions are not included either, so keys are comparable just
// between boards of the same level and settings.
std::string BlackSolver::stateKey(const BlackBoard& board) {
  const std::vector<BlackMoonState>& moons = board.moons();
  std::vector<int> outgoing(moons.size(), -1);
  for (const BlackLineState& line : board.lines()) outgoing[static_cast<size_t>(line.startStar)] = line.endStar;
  std::string key;
  key.reserve(moons.size() * 3 + board.dancers().size() + 1);
  for (size_t i = 0; i < moons.size(); ++i) {
    // Three bytes per moon: the target plus one, with 0 for no line, then the low and high byte of
    // the drop count. A line to moon 4 with 300 drops gives 5, 44 and 1.
    key.push_back(static_cast<char>(outgoing[i] + 1));
    key.push_back(static_cast<char>(moons[i].dropCount & 0xff));
    key.push_back(static_cast<char>((moons[i].dropCount >> 8) & 0xff));
  }
  for (const BlackDancerState& dancer : board.dancers())
    key.push_back(static_cast<char>((dancer.atStartMoon ? 1 : 0) | (dancer.killed ? 2 : 0)));
  key.push_back(board.oceanIsOpen() ? 1 : 0);
  return key;
}

// Plays random accepted moves and answers the share of plays that win within the ideal score; 50
// such wins in 200 plays give 0.25. Plays that get stuck count as not perfect. The same seed
// repeats the same picks.
double BlackSolver::randomPerfectShare(const BlackBoard& board, int idealScore, int plays, uint64_t seed) {
  if (plays <= 0) return 0.0;
  const BlackMoveTable table(board);
  std::mt19937_64 rng(seed);
  int perfect = 0;
  std::vector<std::pair<int, int>> open;
  for (int p = 0; p < plays; ++p) {
    BlackBoard play = board;
    // Every line leaves a moon for good, so a play draws at most one per moon.
    for (int step = 0; step <= play.oceanIndex() && !play.won(); ++step) {
      open.clear();
      const BlackMoveTable::LineSet lines = BlackMoveTable::lineSet(play);
      for (int from = 0; from < play.oceanIndex(); ++from)
        for (int to = 0; to <= play.oceanIndex(); ++to)
          if (table.fits() ? table.allows(play, from, to, lines) : play.lineIsValid(from, to))
            open.emplace_back(from, to);
      // No line is left to draw and the board is not won, so this play ends as a loss.
      if (open.empty()) break;
      const auto [from, to] = open[static_cast<size_t>(rng() % open.size())];
      if (!play.tryLine(from, to).accepted) break;
    }
    if (play.won() && play.currentPuzzleScore() <= idealScore) ++perfect;
  }
  return static_cast<double>(perfect) / plays;
}

}  // namespace qt
