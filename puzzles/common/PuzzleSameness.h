#pragma once
// Whether two levels are the same puzzle under another drawing: mirrored,
// turned, moved, scaled or with their pieces numbered differently. Each kind
// is reduced to a labelled graph of what its rules see (red: the triangles and
// who neighbours whom; green: the trees with their kami and the cells of
// their circles; black: the moons, the lines the geometry allows and which
// of them cross), and two levels are the same when their graphs are
// isomorphic. Used by the content checks to refuse a level shipped twice.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qt {

class RedBoard;
class BlackBoard;
struct GreenTreeState;

struct PuzzleGraph {
  std::vector<std::string> labels;                      // per node
  std::vector<std::vector<std::pair<int, int>>> edges;  // per node: (neighbour, label of this end)

  int add(const std::string& label);
  // An edge between a and b; each end carries its own label, so a direction
  // (a line from one moon to another) is an edge with two different ends.
  void link(int a, int b, int labelAtA = 0, int labelAtB = 0);
  int size() const { return static_cast<int>(labels.size()); }
};

// True when a node-for-node mapping carries every label and every edge (with
// its end labels) of one graph onto the other. Refines colours, then tries
// the candidates of the first ambiguous class one by one. A search past
// `budget` steps stops and answers false, with `*undecided` set when given.
bool samePuzzleGraph(const PuzzleGraph& a, const PuzzleGraph& b, uint64_t budget = 200000, bool* undecided = nullptr);

// A value equal for isomorphic graphs (colour refinement's final histogram):
// graphs with different values are never the same puzzle.
std::string puzzleGraphInvariant(const PuzzleGraph& g);

PuzzleGraph redPuzzleGraph(const RedBoard& board);
// `trees` as the board holds them; cells as a dragged space sees them.
PuzzleGraph greenPuzzleGraph(const std::vector<GreenTreeState>& trees);
PuzzleGraph blackPuzzleGraph(const BlackBoard& board);

}  // namespace qt
