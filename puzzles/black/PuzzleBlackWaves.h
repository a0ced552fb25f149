#pragma once
// The ocean at the bottom of a black puzzle: two scrolling wave bands, a
// mountain in the middle and a generated island. The island and waves rise
// when the ocean opens; at victory the waves speed up and the island turns
// from gold to silver.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Mesh.h"

namespace qt {

class MeshRenderer;
class SceneObject;

class Wave {
 public:
  Wave() = default;
  Wave(SceneObject* waveObject, float offset, float textureScale);
  void setup();
  void setup(MeshRenderer* mr);
  void animateHeight(float heightLerp);
  void animateSpeed(float speedLerp);
  void scale();
  void offset();

  SceneObject* waveObject = nullptr;
  Vector3 localStartPos, localEndPos;
  MeshRenderer* meshRenderer = nullptr;
  float minimumOffsetSpeed = 0.003f;
  float maximumOffsetSpeed = 0.01f;
  float currentOffsetSpeed = 0.003f;
  Vector2 currentOffset;
  float textureScale = 1;
  MeshRenderer* mr = nullptr;
};

class Mountain {
 public:
  Mountain() = default;
  Mountain(SceneObject* obj, float offset);
  void setup(const MeshPtr& mountainMesh);
  void setup();
  void animateHeight(float heightLerp);

  SceneObject* obj = nullptr;
  Vector3 localStartPos, localEndPos;
};

class MountainGenerator {
 public:
  static std::vector<Vector2> getPoints(int xResolution, float height, float amplitude, float smoothness, float noise);
  static MeshPtr getMesh(const std::vector<Vector2>& points);
  static MeshPtr getMesh();
};

class PuzzleBlackWaves : public Component {
 public:
  SceneObject* waveBackObject = nullptr;
  SceneObject* wavesFrontObject = nullptr;
  SceneObject* mountainMiddle = nullptr;
  std::vector<MeshPtr> mountainMeshes;
  MeshRenderer* mountainMeshRenderer = nullptr;
  float heightTimeScale = 3;
  bool heightAnimating = false, heightGotCalled = false;
  float heightLerp = 0;
  float speedTimeScale = 4;
  bool speedAnimating = false, speedGotCalled = false;
  float speedLerp = 0;
  Wave waveBack, waveFront;
  Mountain mountain;

  void startHeightAnimation();
  void startSpeedAnimation();

 protected:
  void onFirstFrame() override;
  void onUpdate() override;

 private:
  bool setUp_ = false;
  void setUp();
};

}  // namespace qt
