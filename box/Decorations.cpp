/*
 * Animates the sky, textures and loading dots around the box. addSkyBackdrop ties one material to
 * MoveSkybox, which turns it, and one camera to SkyDome, which follows it in the late update; the
 * other components stand alone.
 */
#include "box/Decorations.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/render/Renderer.h"

namespace qt {

SceneObject* addSkyBackdrop(Scene& s, Transform& parent, Camera& camera) {
  SceneObject* sky = s.createObject("Sky", &parent);
  auto* skyRenderer = sky->addComponent<MeshRenderer>();
  skyRenderer->mesh = Mesh::box({1, 1, 1});
  skyRenderer->setSharedMaterial(Material::create("Quarterturn/Sky"));
  sky->addComponent<MoveSkybox>()->skyMaterial = skyRenderer->sharedMaterial();
  sky->addComponent<SkyDome>()->camera = &camera;
  return sky;
}

void MoveSkybox::onUpdate() {
  curRot = std::fmod(curRot + Time::deltaTime() * 50.0f, 360.0f);
  if (skyMaterial) skyMaterial->setFloat("_Rotation", curRot);
}

void SkyDome::onLateUpdate() {
  if (!camera) return;
  transform().setPosition(camera->transform().position());
  // The cube's side is twice the distance to a face: a far plane of 100 gives 194, so its faces
  // lie 97 from the camera.
  const float size = 2.0f * FAR_FRACTION * camera->farClipPlane;
  transform().setLocalScale({size, size, size});
}

void SetTextureTiling::onCreate() {
  auto* renderer = getComponent<MeshRenderer>();
  if (!renderer) return;
  const Vector3 s = transform().localScale();
  // Set once on creation; a later change of scale does not update the tiling.
  renderer->material()->setMainTextureScale(Vector2{s.x, s.y} * textureScaler);
}

void TextureOffsetAnimator::onUpdate() {
  currentOffset += offsetSpeed;  // per frame: the scroll follows the frame rate
  if (auto* renderer = getComponent<MeshRenderer>()) renderer->material()->setMainTextureOffset(currentOffset);
}

void LoadingVisuals::onUpdate() {
  animationTimer -= Time::deltaTime() * animationSpeed;
  // A whole second of 1/60 s steps lands a hair above zero in floats.
  if (animationTimer > 1e-5f) return;
  // Cycles 1, 2, 3, 0, lighting the dots whose index is below the state. The dots keep their
  // initial look until the first tick.
  state = state + 1 > 3 ? 0 : state + 1;
  for (size_t i = 0; i < dots.size(); ++i)
    if (dots[i]) dots[i]->setActive(static_cast<int>(i) < state);
  animationTimer = 1;
}

}  // namespace qt
