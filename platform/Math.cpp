/*
 * Turns quaternions back into Euler angles and builds, multiplies, applies and inverts 4x4
 * matrices. Matrices act on column vectors: trs and perspective fill the columns, operator* chains
 * them, and the multiply functions apply the result to points or directions. Storage is
 * column-major, so the translation sits in m[12] to m[14]. Nothing here keeps state between calls.
 */
#include "platform/Math.h"

namespace qt {

namespace {
// Brings an angle into 0..360 with 360 itself excluded: -90 becomes 270. A tiny negative such as
// -0.00001 rounds to 360 in the addition, and the last test folds it to 0.
float wrapDegrees(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f - 1e-4f) a = 0.0f;
  return a;
}
}  // namespace

// The x angle comes from asin and so lies within 90 degrees of level; a turn beyond that comes
// back as another triple for the same rotation. For example, euler(120, 0, 0) reads back as about
// (60, 180, 180).
Vector3 Quaternion::eulerAngles() const {
  // Inverse of R = Ry * Rx * Rz. Matrix entries of R:
  // r21 = -sin(x); r20 = cos(x) sin(y); r22 = cos(x) cos(y); r01 = cos(x) sin(z); r11 = cos(x) cos(z).
  const Quaternion q = normalized();
  // Rounding can push the sine just past 1, where asin would give NaN.
  const float sx = mathf::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
  float ex, ey, ez;
  // This is within about 0.26 degrees of straight up or down. There cos(x) is nearly zero, and
  // both arguments of the usual atan2 calls shrink to rounding noise.
  if (std::fabs(sx) > 0.99999f) {
    // Gimbal lock: put all of the remaining turn into y.
    ex = std::asin(sx) * kRad2Deg;
    // With z taken as 0 the first matrix column is (cos y, 0, -sin y), which stays readable at the
    // pole. Euler (90, 30, 10) comes back as about (90, 20, 0), the same rotation.
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * kRad2Deg;
    ez = 0.0f;
  } else {
    ex = std::asin(sx) * kRad2Deg;
    // Both arguments carry the factor cos(x), which is positive here and cancels out in atan2.
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * kRad2Deg;
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRad2Deg;
  }
  return {wrapDegrees(ex), wrapDegrees(ey), wrapDegrees(ez)};
}

// Each of the first three columns is an axis scaled and then rotated, and the fourth is the
// translation. A point is therefore scaled, rotated and moved, in that order: with t = (5, 0, 0),
// no rotation and scale 2, (1, 0, 0) lands on (7, 0, 0). The rotation must be of unit length, or
// it adds scaling of its own.
Matrix4x4 Matrix4x4::trs(const Vector3& t, const Quaternion& r, const Vector3& s) {
  Matrix4x4 out;
  const Vector3 cx = r * Vector3{s.x, 0, 0};
  const Vector3 cy = r * Vector3{0, s.y, 0};
  const Vector3 cz = r * Vector3{0, 0, s.z};
  out.m[0] = cx.x;
  out.m[1] = cx.y;
  out.m[2] = cx.z;
  out.m[3] = 0;
  out.m[4] = cy.x;
  out.m[5] = cy.y;
  out.m[6] = cy.z;
  out.m[7] = 0;
  out.m[8] = cz.x;
  out.m[9] = cz.y;
  out.m[10] = cz.z;
  out.m[11] = 0;
  out.m[12] = t.x;
  out.m[13] = t.y;
  out.m[14] = t.z;
  out.m[15] = 1;
  return out;
}

// The aspect must not be zero and the two planes must differ, since both are divided by. Depth
// maps to -1 at zNear and 1 at zFar: with planes 1 and 3 the terms are 2 and -3, so z = 1 gives -1
// / 1 and z = 3 gives 3 / 3.
Matrix4x4 Matrix4x4::perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  // Left-handed view space (+z forward) to GL clip space.
  Matrix4x4 p;
  // A 90 degree field of view gives f = 1; a narrower one gives a larger f and so a larger
  // picture.
  const float f = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
  // A new matrix starts as the identity; a leftover 1 in the last corner would make w equal z + 1.
  for (float& v : p.m) v = 0;
  p.at(0, 0) = f / aspect;
  p.at(1, 1) = f;
  p.at(2, 2) = (zFar + zNear) / (zFar - zNear);
  p.at(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
  // Copies view depth into w, so the later division by w makes far things smaller.
  p.at(3, 2) = 1.0f;
  return p;
}

// The right-hand matrix acts first: (a * b) applied to v equals a applied to (b applied to v).
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
      r.at(row, c) = s;
    }
  return r;
}

Vector3 Matrix4x4::multiplyPoint(const Vector3& p) const {
  const Vector4 v = multiply({p.x, p.y, p.z, 1});
  // A perspective matrix gives w = 0 for points in the camera's plane; those come back undivided.
  const float w = v.w != 0 ? v.w : 1.0f;
  return {v.x / w, v.y / w, v.z / w};
}

Vector4 Matrix4x4::multiply(const Vector4& v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
          at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

// Leaves out the fourth column, so a direction is rotated and scaled but not moved.
Vector3 Matrix4x4::multiplyVector(const Vector3& v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

// Fills the adjugate, whose cofactors are already transposed, and divides it by the determinant. A
// singular matrix gives the identity, so the result alone does not show that inversion failed.
Matrix4x4 Matrix4x4::inverse() const {
  // Cofactor expansion; the matrices here are small and rarely inverted.
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] -
           a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] +
           a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] -
           a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] +
            a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
            a[8] * a[2] * a[5];
  // Reuses the first column of cofactors, so the determinant costs four more products.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4x4 out;
  // The limit is absolute: a uniform scale of 0.00005 has a determinant of 1.25e-13 and already
  // counts as singular.
  if (std::fabs(det) < 1e-12f) return out;
  det = 1.0f / det;
  for (int i = 0; i < 16; ++i) out.m[i] = inv[i] * det;
  return out;
}

}  // namespace qt
