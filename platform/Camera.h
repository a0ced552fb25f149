#pragma once
// A perspective camera looking along its +z axis.
#include "platform/Component.h"
#include "platform/Math.h"

namespace qt {

struct Ray {
  Vector3 origin;
  Vector3 direction;
  Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.035f, 0.03f, 0.04f, 1.0f};

  // The first enabled camera tagged "MainCamera", else the first camera.
  static Camera* main();

  float aspect() const;
  Matrix4x4 viewMatrix() const;
  Matrix4x4 projectionMatrix() const;
  // Pixels from the bottom-left corner; z is the distance along the view axis.
  Vector3 screenToWorldPoint(const Vector3& screen) const;
  Vector3 worldToScreenPoint(const Vector3& world) const;
  Ray screenPointToRay(const Vector2& screen) const;
};

}  // namespace qt
