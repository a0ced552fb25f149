#include "puzzles/black/rules/BlackGeometry.h"

#include <algorithm>
#include <cmath>

namespace qt::blackgeometry {
namespace {

struct D2 {
  double x, y;
};

D2 d2(const Vector2& v) { return {static_cast<double>(v.x), static_cast<double>(v.y)}; }
D2 sub(const D2& a, const D2& b) { return {a.x - b.x, a.y - b.y}; }
double cross(const D2& a, const D2& b) { return a.x * b.y - a.y * b.x; }
double dot(const D2& a, const D2& b) { return a.x * b.x + a.y * b.y; }
double length(const D2& a) { return std::sqrt(dot(a, a)); }

// Signed distances of c and d from the line through a and b.
void sides(const D2& a, const D2& b, const D2& c, const D2& d, double& dc, double& dd) {
  const D2 ab = sub(b, a);
  const double len = length(ab);
  dc = cross(ab, sub(c, a)) / len;
  dd = cross(ab, sub(d, a)) / len;
}

bool sameSide(double a, double b) { return (a > TOLERANCE && b > TOLERANCE) || (a < -TOLERANCE && b < -TOLERANCE); }
bool onLine(double a, double b) { return std::fabs(a) <= TOLERANCE && std::fabs(b) <= TOLERANCE; }

double pointToSegment(const D2& p, const D2& a, const D2& b) {
  const D2 ab = sub(b, a);
  const double len2 = dot(ab, ab);
  const double t = len2 > 0 ? std::clamp(dot(sub(p, a), ab) / len2, 0.0, 1.0) : 0.0;
  return length(sub(p, {a.x + ab.x * t, a.y + ab.y * t}));
}

}  // namespace

bool closerThan(double distance, double radius) { return distance < radius - TOLERANCE; }

bool clearlyNearer(double distance, double best) { return distance < best - TOLERANCE; }

bool segmentsCross(const Vector2& p1, const Vector2& p2, const Vector2& q1, const Vector2& q2) {
  const D2 a = d2(p1), b = d2(p2), c = d2(q1), d = d2(q2);
  const bool pPoint = length(sub(b, a)) <= TOLERANCE;
  const bool qPoint = length(sub(d, c)) <= TOLERANCE;
  // A segment shrunk to a point has no direction, so like parallel segments
  // it crosses nothing (a line whose start sits on its target's centre).
  if (pPoint || qPoint) return false;
  double dc, dd, da, db;
  sides(a, b, c, d, dc, dd);
  sides(c, d, a, b, da, db);
  if (onLine(dc, dd) || onLine(da, db)) return false;
  return !sameSide(dc, dd) && !sameSide(da, db);
}

double distanceToSegment(const Vector2& point, const Vector2& a, const Vector2& b) {
  return pointToSegment(d2(point), d2(a), d2(b));
}

}  // namespace qt::blackgeometry
