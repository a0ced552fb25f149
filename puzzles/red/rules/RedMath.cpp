/*
 * Answers geometric questions about one triangle or a pair, from plain vertex arrays and without
 * state. The comparisons between triangles all rest on sameVertex, so its tolerance decides what
 * is a shared corner and, through verticesShared, what is a shared edge.
 */
#include "puzzles/red/rules/RedMath.h"

#include "core/Custom.h"

namespace qt::RedMath {

bool sameVertex(const Vector2& a, const Vector2& b) { return (a - b).sqrMagnitude() < VERTEX_EPSILON_SQR; }

// The minus turns y-down into y-up before the shift by 2: design (0, 0) lands on (-5, 3), and
// (400, 400) on (5, -7).
Vector2 designToFace(float px, float py) {
  return {Custom::MapFloat(0, 400, -5, 5, px), -Custom::MapFloat(0, 400, -5, 5, py) - 2};
}

// Once a is not strictly highest, b or c is at least as high, so one more comparison settles it.
// Heights 3, 3, 0 start at b.
RedVertices orderVertices(const Vector2& a, const Vector2& b, const Vector2& c) {
  if (a.y > b.y && a.y > c.y) return {a, b, c};
  if (b.y > c.y) return {b, c, a};
  return {c, a, b};
}

int sharedVertexCount(const RedVertices& t1, const RedVertices& t2) {
  int n = 0;
  for (const Vector2& a : t1)
    for (const Vector2& b : t2)
      if (sameVertex(a, b)) ++n;
  return n;
}

bool verticesShared(const RedVertices& t1, const RedVertices& t2) { return sharedVertexCount(t1, t2) > 1; }

bool HasPointFromOtherTriangle(const Vector2& point, const RedVertices& other) {
  for (const Vector2& v : other)
    if (sameVertex(point, v)) return true;
  return false;
}

std::optional<int> PointIsNotPartOfOtherTriangle(const RedVertices& first, const RedVertices& next) {
  for (int i = 0; i < 3; ++i)
    if (!HasPointFromOtherTriangle(first[static_cast<size_t>(i)], next)) return i;
  return std::nullopt;
}

Vector2 center(const RedVertices& t) { return (t[0] + t[1] + t[2]) / 3.0f; }

bool contains(const RedVertices& t, const Vector2& p) {
  return Custom::PointInTriangle(Vector3(p.x, p.y, 0), Vector3(t[0].x, t[0].y, 0), Vector3(t[1].x, t[1].y, 0),
                                 Vector3(t[2].x, t[2].y, 0));
}

std::pair<Vector2, Vector2> longestFreeEdge(const RedVertices& t, const std::array<bool, 3>& free) {
  std::pair<Vector2, Vector2> kept{Vector2::zero(), Vector2::zero()};
  float keptLength = 0;
  for (size_t i = 0; i < 3; ++i) {
    if (!free[i]) continue;
    const Vector2 a = t[i], b = t[(i + 1) % 3];
    const float length = (b - a).magnitude();
    // Strictly longer, so a free edge of zero length does not replace the zero pair.
    if (length > keptLength) {
      kept = {a, b};
      keptLength = length;
    }
  }
  return kept;
}

}  // namespace qt::RedMath
