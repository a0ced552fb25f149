/*
 * Finds the scene's main camera and converts between pixels and world space for a perspective
 * view. Sizes are read on each call from the target texture, or else the screen, so results follow
 * a resize. Picking rays are built on the pixel-to-world conversion.
 */
#include "platform/Camera.h"

#include "platform/Application.h"
#include "platform/Scene.h"

namespace qt {

// A tagged camera wins even over an untagged one found earlier; null when no camera is enabled.
Camera* Camera::main() {
  Scene& scene = Scene::current();
  Camera* first = nullptr;
  for (Camera* c : scene.findAll<Camera>()) {
    if (!c->enabled()) continue;
    if (c->gameObject().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

bool Camera::drawsLayer(const std::string& layer) const {
  if (cullingMask.empty()) return true;
  for (const std::string& l : cullingMask)
    if (l == layer) return true;
  return false;
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Application::screenWidth(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Application::screenHeight(); }

float Camera::aspect() const {
  const int h = pixelHeight();
  // A zero height gives 1 instead of dividing by zero.
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Matrix4x4 Camera::viewMatrix() const { return transform().worldToLocalMatrix(); }

Matrix4x4 Camera::projectionMatrix() const {
  return Matrix4x4::perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::screenToWorldPoint(const Vector3& screen) const {
  const float w = static_cast<float>(pixelWidth());
  const float h = static_cast<float>(pixelHeight());
  const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  const float ndcX = w > 0 ? screen.x / w * 2.0f - 1.0f : 0.0f;
  const float ndcY = h > 0 ? screen.y / h * 2.0f - 1.0f : 0.0f;
  // At 60 degrees and 540x960, pixel (540, 480) with z 10 has ndc (1, 0), so local x is 0.577 *
  // 0.5625 * 10, about 3.25.
  const Vector3 local{ndcX * tanHalf * aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z};
  return transform().transformPoint(local);
}

Vector3 Camera::worldToScreenPoint(const Vector3& world) const {
  const Vector3 local = transform().inverseTransformPoint(world);
  const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  // Avoids dividing by a depth near zero. Points behind the camera pass and come out mirrored,
  // with negative z.
  if (std::fabs(local.z) < 1e-6f) return {0, 0, 0};
  const float ndcX = local.x / (local.z * tanHalf * aspect());
  const float ndcY = local.y / (local.z * tanHalf);
  return {(ndcX + 1.0f) * 0.5f * static_cast<float>(pixelWidth()),
          (ndcY + 1.0f) * 0.5f * static_cast<float>(pixelHeight()), local.z};
}

// Starts on the near plane, so distances along the ray are not measured from the camera.
Ray Camera::screenPointToRay(const Vector2& screen) const {
  const Vector3 nearPoint = screenToWorldPoint({screen.x, screen.y, nearClipPlane});
  const Vector3 origin = transform().position();
  return {nearPoint, (nearPoint - origin).normalized()};
}

}  // namespace qt
