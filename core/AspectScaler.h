#pragma once
// Fits authored layouts into the part of the face the screen leaves free, and
// measures the screen.
#include <string>
#include <vector>

#include "platform/Math.h"

namespace qt {

class MeshRenderer;

class AspectScaler {
 public:
  static inline Vector2 targetCenter{0, 0};
  static inline Vector2 targetDimensions{-2, -6};
  static inline Vector2 levelAllowedDimensions{0, 0};
  static constexpr Vector2 boxWidthClamp{6, 12};

  static void updateLevelAllowedDimensions(float widthFactor);
  // Fits circles of the given radii; answers the points, moved in place.
  static std::vector<Vector2>& Optimize(std::vector<Vector2>& points, float widthFactor, const Vector2& center,
                                        const Vector2& dimensions, float& scaleFactor,
                                        const std::vector<float>& radiuses);
  static std::vector<Vector2>& Optimize(std::vector<Vector2>& points, float widthFactor, const Vector2& center,
                                        const Vector2& dimensions);
  static std::vector<Vector2>& OptimizeWorld(std::vector<Vector2>& points, float widthFactor, const Vector2& center,
                                             const Vector2& dimensions, float& scaleFactor);
  static float diagonalInches();
  static float diagonalInches(int width, int height, float dpi);
  // Numbers in log lines as people write them: "5.25", "420".
  static std::string formatNumber(float value);
};

class ScreenMapping {
 public:
  // Pixels from the bottom-left corner to face space, clamped to the face.
  static Vector3 ConvertToFaceSpace(const Vector2& pixels, float z);
  // The same, clamped to the screen only: beside a landscape face a pointer
  // answers beyond ±boxWidth/2 (up to ±shownWidth/2).
  static Vector3 ConvertToScreenFaceSpace(const Vector2& pixels, float z);
  // Where a world point appears on screen, in face units, not clamped (what
  // lies outside the screen answers beyond ±shownWidth/2, ±shownHeight/2). `visible` is
  // false for a point behind the main camera or without one.
  static Vector2 FaceUnitsOnScreen(const Vector3& world, bool* visible = nullptr);
  // Widens [lo, hi] to what a renderer's mesh covers on screen, in face units
  // (`--state` reports pieces as drawn, so texts can be kept off them).
  static void IncludeMeshOnScreen(const MeshRenderer& renderer, Vector2& lo, Vector2& hi);
};

}  // namespace qt
