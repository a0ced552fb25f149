/*
 * Stateless helpers for plane geometry, curves, random picks and easing. The geometry compares
 * signs or squared lengths, so it needs no square roots. The random helpers draw from Random, so
 * adding or reordering draws changes what later calls get.
 */
#include "core/Custom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/HSBColor.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace qt {

Vector2 Custom::ToV2(const Vector3& v3) { return {v3.x, v3.y}; }

Vector3 Custom::ToV3(const Vector2& v2, float z) { return {v2.x, v2.y, z}; }

Vector2 Custom::AmplitudeV2(float amplitude) {
  // Two statements, so x is drawn first whatever the compiler's argument order.
  const float x = Random::range(-amplitude, amplitude);
  const float y = Random::range(-amplitude, amplitude);
  return {x, y};
}

// Both inner points are jittered about the same midpoint, in x and y only. With amplitude 0 the
// path is a straight line, run at half the starting speed in the middle.
std::vector<Vector3> Custom::CreateBezierPath(const Vector3& start, const Vector3& end, float amplitude) {
  const Vector3 middle = (start + end) / 2.0f;
  const Vector2 r1 = AmplitudeV2(amplitude);
  const Vector2 r2 = AmplitudeV2(amplitude);
  return {start, middle + Vector3(r1.x, r1.y, 0), middle + Vector3(r2.x, r2.y, 0), end};
}

Vector3 Custom::GetBezierPoint(float t, const std::vector<Vector3>& path) {
  if (path.size() < 4) {
    Log::error("BezierPath is out of bounds. Lenght: " + std::to_string(path.size()));
    return Vector3::zero();
  }
  const float u = 1.0f - t;
  return path[0] * (u * u * u) + path[1] * (3.0f * u * u * t) + path[2] * (3.0f * u * t * t) + path[3] * (t * t * t);
}

SceneObject* Custom::newHolder(const std::string& name, Transform* parent) {
  return Scene::current().createObject(name, parent);
}

bool Custom::SegmentIntersection(const Vector2& p1, const Vector2& p2, const Vector2& p3, const Vector2& p4) {
  const Vector2 a = p2 - p1;
  const Vector2 b = p3 - p4;
  const Vector2 c = p1 - p3;
  // Solves for the crossing without dividing: it lies alpha/den along p1-p2 and beta/den along
  // p3-p4, so both must lie between 0 and den, whichever sign den has. For (0,0)-(2,2) and
  // (0,2)-(2,0), den is -8 and alpha and beta are -4: they cross half-way along both.
  const float den = a.y * b.x - a.x * b.y;
  if (den == 0.0f) return false;
  const float alpha = b.y * c.x - b.x * c.y;
  const float beta = a.x * c.y - a.y * c.x;
  if (den > 0.0f) return alpha >= 0.0f && alpha <= den && beta >= 0.0f && beta <= den;
  return alpha <= 0.0f && alpha >= den && beta <= 0.0f && beta >= den;
}

Vector2 Custom::GetClosestPointOnLineSegment(const Vector2& a, const Vector2& b, const Vector2& p) {
  const Vector2 ab = b - a;
  const float lengthSquared = ab.sqrMagnitude();
  if (lengthSquared == 0.0f) return a;
  // The fraction of the way from a to b at which the perpendicular from p lands; outside 0..1 an
  // end point is nearest.
  const float t = Vector2::dot(p - a, ab) / lengthSquared;
  if (t < 0.0f) return a;
  if (t > 1.0f) return b;
  return a + ab * t;
}

namespace {
float triangleSign(const Vector3& p1, const Vector3& p2, const Vector3& p3) {
  return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
}
}  // namespace

// Each sign tells on which side of one edge the point lies. Three equal answers mean inside, so
// the corners may run either way round.
bool Custom::PointInTriangle(const Vector3& pt, const Vector3& v1, const Vector3& v2, const Vector3& v3) {
  const bool b1 = triangleSign(pt, v1, v2) < 0.0f;
  const bool b2 = triangleSign(pt, v2, v3) < 0.0f;
  const bool b3 = triangleSign(pt, v3, v1) < 0.0f;
  return b1 == b2 && b2 == b3;
}

Vector3 Custom::RandomCircle(float radius, float angle) {
  const float theta = angle * 360.0f * kDeg2Rad;
  return {std::sin(theta) * radius, std::cos(theta) * radius, 0.0f};
}

Vector3 Custom::RandomCircleRotationOffset(float radius, float angle, float step, bool hasRotationOffset) {
  float degrees = angle * 360.0f;
  // A step of 0.25 turns adds 45 degrees, which puts the point midway between two neighbours on
  // the plain circle.
  if (hasRotationOffset) degrees += step * 0.5f * 360.0f;
  const float theta = degrees * kDeg2Rad;
  return {std::sin(theta) * radius, std::cos(theta) * radius, 0.0f};
}

Color Custom::getColorVariation(const Color& base, float amplitude) {
  HSBColor hsb = HSBColor::FromColor(base);
  // The hue stops at the ends instead of wrapping round: 0.02 shifted by -0.05 gives 0, not 0.97.
  hsb.h = mathf::clamp(hsb.h + Random::range(-amplitude, amplitude), 0.0f, 1.0f);
  return HSBColor::ToColor(hsb);
}

int Custom::IntClamp(int value, int min, int max) {
  if (value > max) return max;
  if (value < min) return min;
  return value;
}

void Custom::IntClamp(int* value, int min, int max) {
  if (value) *value = IntClamp(*value, min, max);
}

int Custom::getRandomExcludingLastIndex(int n, int last) {
  // Also answers 0 for an empty list, so the caller must check for that before indexing.
  if (n < 2 || last < 0) return 0;
  if (last == 0) return Random::range(1, n);
  if (last == n - 1) return Random::range(0, last);
  // The list shrank under a remembered index: every index is then "not the last".
  if (last >= n) return Random::range(0, n);
  // Both sides of last hold at least one index here, because the ends were handled above. With n =
  // 5 and last = 2, draws 0 to 50 pick 3 or 4, the rest 0 or 1.
  const int r = Random::range(0, 100);
  if (r < 51) return Random::range(last + 1, n);
  return Random::range(0, last);
}

float Custom::SmootherStep(float t) { return t * t * t * (t * (6.0f * t - 15.0f) + 10.0f); }

// Keeping 0.9 per frame over 1/30 s leaves 0.9² = 0.81. A negative dt counts as 0 and keeps the
// whole gap.
float Custom::KeptAfter(float keptPerFrame, float dt) { return std::pow(keptPerFrame, 60.0f * std::max(dt, 0.0f)); }

float Custom::SmoothSteps(float t, int n) {
  for (int i = 0; i < n; ++i) t = mathf::smoothstep(0.0f, 1.0f, t);
  return t;
}

float Custom::middleLerp(float l) { return 1.0f - std::fabs(1.0f - 2.0f * mathf::clamp01(l)); }

float Custom::middleLerpAlt(float l) {
  const float c = mathf::clamp01(l);
  return c < 0.5f ? 2.0f * c : 2.0f - 2.0f * c;
}

float Custom::lerpThereAndBack(float l) { return l < 0.5f ? 2.0f * l : 2.0f - 2.0f * l; }

// Not clamped, and oldMin must differ from oldMax. Mapping 2.5 from 0..10 to 100..200 gives 125.
float Custom::MapFloat(float oldMin, float oldMax, float newMin, float newMax, float oldValue) {
  return (newMax - newMin) * (oldValue - oldMin) / (oldMax - oldMin) + newMin;
}

}  // namespace qt
