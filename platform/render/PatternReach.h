#pragma once
// Which texels of a surface's pattern a draw can read: the uv the visible
// part of its triangles spans, grown by the texels bilinear filtering
// touches. A pattern is drawn only where it is read, so a face that turns
// into view has its pattern drawn piece by piece over the turn's frames, not
// all in the frame it first shows.
#include "platform/Math.h"

namespace qt {

// Texels [x0, x1) x [y0, y1); row 0 is uv v = 0.
struct TexelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  bool contains(const TexelRect& o) const {
    return o.empty() || (!empty() && x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1);
  }
  // The smallest rectangle holding both.
  TexelRect joined(const TexelRect& o) const;
  long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
};

class PatternReach {
 public:
  // A triangle by its clip-space corners (after the view-projection) and uv;
  // only what lies inside the view volume counts.
  // `keep` > 0 counts it only when it winds counter-clockwise on screen (y up),
  // < 0 only clockwise, 0 either way.
  void addTriangle(const Vector4 clip[3], const Vector2 uv[3], int keep = 0);
  bool any() const { return any_; }
  // The texels of a width x height texture that bilinear reads at the seen
  // uv can touch (clamped to the texture; empty when nothing is seen).
  TexelRect texels(int width, int height) const;

 private:
  bool any_ = false;
  Vector2 low_{}, high_{};
};

}  // namespace qt
