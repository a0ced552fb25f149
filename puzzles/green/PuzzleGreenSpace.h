#pragma once
// The white space the player drags from a tree and sets down where circles
// overlap; it collects kami on its landing spots.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "puzzles/green/KamiController.h"

namespace qt {

class MeshRenderer;
class SceneObject;

class PuzzleGreenSpace : public Component, public iPositionable {
 public:
  static constexpr float targetLocalPositionTimeFactor = 0.4f;
  std::vector<int> closeTreeList;  // the covering trees at placement, as tree IDs
  std::vector<KamiController*> kamiList;
  std::vector<Vector2> kamiPositions{{-0.22f, 0.2f}, {0.22f, 0.2f}, {-0.22f, -0.2f}, {0.22f, -0.2f}};
  MeshRenderer* ownRenderer = nullptr;  // authored: the placed space
  SceneObject* dragMarker = nullptr;    // authored: the ring that follows the finger
  Vector3 targetLocalPosition;
  float targetLocalPositionLerp = 0;
  bool isFlying = false;

  void followTap();
  void setLocalPosition(const Vector3& localPosition);
  void drop();
  void addKami(KamiController* kami) { kamiList.push_back(kami); }
  KamiController* getKami(int i) const;
  int getKamiCount() const { return static_cast<int>(kamiList.size()); }
  bool isEmpty() const { return kamiList.empty(); }
  bool isFull() const { return getKamiCount() >= static_cast<int>(kamiPositions.size()); }
  Vector3 getOpenLandingPosition() const;
  void setTargetLocalPosition(const Vector3& target) override;

 protected:
  void onCreate() override;
  void onUpdate() override;
};

}  // namespace qt
