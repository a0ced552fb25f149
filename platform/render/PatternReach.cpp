#include "platform/render/PatternReach.h"

#include <algorithm>
#include <cmath>

namespace qt {

namespace {
struct Corner {
  float c[4];  // clip x, y, z, w
  float u, v;
};

Corner between(const Corner& a, const Corner& b, float t) {
  Corner r{};
  for (int i = 0; i < 4; ++i) r.c[i] = a.c[i] + (b.c[i] - a.c[i]) * t;
  r.u = a.u + (b.u - a.u) * t;
  r.v = a.v + (b.v - a.v) * t;
  return r;
}

// Signed distance to one of the six planes of the view volume (-w <= x, y, z <= w):
// attributes are linear in clip space, so the polygon is clipped there.
float inside(const Corner& p, int plane) {
  const float w = p.c[3], a = p.c[plane / 2];
  return plane % 2 == 0 ? w + a : w - a;
}
}  // namespace

TexelRect TexelRect::joined(const TexelRect& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

void PatternReach::addTriangle(const Vector4 clip[3], const Vector2 uv[3], int keep) {
  // Sutherland-Hodgman: a triangle cut by six planes keeps at most nine corners.
  Corner polygon[12], next[12];
  int n = 3;
  for (int i = 0; i < 3; ++i) polygon[i] = {{clip[i].x, clip[i].y, clip[i].z, clip[i].w}, uv[i].x, uv[i].y};
  for (int plane = 0; plane < 6 && n > 0; ++plane) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const Corner& a = polygon[i];
      const Corner& b = polygon[(i + 1) % n];
      const float da = inside(a, plane), db = inside(b, plane);
      if (da >= 0) next[m++] = a;
      if ((da >= 0) != (db >= 0)) next[m++] = between(a, b, da / (da - db));
    }
    n = m;
    std::copy(next, next + n, polygon);
  }
  if (keep != 0 && n >= 3) {
    // Twice the signed area of what is left, in normalised device coordinates
    // (w > 0 inside the view volume).
    float area = 0;
    for (int i = 0; i < n; ++i) {
      const Corner& a = polygon[i];
      const Corner& b = polygon[(i + 1) % n];
      area += a.c[0] / a.c[3] * (b.c[1] / b.c[3]) - b.c[0] / b.c[3] * (a.c[1] / a.c[3]);
    }
    if (!(keep > 0 ? area > 0 : area < 0)) return;
  }
  for (int i = 0; i < n; ++i) {
    const Vector2 p{polygon[i].u, polygon[i].v};
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!any_) {
      low_ = high_ = p;
      any_ = true;
    }
    low_ = {std::min(low_.x, p.x), std::min(low_.y, p.y)};
    high_ = {std::max(high_.x, p.x), std::max(high_.y, p.y)};
  }
}

TexelRect PatternReach::texels(int width, int height) const {
  if (!any_ || width <= 0 || height <= 0) return {};
  // A bilinear read at u touches texels floor(u * size - 0.5) and the one
  // after, one texel more on each side absorbs rounding, and a read beyond
  // the edge takes the edge's texels (the pattern is clamped).
  const auto span = [](float low, float high, int size, int& from, int& to) {
    const float s = static_cast<float>(size), last = s - 1.0f;
    from = static_cast<int>(std::clamp(std::floor(low * s - 0.5f) - 1.0f, 0.0f, last));
    to = static_cast<int>(std::clamp(std::floor(high * s - 0.5f) + 2.0f, 0.0f, last)) + 1;
  };
  TexelRect r;
  span(low_.x, high_.x, width, r.x0, r.x1);
  span(low_.y, high_.y, height, r.y0, r.y1);
  return r;
}

}  // namespace qt
