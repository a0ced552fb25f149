#pragma once
// The green puzzle face: trees with circles of influence and their kami. The
// player drags a white space from any tree and lets go where circles overlap.
// Every rule question goes to the GreenBoard; the face keeps the scene's
// trees, spaces and kami showing what the board decided.
#include <vector>

#include "platform/Json.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "puzzles/common/PuzzleFace.h"
#include "puzzles/green/PuzzleGreenEditor.h"
#include "puzzles/green/TreeOverlapUpdater.h"
#include "puzzles/green/rules/GreenBoard.h"

namespace qt {

class ParticleSystem;
class PuzzleGreenSpace;
class PuzzleGreenTree;
class PuzzleScoreManager;
class SceneObject;

class PuzzleGreenFace : public PuzzleFace {
 public:
  static constexpr float treeScaleFactor = 0.22f;
  static constexpr float WAIT_KILLICONS = 1.0f;
  static constexpr float WAIT_TRANSITTOSCORE = 2.5f;
  static constexpr float WAIT_KILLSCORE = 4.0f;
  // The solved board gathers in a ring above the card that follows it: from
  // just over the card's top line (the kana) to just under the top row of
  // arrows and labels. A space is drawn up to this far from its centre.
  static constexpr float RING_BAND_BOTTOM = 1.4f;
  static constexpr float RING_BAND_TOP = 7.2f;
  static constexpr float RING_SPACE_REACH = 0.9f;
  // Where item k of n stands in that ring on a face `boxWidth` wide.
  static Vector3 ringPosition(int k, int n, float boxWidth);

  std::vector<PuzzleGreenTree*> treeList;
  PuzzleGreenSpace* currentSpace = nullptr;
  PuzzleScoreManager* scoreManager = nullptr;
  std::vector<PuzzleGreenSpace*> spaceList;
  SceneObject* kamiHolder = nullptr;
  PuzzleGreenEditor* editor = nullptr;
  ParticleSystem* particleInwards = nullptr;
  TreeOverlapUpdater* treeOverlapUpdater = nullptr;

  void loadPuzzle() override;
  void puzzleVictory() override;
  void spaceDragStart();
  void spaceDragEnd(const std::vector<int>& closeTreeList);
  // The contract: the board knows the drag; a DropMove plays as its release.
  bool isDragging() const override { return board.isDragging(); }
  bool applyMove(const PuzzleMove& move) override;
  static std::vector<Color> GetColorPalette(int count);

  const GreenBoard& getBoard() const { return board; }
  // The score is the board's: the spaces dropped.
  int getCurrentPuzzleScore() const override { return board.currentPuzzleScore(); }
  // A point in the level's units, where the face shows it.
  Vector2 levelToFace(const Vector2& level) const { return level * fitScale_ + fitOffset_; }
  // The face's part of a --state snapshot.
  void writeState(Json& face) const override;

 protected:
  void onUpdate() override;
  void onDestroy() override;

 private:
  // The authored trees fitted onto this face: the board's starting trees.
  std::vector<GreenTreeState> fittedTrees();
  void createTrees();
  void dropSpace(const GreenDropReport& report);
  void getKamis(const GreenDropReport& report, PuzzleGreenSpace* space);
  std::vector<bool> treesHoldingKami() const;
  Routine TransitToScore(float waitTime);

  // The space being dragged, at the pointer; false without its template.
  bool createCurrentSpace();
  // What a release did, live or applied: the space stays or goes.
  void showRelease(const GreenDropReport& report);

  GreenBoard board;
  float fitScale_ = 1;
  Vector2 fitOffset_;
};

}  // namespace qt
