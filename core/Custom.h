#pragma once
// Static maths and scene helpers shared by every subsystem. Other code relies
// on the exact shapes of these formulas, so change none of them lightly.
#include <string>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/Random.h"

namespace qt {

class SceneObject;
class Transform;

class Custom {
 public:
  static Vector2 ToV2(const Vector3& v3);
  static Vector3 ToV3(const Vector2& v2, float z);

  // A random offset in the square [-a, a]²; x is drawn before y.
  static Vector2 AmplitudeV2(float amplitude);

  // Four control points: start, two jittered points about the middle, end.
  static std::vector<Vector3> CreateBezierPath(const Vector3& start, const Vector3& end, float amplitude);
  // Cubic Bézier over the first four points; zero (and an error) for shorter paths.
  static Vector3 GetBezierPoint(float t, const std::vector<Vector3>& path);

  // An empty scene object, a child of `parent` when one is given.
  static SceneObject* newHolder(const std::string& name, Transform* parent = nullptr);

  // End points count as meeting; parallel segments (collinear ones too) never meet.
  static bool SegmentIntersection(const Vector2& p1, const Vector2& p2, const Vector2& p3, const Vector2& p4);
  // A degenerate segment (A = B) answers A.
  static Vector2 GetClosestPointOnLineSegment(const Vector2& a, const Vector2& b, const Vector2& p);
  // Only x and y are looked at.
  static bool PointInTriangle(const Vector3& pt, const Vector3& v1, const Vector3& v2, const Vector3& v3);

  // `angle` is in turns: 0 points up, a quarter turn points right.
  static Vector3 RandomCircle(float radius, float angle);
  // As RandomCircle, turned on by half a `step` when `hasRotationOffset`.
  static Vector3 RandomCircleRotationOffset(float radius, float angle, float step, bool hasRotationOffset);

  // The same colour with its hue shifted by up to ±amplitude (alpha kept).
  static Color getColorVariation(const Color& base, float amplitude);

  static int IntClamp(int value, int min, int max);
  // Clamps in place; the pointer makes the change visible at the call site.
  static void IntClamp(int* value, int min, int max);

  // A random index in [0, n) other than `last`; above `last` with probability 0.51.
  static int getRandomExcludingLastIndex(int n, int last);

  // What part of a gap is left after `dt` seconds of an ease that keeps
  // `keptPerFrame` of it each 1/60 s frame: keptPerFrame^(60·dt). Eases
  // written per frame keep their speed at any frame rate this way.
  static float KeptAfter(float keptPerFrame, float dt);

  // Quintic ease t³(t(6t − 15) + 10), not clamped.
  static float SmootherStep(float t);
  // smoothstep(0, 1, t) applied `n` times.
  static float SmoothSteps(float t, int n);
  // 0 at both ends, 1 in the middle (input clamped).
  static float middleLerp(float l);
  static float middleLerpAlt(float l);
  // The same tent without clamping.
  static float lerpThereAndBack(float l);

  static float MapFloat(float oldMin, float oldMax, float newMin, float newMax, float oldValue);

  // Shuffles in place (each element swapped with one at or after it) and returns the same list.
  template <typename T>
  static std::vector<T>& Shuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count - 1; ++i) {
      const int j = Random::range(i, count);
      std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
    return list;
  }
};

}  // namespace qt
