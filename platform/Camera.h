#pragma once
// A perspective camera looking along its +z axis. Cameras draw in order of
// `depth`, each into the screen or into its target texture.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Texture.h"

namespace qt {

struct Ray {
  Vector3 origin;
  Vector3 direction;
  Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.035f, 0.03f, 0.04f, 1.0f};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  // Lower depths draw first.
  float depth = 0.0f;
  // Draw into this texture instead of the screen.
  RenderTexturePtr targetTexture;
  // Object layers this camera draws; empty draws every layer.
  std::vector<std::string> cullingMask;

  bool drawsLayer(const std::string& layer) const;
  // The size of what the camera draws into, in pixels.
  int pixelWidth() const;
  int pixelHeight() const;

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
