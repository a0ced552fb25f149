#pragma once
// After a red solution: the path folds up like paper onto the end triangle
// while a fox hops along it, then the end triangle glides up above the word
// card. Also the small pulse of the type symbols.
#include <vector>

#include "core/LerpBox.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace qt {

class RedTriangle;
class PuzzleRedFace;
class Transform;

class TriangleFolding : public Component {
 public:
  static constexpr float toVocabularyScale = 0.5f;
  static constexpr Vector3 toVocabularyEndOffset{0, 3.5f, 0};
  static constexpr float FOLD_SPEED = 2.5f;  // folds per second

  std::vector<RedTriangle*> selectedTriangles;
  float currentLerp = 0;
  int currentTriangle = 0;
  bool folding = true;
  float startDelay = 0;
  int freeVertice = 0;
  int nextFreeVertice = 0;
  Vector3 startPos;
  LerpBox toVocabularyLerp{0, true};
  bool foxWalkingFinished = false;

  void Setup(PuzzleRedFace* face, std::vector<RedTriangle*> path, float delay);
  void FoxWalkingFinished(bool b) { foxWalkingFinished = b; }
  bool glideStarted() const { return glideBegun_; }
  bool isDone() const { return done_; }

 protected:
  void onUpdate() override;

 private:
  PuzzleRedFace* face_ = nullptr;
  bool glideBegun_ = false;
  bool done_ = false;
  // Where the end triangle's holder glides to, and its scale there, in the
  // board's coordinates (set when the glide begins).
  Vector3 glideEnd_;
  float glideScale_ = toVocabularyScale;
  void PrepareFolding();
  void Fold();
  void checkEndOfFolding();
  void glide();
  // The lines of path[c] that path[c + 1] does not have.
  std::vector<int> ownLines(int c) const;
};

class FoxWalking : public Component {
 public:
  static constexpr float walkingSpeed = 1.25f;
  static constexpr float rotSpeed = 80;
  static constexpr float maxAngle = 65;

  std::vector<RedTriangle*> selectedTriangles;
  TriangleFolding* triangleFolding = nullptr;
  Vector3 triangleCenter;
  std::vector<Vector3> Waypoints;
  float currentDistance = 1;
  float currentLerp = 0;
  int currentTriangle = 0;
  bool walking = true;
  Transform* body = nullptr;

  void Setup(TriangleFolding* folding, std::vector<RedTriangle*> path);

 protected:
  void onUpdate() override;

 private:
  void Walk();
  void FinishWalk();
  // The fox's hop, standing in for a skeletal "Jump": squash before, stretch in the air.
  void playJump(float normalisedTime);
};

class FoxController : public Component {
 public:
  Transform* upperNeck = nullptr;
  Vector2 upperNeckMinMax;
  Transform* head = nullptr;
  Vector2 headMinMax;
  float targetViewAngle = 0.5f;
  float actualViewAngle = 0.5f;
  static constexpr float smoothing = 0.95f;
  void updateViewAngle();

 protected:
  void onUpdate() override;
};

class puzzleRedPlusMinusAnim : public Component {
 public:
  Transform* scale = nullptr;
  float animationLerp = 0, increment = 0, speed = 0;
  float popUp = 1;
  bool timerActivated = false;
  float timer = 0;
  float timerPopUp = 2;

 protected:
  void onFirstFrame() override;
  void onUpdate() override;
};

class RedColors : public Component {};

}  // namespace qt
