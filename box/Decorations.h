#pragma once
// Small components that animate the surroundings of the box.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Material.h"

namespace qt {

class Scene;
class SceneObject;
class Transform;

// Turns the sky 50 degrees per second through its material's "_Rotation".
class MoveSkybox : public Component {
 public:
  float curRot = 0;
  MaterialPtr skyMaterial;

 protected:
  void onUpdate() override;
};

class Camera;

// Keeps the sky's cube around the camera and just inside its far plane, so the
// sky shows wherever the box does not, whatever depth the box's width gives.
class SkyDome : public Component {
 public:
  Camera* camera = nullptr;
  static constexpr float FAR_FRACTION = 0.97f;

 protected:
  void onLateUpdate() override;
};

// The sky: a big cube around `camera` whose shader paints by view direction.
SceneObject* addSkyBackdrop(Scene& s, Transform& parent, Camera& camera);

// Blends two environment maps; this renderer has no reflection probes, so it
// keeps only the blend factor for content to animate.
class BlendReflection : public Component {
 public:
  float blendFactor = 0;
};

// Keeps a texture's size on screen whatever the object's scale.
class SetTextureTiling : public Component {
 public:
  float textureScaler = 1;

 protected:
  void onCreate() override;
};

// Scrolls the main texture by a fixed step every frame.
class TextureOffsetAnimator : public Component {
 public:
  Vector2 offsetSpeed;
  Vector2 currentOffset;

 protected:
  void onUpdate() override;
};

// One more dot every second, up to three, then none.
class LoadingVisuals : public Component {
 public:
  float animationSpeed = 1;
  float animationTimer = 1;
  int state = 0;
  std::vector<SceneObject*> dots;

 protected:
  void onUpdate() override;
};

}  // namespace qt
