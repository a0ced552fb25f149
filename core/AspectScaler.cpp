/*
 * Fits point layouts into the free part of the face and converts between pixels, world points and
 * face units. The Optimize variants share one routine that leaves its last centre, dimensions and
 * allowed size in static fields. The screen mappings go through the shown size in FaceSize, with
 * the origin in the middle of the screen.
 */
#include "core/AspectScaler.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/FaceSize.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/render/Renderer.h"

namespace qt {

// Uses the stored targetDimensions, so Optimize sets them first. They are added, so negative
// values are margins: width 10 with -2 and factor 0.5 allows 4. The factor does not touch the
// height.
void AspectScaler::updateLevelAllowedDimensions(float widthFactor) {
  levelAllowedDimensions = {(FaceSize::Instance().boxWidth() + targetDimensions.x) * widthFactor,
                            FaceSize::boxHeight + targetDimensions.y};
}

std::vector<Vector2>& AspectScaler::Optimize(std::vector<Vector2>& points, float widthFactor, const Vector2& center,
                                             const Vector2& dimensions, float& scaleFactor,
                                             const std::vector<float>& radiuses) {
  // A single point, or radii that do not match the points, leaves points, scaleFactor and the
  // static fields unchanged.
  if (points.size() <= 1 || radiuses.size() != points.size()) return points;
  targetCenter = center;
  targetDimensions = dimensions;
  updateLevelAllowedDimensions(widthFactor);
  const Vector2 allowed = levelAllowedDimensions;

  float minX = points[0].x - radiuses[0], maxX = points[0].x + radiuses[0];
  float minY = points[0].y - radiuses[0], maxY = points[0].y + radiuses[0];
  for (size_t i = 1; i < points.size(); ++i) {
    minX = std::min(minX, points[i].x - radiuses[i]);
    maxX = std::max(maxX, points[i].x + radiuses[i]);
    minY = std::min(minY, points[i].y - radiuses[i]);
    maxY = std::max(maxY, points[i].y + radiuses[i]);
  }
  // Without extent on one axis the division below could be by zero, so such a layout is neither
  // scaled nor centred, and scaleFactor keeps the caller's value.
  if (maxX == minX || maxY == minY) return points;

  const Vector2 middle{(minX + maxX) * 0.5f, (minY + maxY) * 0.5f};
  for (Vector2& p : points) p -= middle;
  const float w = std::fabs(maxX - minX), h = std::fabs(maxY - minY);
  const float ax = std::fabs(allowed.x), ay = std::fabs(allowed.y);
  // The tighter axis decides, which keeps the proportions: a 14 x 10 layout in 7 x 10 has ratios 2
  // and 1, so the factor is 0.5. Small layouts are enlarged the same way. The radii are not
  // changed; they fit once multiplied by scaleFactor.
  const float factor = w / ax > h / ay ? ax / w : ay / h;
  scaleFactor = factor;
  for (Vector2& p : points) p = p * factor + center;
  return points;
}

std::vector<Vector2>& AspectScaler::Optimize(std::vector<Vector2>& points, float widthFactor, const Vector2& center,
                                             const Vector2& dimensions) {
  float unused = 1.0f;
  // Zero radii fit the bare centres, so anything drawn around the points may reach past the
  // allowed size.
  return Optimize(points, widthFactor, center, dimensions, unused, std::vector<float>(points.size(), 0.0f));
}

std::vector<Vector2>& AspectScaler::OptimizeWorld(std::vector<Vector2>& points, float widthFactor,
                                                  const Vector2& center, const Vector2& dimensions,
                                                  float& scaleFactor) {
  return Optimize(points, widthFactor, center, dimensions, scaleFactor, std::vector<float>(points.size(), 0.0f));
}

float AspectScaler::diagonalInches(int width, int height, float dpi) {
  const float pixels = std::sqrt(static_cast<float>(width) * static_cast<float>(width) +
                                 static_cast<float>(height) * static_cast<float>(height));
  // A density outside 25 to 1000 is taken as unusable and replaced by 150: 1080 x 1920 pixels at 0
  // dpi answers about 14.7 inches.
  return pixels / (dpi < 25.0f || dpi > 1000.0f ? 150.0f : dpi);
}

float AspectScaler::diagonalInches() {
  return diagonalInches(Application::screenWidth(), Application::screenHeight(), Application::dpi());
}

std::string AspectScaler::formatNumber(float value) {
  std::ostringstream s;
  // Default stream formatting keeps six significant digits, so 1234567 becomes "1.23457e+06".
  s << value;
  return s.str();
}

Vector2 ScreenMapping::FaceUnitsOnScreen(const Vector3& world, bool* visible) {
  const Camera* camera = Camera::main();
  if (!camera) {
    if (visible) *visible = false;
    return {};
  }
  const FaceSize& size = FaceSize::Instance();
  const Vector3 screen = camera->worldToScreenPoint(world);
  const float w = static_cast<float>(std::max(1, camera->pixelWidth()));
  const float h = static_cast<float>(std::max(1, camera->pixelHeight()));
  if (visible) *visible = screen.z > 0;
  // Coordinates are returned even for a point behind the camera; only the flag tells it apart.
  return {(screen.x / w - 0.5f) * size.shownWidth(), (screen.y / h - 0.5f) * size.shownHeight()};
}

Vector3 ScreenMapping::ConvertToScreenFaceSpace(const Vector2& v, float z) {
  // The screen shows shownWidth x shownHeight units of the face's plane, so a
  // pixel lands on what is drawn under it at every screen shape.
  const FaceSize& size = FaceSize::Instance();
  const float w = static_cast<float>(std::max(1, Application::screenWidth()));
  const float h = static_cast<float>(std::max(1, Application::screenHeight()));
  // On a screen 1000 pixels wide that shows 20 units, pixel 750 gives 0.25 * 20 = 5.
  const float x = mathf::clamp(v.x / w - 0.5f, -0.5f, 0.5f) * size.shownWidth();
  const float y = mathf::clamp(v.y / h - 0.5f, -0.5f, 0.5f) * size.shownHeight();
  return {x, y, z};
}

Vector3 ScreenMapping::ConvertToFaceSpace(const Vector2& v, float z) {
  const FaceSize& size = FaceSize::Instance();
  const Vector3 p = ConvertToScreenFaceSpace(v, z);
  // Cuts the result to the face: with a box width of 8, an x of 5 becomes 4.
  return {mathf::clamp(p.x, -size.boxWidth() / 2.0f, size.boxWidth() / 2.0f),
          mathf::clamp(p.y, -FaceSize::boxHeight / 2.0f, FaceSize::boxHeight / 2.0f), z};
}

// Only widens, so the caller must seed lo and hi; without a mesh they stay as they were.
void ScreenMapping::IncludeMeshOnScreen(const MeshRenderer& renderer, Vector2& lo, Vector2& hi) {
  if (!renderer.mesh) return;
  const Transform& t = renderer.gameObject().transform();
  for (const Vector3& v : renderer.mesh->vertices()) {
    const Vector2 p = FaceUnitsOnScreen(t.transformPoint(v));
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
}

}  // namespace qt
