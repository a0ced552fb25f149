#pragma once
// A second, separately written model of the green puzzle's rules, used only to
// judge the game's own rules and solver. It works in whatever units the level
// is given in; fitting to the screen is one uniform scale and shift, so only
// the dragged space's depth (fixed in face units) changes with the fit.
//
// Choices made where the rules leave room:
// - A tree covers a dragged space when the space is strictly closer to the
//   tree's centre than its radius, measured in three dimensions with the space
//   `depth` in front of the tree; a space on the rim is outside.
// - Only trees that still hold kami take part in a drop: the close set is the
//   covering trees minus the empty ones.
// - A drop is refused when fewer than two trees are in its close set, or when
//   its close set equals the close set recorded by an earlier space (as a set;
//   both are listed in tree order).
// - The spots a player can reach are the cells of the circle arrangement that
//   have an area. A set of trees reachable only on a rim or at a single touching
//   point is not a move: no finger lands there.
// - Solved means every tree is empty; perfected means solved with at most the
//   ideal number of spaces (a tie perfects).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oracle_green {

using TreeSet = std::uint32_t;  // bit i: tree i

struct Tree {
  double x = 0;
  double y = 0;
  double r = 0;
  int kami = 0;
};

struct Level {
  std::vector<Tree> trees;
  int ideal = 0;
  double depth = 0.06;  // of a dragged space, in the level's units
  double widthFactor = 1;
};

// The level as the face lays it out on a face `boxWidth` wide (16 high): the
// circles' bounding box centred on the face centre and scaled to fill
// ((boxWidth - 0.5) x widthFactor) x 11 in the tighter direction, radii
// scaled alike; depth stays 0.06 face units. With fewer than two trees the
// positions stay and the radii become 0.
Level fitToFace(const Level& level, double boxWidth);

// One recorded cell of a stored solution: a point to release at and the trees
// the author expected to cover it.
struct SolutionStep {
  double x = 0;
  double y = 0;
  TreeSet trees = 0;
};

struct Solution {
  int score = 0;
  std::vector<SolutionStep> steps;
};

enum class Verdict { Placed, TooFewTrees, SameTreesAsBefore, AlreadySolved };

struct State {
  std::vector<int> kami;        // per tree
  std::vector<TreeSet> spaces;  // close set of every placed space, in order
  std::vector<int> spaceKami;   // kami each space received
  int score() const { return static_cast<int>(spaces.size()); }
};

State start(const Level& level);

// Trees whose open disc holds the point, empty or not.
TreeSet coveredAt(const Level& level, double x, double y);
// Covering trees that still hold kami.
TreeSet closeAt(const Level& level, const State& s, double x, double y);

Verdict judge(const State& s, TreeSet close);
// Plays a release with the given close set. A refused release changes nothing.
Verdict drop(State& s, TreeSet close);

// Where a placed space settles: the mean, over the close list taken as a ring
// (each tree with the next, the last with the first), of the two points where
// the pair's circles cross their line of centres inside each other. A pair on
// one centre has no such line; its centre stands for both points.
std::pair<double, double> settlePoint(const Level& level, TreeSet close);

bool solved(const State& s);
bool perfected(const State& s, int ideal);

// Every tree set covering some area of the board (the empty set left out).
std::vector<TreeSet> reachableCells(const Level& level);
// A point strictly inside the area covered by exactly `cell`, if one was found.
std::optional<std::pair<double, double>> pointInCell(const Level& level, TreeSet cell);

// The point of a cell farthest from every rim on a fine grid, and that
// distance; for a finger, which cannot hit a thin sliver.
std::optional<std::pair<double, double>> deepPointInCell(const Level& level, TreeSet cell, double* clearance = nullptr);

// Fewest spaces that empty every tree, or nullopt when no sequence of drops
// does. Exhaustive; meant for small levels.
struct SolveResult {
  std::optional<int> minimum;
  std::vector<TreeSet> moves;  // one best sequence of close sets
};
SolveResult solve(const Level& level, int depthLimit = 12);

// Level and solution files, as shipped. Throws std::runtime_error on bad input.
Level readLevel(const std::string& path);
Solution readSolution(const std::string& path);

int popcount(TreeSet s);

}  // namespace oracle_green
