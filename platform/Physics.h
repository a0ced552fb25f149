#pragma once
// Colliders for picking, rays against them, and the press / drag / release
// notifications a press on a collider sends to its object's components.
#include <optional>
#include <vector>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace qt {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  float distance = 0;
};

class Collider : public Component {
 public:
  // Nearest hit along the ray within maxDistance, in world units.
  virtual std::optional<float> intersect(const Ray& ray, float maxDistance) const = 0;
};

class SphereCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  std::optional<float> intersect(const Ray& ray, float maxDistance) const override;
};

class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size{1, 1, 1};
  std::optional<float> intersect(const Ray& ray, float maxDistance) const override;
};

class CapsuleCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0 x, 1 y, 2 z
  std::optional<float> intersect(const Ray& ray, float maxDistance) const override;
};

class MeshCollider : public Collider {
 public:
  std::vector<Vector3> vertices;  // local space
  std::vector<int> triangles;
  std::optional<float> intersect(const Ray& ray, float maxDistance) const override;
};

class Physics {
 public:
  // The nearest enabled collider on an active object hit by the ray.
  static std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = 1e6f);
  // Ray from the main camera through a pixel position (origin bottom-left).
  static std::optional<RaycastHit> raycastFromScreen(const Vector2& screen);
};

// Sends pointer notifications once per frame, before the per-frame hooks.
class PointerDispatch {
 public:
  static void run();
  static void reset();
  static Collider* pressed();
};

}  // namespace qt
