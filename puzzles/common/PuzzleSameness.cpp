/*
 * Reduces red, green and black puzzles to labelled graphs and decides whether two such graphs are
 * isomorphic. samePuzzleGraph lays both graphs side by side, colours nodes by label and hands them
 * to a search that alternates refinement with trial pairings until a complete mapping can be
 * checked. puzzleGraphInvariant runs the same refinement on one graph to get a string that can be
 * compared without a search. Colours are ranks within one Union, so numbers from different Unions
 * must not be compared directly.
 */
#include "puzzles/common/PuzzleSameness.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "puzzles/black/rules/BlackBoard.h"
#include "puzzles/black/rules/BlackSolver.h"
#include "puzzles/green/rules/GreenArrangement.h"
#include "puzzles/green/rules/GreenBoard.h"
#include "puzzles/red/rules/RedBoard.h"

namespace qt {

int PuzzleGraph::add(const std::string& label) {
  labels.push_back(label);
  edges.emplace_back();
  return size() - 1;
}

// The edge is stored at both ends, so a node's own list shows its whole surroundings. Both nodes
// must have been added before.
void PuzzleGraph::link(int a, int b, int labelAtA, int labelAtB) {
  edges[static_cast<size_t>(a)].emplace_back(b, labelAtA);
  edges[static_cast<size_t>(b)].emplace_back(a, labelAtB);
}

namespace {

// Two graphs side by side; node i of b is node na + i.
struct Union {
  // Only references are held, so both graphs must outlive the Union.
  const PuzzleGraph& a;
  const PuzzleGraph& b;
  int na() const { return a.size(); }
  int size() const { return a.size() + b.size(); }
  const std::vector<std::pair<int, int>>& edgesOf(int v) const {
    return v < na() ? a.edges[static_cast<size_t>(v)] : b.edges[static_cast<size_t>(v - na())];
  }
  // Edge lists use their own graph's numbering. With 5 nodes in a, neighbour 2 of a b node has its
  // colour at index 7.
  int offset(int v) const { return v < na() ? 0 : na(); }
};

// Colour refinement to a stable partition: a node's next colour is its colour
// with the sorted colours of its neighbours (and the edges' end labels).
// Colours are numbered by their sorted signatures, so the numbering does not
// depend on node order.
std::vector<int> refine(const Union& u, std::vector<int> colour) {
  size_t classes = 0;
  for (;;) {
    std::map<std::vector<int>, int> names;
    std::vector<std::vector<int>> signature(static_cast<size_t>(u.size()));
    for (int v = 0; v < u.size(); ++v) {
      std::vector<std::pair<int, int>> around;
      for (const auto& [w, label] : u.edgesOf(v))
        around.emplace_back(label, colour[static_cast<size_t>(w) + static_cast<size_t>(u.offset(v))]);
      // Sorting makes the signature independent of the order in which edges were linked.
      std::sort(around.begin(), around.end());
      std::vector<int>& s = signature[static_cast<size_t>(v)];
      // The node's own colour leads its signature, so nodes of different colours can never fall
      // together again: a round only splits classes.
      s.push_back(colour[static_cast<size_t>(v)]);
      for (const auto& [label, c] : around) s.insert(s.end(), {label, c});
      names.emplace(s, 0);
    }
    int next = 0;
    for (auto& [s, name] : names) name = next++;
    for (int v = 0; v < u.size(); ++v) colour[static_cast<size_t>(v)] = names[signature[static_cast<size_t>(v)]];
    // Because classes only split, an unchanged count means an unchanged partition. The count
    // starts at 0, so a graph with nodes always gets at least a second round to confirm stability.
    if (names.size() == classes) return colour;
    classes = names.size();
  }
}

// An isomorphism keeps colours, so each class needs as many nodes from a as from b. A class with
// three of a and one of b ends at 2 and rules the colouring out.
bool balanced(const Union& u, const std::vector<int>& colour) {
  std::map<int, int> count;
  for (int v = 0; v < u.size(); ++v) count[colour[static_cast<size_t>(v)]] += v < u.na() ? 1 : -1;
  return std::all_of(count.begin(), count.end(), [](const auto& c) { return c.second == 0; });
}

// With every class a single pair, the colours are the mapping: check it.
bool isomorphism(const Union& u, const std::vector<int>& colour) {
  // Precondition: each class holds exactly one node of each graph, which search ensures by
  // balancing first and leaving no class above two.
  std::map<int, int> partner;
  for (int v = u.na(); v < u.size(); ++v) partner[colour[static_cast<size_t>(v)]] = v - u.na();
  std::vector<int> map(static_cast<size_t>(u.na()));
  for (int v = 0; v < u.na(); ++v) map[static_cast<size_t>(v)] = partner[colour[static_cast<size_t>(v)]];
  for (int v = 0; v < u.na(); ++v) {
    const int w = map[static_cast<size_t>(v)];
    if (u.a.labels[static_cast<size_t>(v)] != u.b.labels[static_cast<size_t>(w)]) return false;
    std::vector<std::pair<int, int>> mine, theirs = u.b.edges[static_cast<size_t>(w)];
    for (const auto& [x, label] : u.a.edges[static_cast<size_t>(v)])
      mine.emplace_back(map[static_cast<size_t>(x)], label);
    // Sorted lists ignore link order but still count repeated edges and compare the end labels.
    std::sort(mine.begin(), mine.end());
    std::sort(theirs.begin(), theirs.end());
    if (mine != theirs) return false;
  }
  return true;
}

// Steps are counted over the whole recursion, one per call, so the budget limits the total work
// and not the depth. Colours come by value, which keeps one trial's refinement out of the next.
bool search(const Union& u, std::vector<int> colour, uint64_t& steps, uint64_t budget, bool& stopped) {
  if (++steps > budget) {
    stopped = true;
    return false;
  }
  colour = refine(u, std::move(colour));
  if (!balanced(u, colour)) return false;
  std::map<int, std::vector<int>> members;
  for (int v = 0; v < u.size(); ++v) members[colour[static_cast<size_t>(v)]].push_back(v);
  const std::vector<int>* open = nullptr;
  // Balanced classes have even sizes, so more than 2 means at least two nodes from each graph. The
  // smallest such class gives the fewest branches.
  for (const auto& [c, nodes] : members)
    if (nodes.size() > 2 && (!open || nodes.size() < open->size())) open = &nodes;
  if (!open) return isomorphism(u, colour);
  // Pin the first node of a to each b node of its class in turn.
  const int fresh = static_cast<int>(members.size());
  // Members were collected in ascending node order and a's nodes come first, so the front of a
  // balanced class belongs to a.
  const int pinned = open->front();
  for (int w : *open) {
    if (w < u.na()) continue;
    std::vector<int> tried = colour;
    // Refined colours run from 0 to the class count minus one, so the count itself is a free
    // colour. It sets the pair apart, and the next refinement spreads that distinction to the
    // neighbours.
    tried[static_cast<size_t>(pinned)] = fresh;
    tried[static_cast<size_t>(w)] = fresh;
    if (search(u, std::move(tried), steps, budget, stopped)) return true;
    // Once the budget has run out, false is no longer a proof, so the remaining candidates are
    // left untried.
    if (stopped) return false;
  }
  // The pinned node must map to some b node of its class. When all of them fail, no mapping fits
  // this colouring, and pinning another node would not change that.
  return false;
}

// Names are shared by both graphs, so equal labels start with equal colours; a label found in only
// one graph makes the first balance check fail.
std::vector<int> labelColours(const Union& u) {
  std::map<std::string, int> names;
  for (const std::string& l : u.a.labels) names.emplace(l, 0);
  for (const std::string& l : u.b.labels) names.emplace(l, 0);
  int next = 0;
  for (auto& [l, name] : names) name = next++;
  std::vector<int> colour;
  for (const std::string& l : u.a.labels) colour.push_back(names[l]);
  for (const std::string& l : u.b.labels) colour.push_back(names[l]);
  return colour;
}

}  // namespace

bool samePuzzleGraph(const PuzzleGraph& a, const PuzzleGraph& b, uint64_t budget, bool* undecided) {
  if (undecided) *undecided = false;
  // Different sizes are a definite no, so undecided stays false.
  if (a.size() != b.size()) return false;
  const Union u{a, b};
  uint64_t steps = 0;
  bool stopped = false;
  const bool same = search(u, labelColours(u), steps, budget, stopped);
  if (undecided) *undecided = stopped;
  return same;
}

std::string puzzleGraphInvariant(const PuzzleGraph& g) {
  // Refined alongside an empty graph: the colours depend on g alone.
  const PuzzleGraph none;
  const Union u{g, none};
  std::vector<int> colour = refine(u, labelColours(u));
  std::map<std::string, int> labelCount;
  for (const std::string& l : g.labels) ++labelCount[l];
  // The stable partition's class sizes and, per class, its degree: equal for
  // isomorphic graphs, and cheap enough to sort many levels into buckets.
  std::map<int, std::pair<int, size_t>> classes;
  for (int v = 0; v < g.size(); ++v) {
    auto& c = classes[colour[static_cast<size_t>(v)]];
    ++c.first;
    // Overwriting is harmless: nodes of a stable class have equally long signatures and therefore
    // the same degree.
    c.second = g.edges[static_cast<size_t>(v)].size();
  }
  std::vector<std::pair<int, size_t>> shape;
  shape.reserve(classes.size());
  for (const auto& [c, s] : classes) shape.push_back(s);
  std::sort(shape.begin(), shape.end());
  // Two linked nodes labelled "cell" give "2|cellx2|2d1": two nodes, the label twice, one class of
  // two nodes with degree 1.
  std::string out = std::to_string(g.size());
  for (const auto& [l, n] : labelCount) out += "|" + l + "x" + std::to_string(n);
  for (const auto& [n, degree] : shape) out += "|" + std::to_string(n) + "d" + std::to_string(degree);
  return out;
}

// Triangles are added in board order, so node t is triangle t. A pair is linked from its lower
// index only, which keeps a mutual neighbourhood from becoming two edges.
PuzzleGraph redPuzzleGraph(const RedBoard& board) {
  PuzzleGraph g;
  for (int t = 0; t < board.size(); ++t) g.add(std::string("triangle ") + redTypeLetter(board.type(t)));
  for (int t = 0; t < board.size(); ++t)
    for (int n : board.neighbours(t))
      if (n > t) g.link(t, n);
  return g;
}

// Trees are added before cells, so tree i is node i and bit i of a cell's mask. The mask test
// stops at 32 bits, and a negative kami is labelled like 0.
PuzzleGraph greenPuzzleGraph(const std::vector<GreenTreeState>& trees) {
  PuzzleGraph g;
  for (const GreenTreeState& t : trees) g.add("tree " + std::to_string(std::max(0, t.kami)));
  for (const GreenCell& cell : GreenArrangement::cells(trees)) {
    const int c = g.add("cell");
    for (size_t i = 0; i < trees.size() && i < 32; ++i)
      if (cell.trees & (1u << i)) g.link(c, static_cast<int>(i));
  }
  return g;
}

// Moons go in first, so board indices serve as node numbers when dancers and lines are linked. The
// star scale enters in rounded hundredths: 1.25 becomes "r125".
PuzzleGraph blackPuzzleGraph(const BlackBoard& board) {
  PuzzleGraph g;
  const std::vector<BlackMoonState>& moons = board.moons();
  for (const BlackMoonState& m : moons)
    g.add(m.isOcean ? std::string("ocean")
                    : "moon " + std::to_string(m.dropCount) + " r" + std::to_string(std::lround(m.starScale * 100)));
  for (const BlackDancerState& d : board.dancers()) {
    const int n = g.add("dancer " + std::to_string(d.dropCount));
    // Labels 1 and 2 keep a dancer's start apart from its end; 3 and 4 do the same for lines
    // below.
    g.link(n, d.startMoon, 1, 1);
    g.link(n, d.endMoon, 2, 2);
  }
  const BlackMoveTable table(board);
  // A board the table cannot hold is described by its moons and dancers alone.
  if (!table.fits()) return g;
  const BlackMoveTable::LineSet none;
  std::vector<std::pair<int, int>> lines;
  std::vector<int> nodes;
  for (int from = 0; from < board.oceanIndex(); ++from)
    for (int to = 0; to <= board.oceanIndex(); ++to) {
      // Tested against an empty line set, so only lines that are possible on their own become
      // nodes.
      if (to == from || !table.geometryAllows(from, to, none)) continue;
      lines.emplace_back(from, to);
      nodes.push_back(g.add("line"));
      g.link(nodes.back(), from, 3, 3);
      g.link(nodes.back(), to, 4, 4);
    }
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t j = i + 1; j < lines.size(); ++j) {
      // With line j as the only one drawn, a refusal of line i means the two exclude each other.
      // Both ends get label 5, as the relation has no direction.
      BlackMoveTable::LineSet other;
      other.set(static_cast<size_t>(table.pair(lines[j].first, lines[j].second)));
      if (!table.geometryAllows(lines[i].first, lines[i].second, other)) g.link(nodes[i], nodes[j], 5, 5);
    }
  return g;
}

}  // namespace qt
