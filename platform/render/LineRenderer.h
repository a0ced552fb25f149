#pragma once
// A strip through a list of points with widths and colours that run from the
// start to the end; faces the camera or lies in its object's xy plane.
#include <vector>

#include "platform/render/Renderer.h"

namespace qt {

enum class LineAlignment { View, TransformZ };

struct LineStyle {
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  float widthMultiplier = 1.0f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  bool loop = false;
  LineAlignment alignment = LineAlignment::View;
};

// Builds the strip: two vertices per point, widths and colours lerped by the
// fraction of the length, uv.x along the line and uv.y across it. `toViewer`
// is the viewer's position (View) and `planeNormal` the normal of the plane
// the line lies in (TransformZ), both in the points' space.
void buildLineMesh(const std::vector<Vector3>& points, const LineStyle& style, const Vector3& viewer,
                   const Vector3& planeNormal, Mesh& out);

class LineRenderer : public Renderer {
 public:
  LineRenderer();

  std::vector<Vector3> positions;
  bool useWorldSpace = true;
  LineStyle style;

  // Shorthands for the style.
  float& startWidth() { return style.startWidth; }
  float& endWidth() { return style.endWidth; }
  Color& startColor() { return style.startColor; }
  Color& endColor() { return style.endColor; }
  void setWidth(float start, float end) {
    style.startWidth = start;
    style.endWidth = end;
  }
  void setColors(const Color& start, const Color& end) {
    style.startColor = start;
    style.endColor = end;
  }
  int positionCount() const { return static_cast<int>(positions.size()); }
  void setPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(n, 0))); }
  void setPosition(int i, const Vector3& p) {
    if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
  }

  const Mesh* meshForView(const RenderView& view, const Matrix4x4& localToWorld, bool& worldSpace) override;

 private:
  Mesh mesh_;
};

}  // namespace qt
