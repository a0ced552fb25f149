#pragma once
// How the box looks: each new face's background takes the lacquer (or, on
// story pages, the paper) of the current world; rotators drift with the
// gyroscope or turn slowly; intro rotators swing into place once.
#include "box/FaceSelector.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Material.h"
#include "progress/WorldEditor.h"

namespace qt {

class MeshRenderer;
class Scene;
class Transform;

class BoxMaterialSelector : public Component {
 public:
  struct WorldMaterials {
    MaterialPtr shikki;
    MaterialPtr paper;
    MaterialPtr getMaterial() const;
  };

  static inline BoxMaterialSelector* Latest = nullptr;
  WorldMaterials blackMaterials, greenMaterials, redMaterials;
  MeshRenderer* faceRenderer = nullptr;

  void init(FaceSelector::FaceType faceType, MeshRenderer* renderer);
  // Tints a face background's own material with a world's colours.
  static void applyPalette(Material& material, const WorldPalette& palette, bool paper);

 protected:
  void onCreate() override { Latest = this; }
  void onDestroy() override {
    if (Latest == this) Latest = nullptr;
  }
};

// The selector with the lacquer and the paper of each world kind.
BoxMaterialSelector* addBoxMaterialSelector(Scene& s, Transform& parent);

class BoxRotator : public Component {
 public:
  Vector3 rotationAngle{0, -0.13f, 0};  // degrees per frame

 protected:
  void onFirstFrame() override;
  void onUpdate() override;
};

class IntroRotate : public Component {
 public:
  Vector3 startAngle{0, -90, 0};
  Vector3 endAngle{0, 0, 0};
  float animationLerp = 0;
  bool startAnimation = true;

 protected:
  void onUpdate() override;
};

}  // namespace qt
