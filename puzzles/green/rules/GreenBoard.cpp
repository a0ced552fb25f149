/*
 * Decides which trees cover a space, whether it may be placed, how kami move onto it and when the
 * board is finished. A drop comes in through apply, which checks the tree list first, or directly
 * through dropSpace; trees and spaces change only when it is accepted. Lists of close trees hold
 * indices in ascending order, so two areas can be compared as plain vectors.
 */
#include "puzzles/green/rules/GreenBoard.h"

#include <cmath>

namespace qt {

GreenBoard::GreenBoard(std::vector<GreenTreeState> trees) : trees_(std::move(trees)) {}

GreenBoard GreenBoard::fromLevel(const GreenLevel& level) {
  std::vector<GreenTreeState> trees;
  for (const GreenLevelTree& t : level.trees) trees.push_back({t.treePosition, t.treeRadius, t.kamis, false});
  return GreenBoard(std::move(trees));
}

// The tree stands at depth 0, so a space in front of it is covered within less than the full
// radius; the rim itself does not count.
bool GreenBoard::TreeIsCloseToBudan(const Vector3& spacePosition, const GreenTreeState& tree) {
  const float dx = spacePosition.x - tree.position.x;
  const float dy = spacePosition.y - tree.position.y;
  const float dz = spacePosition.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz) < tree.radius;
}

// Turns the test with depth into a flat circle: a radius of 5 and a depth of 3, say, would leave
// 4. A radius no larger than the depth covers nothing and gives 0.
float GreenBoard::coverRadius(float radius) {
  const float r2 = radius * radius - SPACE_DEPTH * SPACE_DEPTH;
  return r2 > 0 ? std::sqrt(r2) : 0.0f;
}

std::vector<int> GreenBoard::closeTrees(const Vector2& point) const {
  std::vector<int> close;
  const Vector3 space(point.x, point.y, SPACE_DEPTH);
  for (int i = 0; i < treeCount(); ++i) {
    const GreenTreeState& t = trees_[static_cast<size_t>(i)];
    if (t.kami > 0 && TreeIsCloseToBudan(space, t)) close.push_back(i);
  }
  return close;
}

std::vector<int> GreenBoard::treesInRange(const Vector2& point) const {
  std::vector<int> inRange;
  for (int i = 0; i < treeCount(); ++i) {
    const GreenTreeState& t = trees_[static_cast<size_t>(i)];
    if (Vector2::distance(t.position, point) < t.radius) inRange.push_back(i);
  }
  return inRange;
}

bool GreenBoard::CheckBudanAreaFree(const std::vector<int>& closeTreeList) const {
  if (closeTreeList.size() < 2) return false;
  // Only the identical set counts as taken: a space on trees 0 and 1 does not block one on 0, 1
  // and 2.
  for (const GreenSpaceState& s : spaces_)
    if (s.closeTrees == closeTreeList) return false;
  return true;
}

// Averages the rim points that neighbours in the list turn towards each other, the last tree being
// paired with the first. Two trees are met twice, which leaves the mean alone: centres at x 0 and
// 6 with radii 5 and 3 give points 5 and 3, hence x 4.
Vector2 GreenBoard::GetBudanPosition(const std::vector<int>& closeTreeList) const {
  const size_t n = closeTreeList.size();
  if (n == 0) return Vector2::zero();
  Vector2 sum = Vector2::zero();
  int points = 0;
  for (size_t i = 0; i < n; ++i) {
    const GreenTreeState& a = trees_[static_cast<size_t>(closeTreeList[i])];
    const GreenTreeState& b = trees_[static_cast<size_t>(closeTreeList[(i + 1) % n])];
    const float d = Vector2::distance(a.position, b.position);
    if (d <= 0) {
      // Concentric trees have no line of centres; their common centre stands in.
      sum += a.position + b.position;
    } else {
      sum += a.position + (b.position - a.position) * (a.radius / d);
      sum += b.position + (a.position - b.position) * (b.radius / d);
    }
    points += 2;
  }
  return sum / static_cast<float>(points);
}

// Needs a non-empty list, since rounds of no trees would never end; dropSpace ensures it. With
// room for 4 and trees a and b holding 3 and 1, one round sends a and b, then a alone sends two
// more. If several trees still hold kami but no round fits, the space stays partly filled.
std::vector<int> GreenBoard::distribute(const std::vector<int>& closeTreeList, std::vector<int>& kami, int onSpace) {
  std::vector<int> sends;
  const int n = static_cast<int>(closeTreeList.size());
  const auto holds = [&](int tree) { return kami[static_cast<size_t>(tree)] > 0; };
  const auto send = [&](int tree) {
    kami[static_cast<size_t>(tree)] -= 1;
    sends.push_back(tree);
    ++onSpace;
  };
  // One from each, while a whole round still fits on the space.
  while (onSpace + n <= SPACE_CAPACITY) {
    bool all = true;
    for (int t : closeTreeList) all = all && holds(t);
    if (!all) break;
    for (int t : closeTreeList) send(t);
  }
  // The last tree that still holds kami fills the space.
  while (onSpace <= SPACE_CAPACITY - 1) {
    int donor = -1, donors = 0;
    for (int t : closeTreeList)
      if (holds(t)) {
        donor = t;
        ++donors;
      }
    if (donors != 1) break;
    send(donor);
  }
  return sends;
}

bool GreenBoard::dragStart() {
  if (finished_ || dragging_) return false;
  dragging_ = true;
  return true;
}

GreenDropReport GreenBoard::apply(const DropMove& move) {
  for (size_t i = 0; i < move.trees.size(); ++i) {
    const int t = move.trees[i];
    // Strictly ascending order also rules out duplicates, and the range test has to come before
    // the kami lookup.
    const bool ordered = i == 0 || move.trees[i - 1] < t;
    if (!ordered || t < 0 || t >= treeCount() || trees_[static_cast<size_t>(t)].kami <= 0) {
      GreenDropReport refused;
      refused.closeTrees = move.trees;
      return refused;
    }
  }
  return dropSpace(move.trees);
}

GreenDropReport GreenBoard::dropSpace(const std::vector<int>& closeTreeList) {
  // Cleared before the checks, so a refused drop ends the drag as well.
  dragging_ = false;
  GreenDropReport report;
  report.closeTrees = closeTreeList;
  if (finished_ || !CheckBudanAreaFree(closeTreeList)) return report;
  report.accepted = true;
  report.position = GetBudanPosition(closeTreeList);
  std::vector<int> kami;
  kami.reserve(trees_.size());
  for (const GreenTreeState& t : trees_) kami.push_back(t.kami);
  report.sends = distribute(closeTreeList, kami);
  // The counts must be written back before CheckPuzzleVictory, which reads them to retire trees
  // and finish the board.
  for (size_t i = 0; i < trees_.size(); ++i) trees_[i].kami = kami[i];
  spaces_.push_back({report.position, closeTreeList, static_cast<int>(report.sends.size())});
  report.victory = CheckPuzzleVictory(&report.retired);
  return report;
}

bool GreenBoard::CheckPuzzleVictory(std::vector<int>* retiredNow) {
  bool anyKami = false;
  for (int i = 0; i < treeCount(); ++i) {
    GreenTreeState& t = trees_[static_cast<size_t>(i)];
    if (t.kami > 0) {
      anyKami = true;
      continue;
    }
    // The flag lets an emptied tree be reported only once, by the drop that emptied it or the
    // first check that finds it empty.
    if (!t.retired) {
      t.retired = true;
      if (retiredNow) retiredNow->push_back(i);
    }
  }
  if (!anyKami) finished_ = true;
  return !anyKami;
}

// Finds trees with kami whose covered circle meets that of no other tree with kami. It looks at
// pairs and ignores areas already taken, so an empty result does not prove that the board can be
// won.
std::vector<int> GreenBoard::unwinnableTrees() const {
  std::vector<int> stuck;
  for (int i = 0; i < treeCount(); ++i) {
    const GreenTreeState& a = trees_[static_cast<size_t>(i)];
    if (a.kami <= 0) continue;
    const float ra = coverRadius(a.radius);
    bool partner = false;
    for (int j = 0; j < treeCount() && !partner; ++j) {
      const GreenTreeState& b = trees_[static_cast<size_t>(j)];
      if (j == i || b.kami <= 0) continue;
      const float rb = coverRadius(b.radius);
      partner = ra > 0 && rb > 0 && Vector2::distance(a.position, b.position) < ra + rb;
    }
    if (!partner) stuck.push_back(i);
  }
  return stuck;
}

}  // namespace qt
