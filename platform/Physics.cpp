/*
 * Tests rays against collider shapes and turns touch or mouse input into calls on the components
 * of the pressed object. Physics::raycast asks the enabled colliders for their hits and keeps the
 * nearest; box, capsule and mesh work in local space, the sphere in world space.
 * PointerDispatch::run casts such a ray on a press, remembers the collider in one shared state,
 * and sends later drags and the release to it, wherever the pointer has gone.
 */
#include "platform/Physics.h"

#include <cmath>

#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace qt {

namespace {

// Local-space ray of an object (its scale folded in, so t stays in world units).
Ray toLocal(const Transform& t, const Ray& ray) {
  // At scale 2 a world direction of length 1 becomes 0.5 locally, so the same t names the same
  // point in both spaces.
  const Matrix4x4 inv = t.worldToLocalMatrix();
  const Vector3 o = inv.multiplyPoint(ray.origin);
  const Vector3 p = inv.multiplyPoint(ray.origin + ray.direction);
  return {o, p - o};  // direction not normalised: a local step per world unit
}

// Solves the quadratic in t with b halved. From 5 units before the centre of a unit sphere: a = 1,
// b = -5, cc = 24, disc = 1, so t = 4.
std::optional<float> raySphere(const Vector3& origin, const Vector3& dir, const Vector3& c, float r) {
  const Vector3 oc = origin - c;
  const float a = Vector3::dot(dir, dir);
  const float b = Vector3::dot(oc, dir);
  const float cc = Vector3::dot(oc, oc) - r * r;
  const float disc = b * b - a * cc;
  if (disc < 0 || a <= 0) return std::nullopt;
  const float s = std::sqrt(disc);
  float t = (-b - s) / a;
  // The near crossing lies behind the origin. If the origin is inside the sphere, the exit point
  // counts as the hit.
  if (t < 0) t = (-b + s) / a;
  if (t < 0) return std::nullopt;
  return t;
}

std::optional<float> within(std::optional<float> t, float maxDistance) {
  if (t && *t <= maxDistance) return t;
  return std::nullopt;
}

struct PointerState {
  Ref<Collider> pressed;
};
PointerState& pointer() {
  static PointerState s;
  return s;
}

bool pointerDown() {
  // While a touch exists the mouse is ignored, and only the first touch counts.
  if (Input::touchCount() > 0) return Input::getTouch(0).phase == TouchPhase::Began;
  return Input::getMouseButtonDown(0);
}
bool pointerUp() {
  if (Input::touchCount() > 0) {
    const TouchPhase p = Input::getTouch(0).phase;
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
  }
  return Input::getMouseButtonUp(0);
}
Vector2 pointerPosition() { return Input::touchCount() > 0 ? Input::getTouch(0).position : Input::mousePosition(); }

}  // namespace

std::optional<float> SphereCollider::intersect(const Ray& ray, float maxDistance) const {
  const Vector3 s = transform().lossyScale();
  // The largest axis scale is used, so the shape stays a sphere: scale (1, 3, 1) turns radius 0.5
  // into 1.5.
  const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return within(raySphere(ray.origin, ray.direction, transform().transformPoint(center), radius * scale), maxDistance);
}

std::optional<float> BoxCollider::intersect(const Ray& ray, float maxDistance) const {
  const Ray local = toLocal(transform(), ray);
  const Vector3 lo = center - size * 0.5f, hi = center + size * 0.5f;
  // Starting at 0 drops crossings behind the origin and makes a ray that starts inside hit at 0.
  // Starting tmax at maxDistance applies the limit without within().
  float tmin = 0, tmax = maxDistance;
  const float o[3] = {local.origin.x, local.origin.y, local.origin.z};
  const float d[3] = {local.direction.x, local.direction.y, local.direction.z};
  const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
  for (int i = 0; i < 3; ++i) {
    // The ray runs parallel to this pair of faces, so its origin must already lie between them.
    if (std::fabs(d[i]) < 1e-9f) {
      if (o[i] < l[i] || o[i] > h[i]) return std::nullopt;
      continue;
    }
    float t1 = (l[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return std::nullopt;
  }
  return tmin;
}

std::optional<float> CapsuleCollider::intersect(const Ray& ray, float maxDistance) const {
  // Sample-free test: the nearest of the two end spheres and the cylinder.
  const Ray local = toLocal(transform(), ray);
  Vector3 axis = direction == 0 ? Vector3::right() : direction == 2 ? Vector3::forward() : Vector3::up();
  // The height includes the round ends: height 2 with radius 0.5 leaves 0.5 each way from the
  // centre. A height below the diameter gives a plain sphere.
  const float half = std::max(0.0f, height * 0.5f - radius);
  const Vector3 a = center - axis * half, b = center + axis * half;
  std::optional<float> best;
  auto consider = [&](std::optional<float> t) {
    if (t && (!best || *t < *best)) best = t;
  };
  consider(raySphere(local.origin, local.direction, a, radius));
  consider(raySphere(local.origin, local.direction, b, radius));
  // Infinite cylinder around the axis, clipped to the segment.
  const Vector3 ao = local.origin - a;
  const Vector3 dPerp = local.direction - axis * Vector3::dot(local.direction, axis);
  const Vector3 oPerp = ao - axis * Vector3::dot(ao, axis);
  const float qa = Vector3::dot(dPerp, dPerp), qb = Vector3::dot(oPerp, dPerp);
  const float qc = Vector3::dot(oPerp, oPerp) - radius * radius;
  const float disc = qb * qb - qa * qc;
  // A ray along the axis has qa near 0 and can only meet the end spheres.
  if (qa > 1e-12f && disc >= 0) {
    const float t = (-qb - std::sqrt(disc)) / qa;
    const float along = Vector3::dot(ao + local.direction * t, axis);
    if (t >= 0 && along >= 0 && along <= 2 * half) consider(t);
  }
  return within(best, maxDistance);
}

std::optional<float> MeshCollider::intersect(const Ray& ray, float maxDistance) const {
  const Ray local = toLocal(transform(), ray);
  std::optional<float> best;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const auto idx = [&](size_t k) { return static_cast<size_t>(triangles[i + k]); };
    // A negative index becomes a huge size_t, so this check rejects it too.
    if (idx(0) >= vertices.size() || idx(1) >= vertices.size() || idx(2) >= vertices.size()) continue;
    const Vector3 v0 = vertices[idx(0)], v1 = vertices[idx(1)], v2 = vertices[idx(2)];
    const Vector3 e1 = v1 - v0, e2 = v2 - v0;
    const Vector3 p = Vector3::cross(local.direction, e2);
    const float det = Vector3::dot(e1, p);
    // Near zero the ray is parallel to the triangle. Testing the absolute value lets both faces be
    // hit.
    if (std::fabs(det) < 1e-12f) continue;
    const float inv = 1.0f / det;
    const Vector3 s = local.origin - v0;
    // u and v are the weights of v1 and v2; the point is inside when neither is negative and their
    // sum is at most 1.
    const float u = Vector3::dot(s, p) * inv;
    if (u < 0 || u > 1) continue;
    const Vector3 q = Vector3::cross(s, e1);
    const float v = Vector3::dot(local.direction, q) * inv;
    if (v < 0 || u + v > 1) continue;
    const float t = Vector3::dot(e2, q) * inv;
    if (t >= 0 && (!best || t < *best)) best = t;
  }
  return within(best, maxDistance);
}

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance) {
  std::optional<RaycastHit> best;
  for (Collider* c : Scene::current().findAll<Collider>()) {
    if (!c->enabled()) continue;
    const auto t = c->intersect(ray, maxDistance);
    // At equal distances the collider found first stays.
    if (t && (!best || *t < best->distance)) best = RaycastHit{c, ray.getPoint(*t), *t};
  }
  return best;
}

std::optional<RaycastHit> Physics::raycastFromScreen(const Vector2& screen) {
  const Camera* camera = Camera::main();
  if (!camera) return std::nullopt;
  return raycast(camera->screenPointToRay(screen));
}

void PointerDispatch::run() {
  PointerState& s = pointer();
  if (pointerDown()) {
    const auto hit = Physics::raycastFromScreen(pointerPosition());
    s.pressed = hit ? hit->collider : nullptr;
    if (Collider* c = s.pressed.get())
      for (Component* target : c->gameObject().getComponents<Component>()) target->pointerDown();
  } else if (Collider* c = s.pressed.get(); c && !pointerUp()) {
    // Sent on each frame of the hold, moved or not, but not on the press or release frame.
    for (Component* target : c->gameObject().getComponents<Component>()) target->pointerDrag();
  }
  // Tested separately, so a press and release within one frame deliver both calls.
  if (pointerUp()) {
    Collider* c = s.pressed.get();
    // Cleared before the calls, so pressed() already answers null inside the handlers.
    s.pressed.reset();
    if (c)
      for (Component* target : c->gameObject().getComponents<Component>()) target->pointerUp();
  }
}

void PointerDispatch::reset() { pointer().pressed.reset(); }
Collider* PointerDispatch::pressed() { return pointer().pressed.get(); }

}  // namespace qt
