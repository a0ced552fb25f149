#pragma once
// The red puzzle face: a tiling of triangles over red lacquer. The player
// presses a start triangle and drags over neighbours; the number the path
// carries shows on every end triangle. Every rule question goes to the
// RedBoard; the face draws what the board says and plays the victory.
#include <memory>
#include <vector>

#include "platform/Json.h"
#include "platform/Math.h"
#include "puzzles/common/PuzzleFace.h"
#include "puzzles/red/PuzzleRedSettings.h"
#include "puzzles/red/RedTriangle.h"
#include "puzzles/red/rules/RedBoard.h"

namespace qt {

class PuzzleRedEditor;
class TriangleFolding;
class FoxWalking;
class SceneObject;

class PuzzleRedFace : public PuzzleFace {
 public:
  static constexpr float SPEED_VERTICAL_FADE = 3.0f;
  static constexpr float WAIT_KILLSCORE = 6.0f;
  // The board lies just in front of the face's lacquer.
  static constexpr float BOARD_Z = -0.02f;

  std::vector<std::unique_ptr<RedTriangle>> redTriangles;
  std::vector<TriangleLine> triangleLines;
  PuzzleRedEditor* editor = nullptr;
  std::vector<int> selectedTriangleLines;  // after a solution: every edge of a path triangle
  float verticalFadeLerp = 0;
  bool verticalFadeCompleted = false;
  TriangleFolding* triangleFolding = nullptr;
  FoxWalking* fox = nullptr;
  SceneObject* boardHolder = nullptr;  // scene object holding every triangle and line; the rules are board_
  PuzzleRedSettings settings;

  void loadPuzzle() override;
  void puzzleVictory() override;

  // Builds one triangle of the board's cell `index`, with its edge lines.
  RedTriangle* CreateNewRedTriangle(int index);
  // The first triangle containing the pointer, or none.
  RedTriangle* returnCurrentTriangle() const;
  void pathDragStart();

  // Edge lines. Lines are the board's edges, found by its edge index, so
  // reuse is a lookup rather than a search.
  const TriangleLine* returnExistingLine(const Vector2& startPoint, const Vector2& endPoint) const;
  bool triangleLineExists(const Vector2& startPoint, const Vector2& endPoint) const;
  TriangleLine createWorldLine(const Vector2& startPoint, const Vector2& endPoint);
  MeshRenderer* instantiateTriangleLine();
  static MeshPtr UpdateLineMesh(const MeshPtr& mesh, const Vector2& startPoint, const Vector2& endPoint);

  const RedBoard& getBoard() const { return board_; }
  // The score is the board's: the inner triangles of the last released path.
  int getCurrentPuzzleScore() const override { return board_.currentPuzzleScore(); }
  // Path triangles in path order (the folding and the fox walk them).
  std::vector<RedTriangle*> selectedTriangles() const;
  // The contract: the board knows the drag; a PathMove plays as its release.
  bool isDragging() const override { return board_.isDragging(); }
  bool applyMove(const PuzzleMove& move) override;
  bool puzzleIsWinnable() const { return board_.isPuzzleWinnable(); }
  static Vector3 pointerPosition();

  // The board is drawn scaled and moved so that it uses the face; its rules
  // keep the level's own coordinates. Board points to face points and back.
  static constexpr float BOARD_MAX_SCALE = 1.5f;
  static constexpr float BOARD_SIDE_MARGIN = 0.6f;
  static constexpr float BOARD_BOTTOM = -6.3f;  // above the lower swipe's hint
  static constexpr float BOARD_TOP = 5.6f;      // under the upper swipe's hint
  float boardScale() const { return boardScale_; }
  Vector2 boardOffset() const { return boardOffset_; }
  Vector2 toFace(const Vector2& boardPoint) const { return boardOffset_ + boardPoint * boardScale_; }
  Vector2 toBoard(const Vector2& facePoint) const { return (facePoint - boardOffset_) / boardScale_; }
  // Red has no score icons: the replay card names the path's length to beat,
  // the triangles between start and gate.
  std::string replayExplanation() const override;
  static std::string shorterPathText(int idealScore);
  void writeState(Json& face) const override;

 protected:
  void onUpdate() override;
  void onDestroy() override;

 private:
  RedBoard board_;
  float boardScale_ = 1.0f;
  Vector2 boardOffset_;
  void fitBoard();
  void pathDragEnd();
  // What a release did, live or applied: the path is won or let go.
  void showRelease(const RedRelease& release, const std::vector<int>& path);
  void setTooriNumber(int n);
  void victoryAnimation();
  void verticalFadeStep();
  void showPath(RedPathChange change, int triangle);
};

}  // namespace qt
