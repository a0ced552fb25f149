#pragma once
// The overlap display: the lens-shaped common areas of every pair of
// intersecting circles, merged into one mesh at set-up, lit where the pointer
// drags a space that may be placed.
#include <algorithm>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Mesh.h"

namespace qt {

class MeshRenderer;
class PuzzleGreenTree;

struct OverlapData {
  Vector3 pos;
  float width_first = 1;
  float width_second = 1;
  float height = 0;
  float rot = 0;             // fraction of a full turn
  int treeA = 0, treeB = 0;  // the pair, for lighting its lens
  OverlapData(const Vector3& p, float h, float first, float second, float angleDegrees)
      : pos(p), width_first(first), width_second(second), height(h), rot(angleDegrees / 360.0f) {}
};

class TreeOverlapUpdater : public Component {
 public:
  static constexpr float overlapLerpSpeed = 0.5f;
  static constexpr int MAX_TREES = 8;
  MeshRenderer* meshRenderer = nullptr;  // authored
  MeshPtr oval;                          // authored unit half-lens
  float overlapLerp = 0;
  bool isInActiveOverlap = false;
  std::vector<PuzzleGreenTree*> lastTrees;
  std::vector<OverlapData> overlapDatas;

  void setup(const std::vector<PuzzleGreenTree*>& treeList);
  // `holdsKami[i]`: tree i still holds kami (the board's answer).
  void updateOverlaps(const std::vector<PuzzleGreenTree*>& trees, const std::vector<bool>& holdsKami,
                      const Vector3& mousePosition, bool isDraggingAndAllowed);

  // How brightly the lens of record k is lit now (0 dark .. 1).
  float lensLight(size_t k) const { return k < lensLight_.size() ? std::max(0.0f, lensLight_[k]) : 0.0f; }
  // The brightest lit lens tree `id` belongs to (0 when none is lit).
  float treeLight(int id) const;

  static bool GetOverlapHeight(const PuzzleGreenTree& t1, const PuzzleGreenTree& t2, float& height);
  static float GetOverlapWidth(const PuzzleGreenTree& t1, const PuzzleGreenTree& t2);
  static void GetOverlapEdges(const PuzzleGreenTree& t1, const PuzzleGreenTree& t2, Vector3& tipA, Vector3& tipB);

 protected:
  void onUpdate() override;

 private:
  void createOverlapDatas(const std::vector<PuzzleGreenTree*>& treeList);
  void setOverlapCombinedMesh();
  void lightLenses(const std::vector<PuzzleGreenTree*>& inRange, float strength);
  MeshPtr combined_;
  std::vector<int> lensVertexStart_;  // first vertex of each record's two halves
  std::vector<float> lensLight_;      // light of each record now
  int ovalVertices_ = 0;
};

}  // namespace qt
