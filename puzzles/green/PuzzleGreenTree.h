#pragma once
// One tree of the green board: trunk, leaves, its circle of influence and the
// kami standing around it. The board decides how many kami it holds; the
// tree keeps the figures that show them.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace qt {

class KamiController;
class MeshRenderer;
class PuzzleGreenFace;
class SceneObject;
class SphereCollider;

class PuzzleGreenTree : public Component {
 public:
  static constexpr float TRUNK_ANIMATIONSPEED = 0.6f;
  int ID = 0;
  MeshRenderer* leafRenderer = nullptr;           // authored
  MeshRenderer* treeTrunkMeshRenderer = nullptr;  // authored
  SphereCollider* treeCollider = nullptr;         // authored
  std::vector<KamiController*> kamiList;          // the first is the next to leave
  SceneObject* treeCircle = nullptr;
  MeshRenderer* circleRenderer = nullptr;
  bool circleVisible = false;
  int zOffsetTree = 50;
  float treeTrunkLerp = 1;
  PuzzleGreenFace* puzzleFace = nullptr;
  float treeTrunkLerpDirection = 1;
  float treeCircleBackgroundLerp = 0;
  Vector3 treePosition;
  float treeRadius = 0;
  Color circleColor;

  void setup(PuzzleGreenFace* face, const Vector2& position, float radius, const Color& color, int id, int kamiCount,
             SceneObject* kamiHolder);
  float getCircleSize() const { return treeRadius; }
  void createKamis(int kamiCount, SceneObject* holder, const Color& kamiColor);
  void allKamiRise();
  void allKamiBow();
  void showCircle();
  void hideCircle();
  void updateCircleVisibility();
  void toggleCircleVisibility();
  void disableCircle();
  // The first kami leaves the tree (it is the space's now).
  KamiController* takeKami();

 protected:
  void onUpdate() override;
  void onPressStart() override;
  void onPressRelease() override;

 private:
  void updateTreeTrunkMeshRenderer();
  void updateTreeCircleBackground();
  void growKamis();
  Color circleBase() const;
};

}  // namespace qt
