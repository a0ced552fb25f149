#include "puzzles/black/rules/BlackGeometry.h"

namespace qt {

bool BlackGeometry::SegmentIntersection(const Vector2& p1, const Vector2& p2, const Vector2& p3, const Vector2& p4) {
  const Vector2 a = p2 - p1;
  const Vector2 b = p3 - p4;
  const Vector2 c = p1 - p3;
  const float den = a.y * b.x - a.x * b.y;
  if (den == 0.0f) return false;
  const float alpha = b.y * c.x - b.x * c.y;
  const float beta = a.x * c.y - a.y * c.x;
  if (den > 0.0f) return alpha >= 0.0f && alpha <= den && beta >= 0.0f && beta <= den;
  return alpha <= 0.0f && alpha >= den && beta <= 0.0f && beta >= den;
}

Vector2 BlackGeometry::GetClosestPointOnLineSegment(const Vector2& a, const Vector2& b, const Vector2& p) {
  const Vector2 ab = b - a;
  const float lengthSquared = ab.sqrMagnitude();
  if (lengthSquared == 0.0f) return a;
  const float t = Vector2::dot(p - a, ab) / lengthSquared;
  if (t < 0.0f) return a;
  if (t > 1.0f) return b;
  return a + ab * t;
}

}  // namespace qt
