/*
 * Supplies small value types that own no memory, with scalar helpers beneath them. Binary
 * operators return new values, and the compound assignments change the left side in place.
 * Rotations run from Euler degrees through angleAxis into quaternions, which turn vectors directly
 * or become matrix columns in trs. Interpolation clamps t to 0..1 unless the name says unclamped.
 * Normalising something of almost no length gives a fixed value instead of dividing by nearly
 * zero.
 */
#pragma once
// Vector, quaternion and colour types in the game's conventions: x right, y up,
// +z away from the camera (left-handed), Euler angles in degrees applied z, x, y.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qt {

inline constexpr float kPi = 3.14159265358979323846f;
// Angles are degrees at the interfaces and radians only inside the trigonometric calls, so convert
// on the way in and out.
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

namespace mathf {
// NaN fails both comparisons and passes through unchanged.
inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
// lerp(10, 20, 1.5) stops at 20, while lerpUnclamped carries on to 25.
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 instead of a division by zero. The ends may run downwards: inverseLerp(10, 0,
// 2.5) is -7.5 / -10 = 0.75.
inline float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }
// Hermite step between from and to by t (t clamped to 0..1).
inline float smoothstep(float from, float to, float t) {
  t = clamp01(t);
  // Flattens the curve at both ends: t = 0.25 becomes 0.0625 * 2.5 = 0.15625, so a step from 0 to
  // 100 has reached 15.625.
  t = t * t * (3.0f - 2.0f * t);
  return to * t + from * (1.0f - t);
}
// Zero counts as positive, so the result is never 0.
inline float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
// The tolerance grows with the larger value: 1000000 and 1000000.5 match, but 0 and 1e-7 do not.
// The tiny floor is needed for two zeros, as the comparison is strict.
inline bool approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-37f * 8.0f);
}
// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
inline int roundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// Using floor makes negative input wrap upwards: repeat(-30, 360) is -30 + 360 = 330. The length
// must be positive. The clamp catches rounding at the edges, so the result can equal length.
inline float repeat(float t, float length) { return clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float moveTowards(float current, float target, float maxDelta) {
  // Returning the target itself avoids overshoot and leftover rounding: from 9 towards 10 with a
  // step of 3 gives exactly 10. A negative step moves away from the target.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + sign(target - current) * maxDelta;
}
}  // namespace mathf

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(const Vector2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vector2& operator-=(const Vector2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Exact comparison, with no tolerance; values that were computed in different ways may differ in
  // the last bit.
  constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Cheaper than magnitude for comparing lengths, as long as the other side is squared too.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const {
    const float m = magnitude();
    // A vector no longer than 0.00001 has no dependable direction and gives zero, so the result is
    // not always of unit length.
    return m > 1e-5f ? *this / m : zero();
  }
  static constexpr float dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
  static Vector2 lerp(const Vector2& a, const Vector2& b, float t) {
    t = mathf::clamp01(t);
    return a + (b - a) * t;
  }
  static Vector2 lerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
};
constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // A Vector2 can be passed wherever a Vector3 is expected and lands on the z = 0 plane.
  constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine's
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(const Vector3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vector3& operator-=(const Vector3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
  // Explicit because it drops z; the widening direction loses nothing and is implicit.
  constexpr explicit operator Vector2() const { return {x, y}; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const {
    const float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
  }
  static constexpr float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order matters, since swapping a and b flips the sign. Here right cross up gives forward.
  static constexpr Vector3 cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // Multiplies component by component, unlike dot, which adds the products up.
  static constexpr Vector3 scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
  static Vector3 lerp(const Vector3& a, const Vector3& b, float t) {
    t = mathf::clamp01(t);
    return a + (b - a) * t;
  }
  static Vector3 lerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
};
constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

// Carries the fourth coordinate through a matrix: multiplyPoint sets w to 1 so that the
// translation takes part, then divides by the resulting w.
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

struct Quaternion {
  // The default is the identity rotation, not all zeros.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  // The axis may have any length above the normalising limit. Half the angle is used because
  // rotating a vector applies the quaternion twice: 90 degrees about up gives about (0, 0.707, 0,
  // 0.707).
  static Quaternion angleAxis(float degrees, const Vector3& axis) {
    const Vector3 a = axis.normalized();
    const float half = degrees * kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
  }
  // z first, then x, then y: Qy * Qx * Qz.
  static Quaternion euler(float ex, float ey, float ez) {
    // In a product the right-hand factor acts first, so this order must match the one eulerAngles
    // undoes.
    return angleAxis(ey, Vector3::up()) * angleAxis(ex, Vector3::right()) * angleAxis(ez, Vector3::forward());
  }
  static Quaternion euler(const Vector3& e) { return euler(e.x, e.y, e.z); }

  // Combines two rotations, with q applied first; swapping the operands generally gives another
  // rotation.
  constexpr Quaternion operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // A shorter form of q * v * conjugate(q), valid only for unit quaternions. With 90 degrees about
  // up and v = forward, t is about (1.414, 0, 0), t * w adds (1, 0, 0) and the last cross product
  // adds (0, 0, -1), which leaves right.
  Vector3 operator*(const Vector3& v) const {
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::cross(u, v) * 2.0f;
    return v + t * w + Vector3::cross(u, t);
  }
  // Compares components, so q and -q differ here although they are the same rotation; angle treats
  // them as equal.
  constexpr bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
  constexpr Quaternion conjugate() const { return {-x, -y, -z, w}; }
  Quaternion normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    // A quaternion of almost no length becomes the identity.
    return m > 1e-9f ? Quaternion{x / m, y / m, z / m, w / m} : identity();
  }
  // Undoes the rotation and has unit length even when this quaternion does not.
  Quaternion inverse() const { return conjugate().normalized(); }
  static constexpr float dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Component-wise lerp the shorter way round, then normalise.
  static Quaternion nlerp(const Quaternion& a, Quaternion b, float t) {
    t = mathf::clamp01(t);
    // b and -b are the same rotation, and a negative dot means that b as given lies the long way
    // round.
    if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  // The result lies in 0..180 degrees. The absolute value makes q and -q equal, and the cap at 1
  // keeps rounding from giving acos a value it answers with NaN.
  static float angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
    // Close to 1, acos magnifies rounding errors, so turns below about 0.16 degrees are reported
    // as 0. A dot of 0.7071 gives 2 * 45 = 90 degrees.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
  }
  // Euler angles in the same z-x-y convention, each in 0..360.
  Vector3 eulerAngles() const;
};

// Defaults to opaque black. The arithmetic does not clamp, so sums can leave 0..1: white plus
// white has 2 in every channel.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  // Scales alpha as well: white * 0.5 is half transparent, not an opaque grey. Follow it with
  // withAlpha to set the opacity separately.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  static Color lerp(const Color& x, const Color& y, float t) {
    t = mathf::clamp01(t);
    return x + (y - x) * t;
  }
  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// Column-major 4x4 matrix (m[col*4+row]).
struct Matrix4x4 {
  // Starts as the identity, which inverse relies on for its singular case and trs and perspective
  // overwrite.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 trs(const Vector3& t, const Quaternion& r, const Vector3& s);
  static Matrix4x4 perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  // Takes the row first, although columns are stored together: at(0, 3) is m[12], the x
  // translation.
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 multiplyPoint(const Vector3& p) const;
  Vector4 multiply(const Vector4& v) const;
  Vector3 multiplyVector(const Vector3& v) const;
  Matrix4x4 inverse() const;
};

}  // namespace qt
