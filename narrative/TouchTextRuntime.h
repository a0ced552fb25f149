#pragma once
// One golden item of a story page: its shape (shown, emitted from and, unless
// switched off, touched), extra capsule touch areas and its sparkles. The
// first touch hands the item to the page, which reveals the next paragraph;
// the item turns silver and takes no more touches.
#include <vector>

#include "input/MonoMouseBehaviour.h"
#include "narrative/NarrativePage.h"
#include "platform/render/Mesh.h"

namespace qt {

class Collider;
class MeshRenderer;
class NarrativeEditor;
class NarrativeFace;
class ParticleSystem;
class Transform;

class TouchTextRuntime : public ColliderLinkBehaviour {
 public:
  MeshPtr defaultCircle;
  MeshPtr defaultQuad;
  MeshRenderer* goldMeshFilter = nullptr;  // the visible golden shape
  ParticleSystem* goldParticles = nullptr;
  std::vector<Collider*> allColliders;
  NarrativeFace* narrativeFace = nullptr;
  int index = -1;  // the item's place in the page's setups
  int useRateMultiplier = 20;
  float useSizeMultiplier = 1;
  ShapeMesh shape = ShapeMesh::Circle;

  void setup(NarrativeEditor& editor, Transform& customColliderParent, const TouchTextSetup& settings,
             NarrativeFace& face, int itemIndex);
  void burstParticles(int count);
  // The paragraph this item revealed, -1 before its touch.
  int id() const;
  bool deactivated() const;
  void ColliderLinkStream() override { deactivate(); }
  // The shape as placed: what is drawn, emitted from and touched.
  const Mesh* shapeMesh() const { return shapeMesh_.get(); }

 protected:
  void onCreate() override;
  void onPressStart() override { deactivate(); }

 private:
  void deactivate();
  // A round touch area around a shape too small for a finger.
  void addFingerRoom();
  MeshPtr shapeMesh_;
};

}  // namespace qt
