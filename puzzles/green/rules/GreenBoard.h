#pragma once
// The play state of one green board and every rule of the puzzle: which trees
// cover a dragged space, whether a space may be placed, where it settles, how
// the covering trees send their kami, and when the board is won. Plain data;
// the face, the solver and the tests all ask this one place.
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "puzzles/green/rules/GreenLevel.h"
#include "puzzles/rules/PuzzleMove.h"

namespace qt {

struct GreenTreeState {
  Vector2 position;      // face units (fitted), the tree's centre at depth 0
  float radius = 0;      // circle of influence, face units
  int kami = 0;          // kami still on the tree
  bool retired = false;  // emptied and taken out of play by a victory check
};

struct GreenSpaceState {
  Vector2 position;             // where it settled
  std::vector<int> closeTrees;  // covering kami-holding trees at placement, in tree order
  int kami = 0;                 // kami it received
};

// What one release did.
struct GreenDropReport {
  bool accepted = false;
  Vector2 position;             // where the space settles (accepted only)
  std::vector<int> closeTrees;  // the close list the release was judged on
  std::vector<int> sends;       // one entry per kami sent, the sending tree, in flight order
  std::vector<int> retired;     // trees retired by the victory check after the distribution
  bool victory = false;
};

class GreenBoard {
 public:
  // A space is dragged just in front of the face; trees stand on it. The
  // cover test measures in three dimensions, so a space covers slightly less
  // than the flat circle.
  static constexpr float SPACE_DEPTH = -0.06f;
  static constexpr int SPACE_CAPACITY = 4;  // landing spots on a space
  static constexpr int MAX_TREES = GreenLevel::MAX_TREES;

  GreenBoard() = default;
  explicit GreenBoard(std::vector<GreenTreeState> trees);
  // Trees at their authored positions and radii (no fitting), for tools and tests.
  static GreenBoard fromLevel(const GreenLevel& level);

  const std::vector<GreenTreeState>& trees() const { return trees_; }
  const std::vector<GreenSpaceState>& spaces() const { return spaces_; }
  int treeCount() const { return static_cast<int>(trees_.size()); }
  int currentPuzzleScore() const { return static_cast<int>(spaces_.size()); }
  bool finished() const { return finished_; }

  // The dragged space at `spacePosition` (depth included) lies strictly inside the tree's circle.
  static bool TreeIsCloseToBudan(const Vector3& spacePosition, const GreenTreeState& tree);
  // The flat radius within which a space at SPACE_DEPTH is covered; 0 when the
  // circle is too small to cover anything.
  static float coverRadius(float radius);

  // The trees covering a space dragged at `point` that still hold kami, in tree order.
  std::vector<int> closeTrees(const Vector2& point) const;
  // Every tree whose flat circle holds `point`, kami or not (the overlap display's range test).
  std::vector<int> treesInRange(const Vector2& point) const;
  // At least two trees, and not the very list of a placed space.
  bool CheckBudanAreaFree(const std::vector<int>& closeTreeList) const;
  // The mean of the points where each circle of the list crosses the line to
  // its neighbour's centre (a closed ring over the list): for two trees the
  // middle of their lens on the line of centres.
  Vector2 GetBudanPosition(const std::vector<int>& closeTreeList) const;

  // A release with this close list: refused, or placed with its kami sent and
  // the victory check run. It ends a drag under way.
  GreenDropReport dropSpace(const std::vector<int>& closeTreeList);
  // A release of a space dragged at `point`.
  GreenDropReport releaseAt(const Vector2& point) { return dropSpace(closeTrees(point)); }
  // The move as data: a release judged on its trees. Refused unless they are
  // kami-holding trees of this board in tree order, as a real release finds them.
  GreenDropReport apply(const DropMove& move);

  // ---- the drag: one place knows that a space is being dragged
  // Refused on a finished board and while a drag is under way.
  bool dragStart();
  bool isDragging() const { return dragging_; }
  // The drag ends without a release (the space could not be shown).
  void dragCancel() { dragging_ = false; }

  // True when no tree holds kami; retires every empty tree on the way.
  // Answers the trees it retired now in `retiredNow` when given.
  bool CheckPuzzleVictory(std::vector<int>* retiredNow = nullptr);

  // The kami a space with this close list receives, as sending trees in
  // order, applied to `kami` (counts per tree) and starting from `onSpace`.
  static std::vector<int> distribute(const std::vector<int>& closeTreeList, std::vector<int>& kami, int onSpace = 0);

  // No tree that holds kami can ever be emptied: it overlaps no other
  // kami-holding tree (a quick necessary check, not a solver).
  std::vector<int> unwinnableTrees() const;

 private:
  std::vector<GreenTreeState> trees_;
  std::vector<GreenSpaceState> spaces_;
  bool finished_ = false;
  bool dragging_ = false;
};

}  // namespace qt
