#pragma once
// Small matrix helpers the renderer needs beyond platform/Math.h.
#include <cmath>

#include "platform/Math.h"

namespace qt::render {

// Inverse transpose of the upper 3x3 (column-major), for normals under
// non-uniform scale.
inline void normalMatrix(const Matrix4x4& m, float out[9]) {
  const float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
  const float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
  const float g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const float det = a * A + b * B + c * C;
  const float s = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
  // Column-major: out[col * 3 + row] is the cofactor of (row, col) over det.
  out[0] = A * s;
  out[1] = -(b * i - c * h) * s;
  out[2] = (b * f - c * e) * s;
  out[3] = B * s;
  out[4] = (a * i - c * g) * s;
  out[5] = -(a * f - c * d) * s;
  out[6] = C * s;
  out[7] = -(a * h - b * g) * s;
  out[8] = (a * e - b * d) * s;
}

inline Vector3 applyNormal(const float n[9], const Vector3& v) {
  return Vector3{n[0] * v.x + n[3] * v.y + n[6] * v.z, n[1] * v.x + n[4] * v.y + n[7] * v.z,
                 n[2] * v.x + n[5] * v.y + n[8] * v.z}
      .normalized();
}

// Pixels (origin bottom-left) to GL clip space.
inline Matrix4x4 pixelProjection(float width, float height) {
  Matrix4x4 p;
  p.at(0, 0) = 2.0f / width;
  p.at(1, 1) = 2.0f / height;
  p.at(2, 2) = -1.0f;
  p.at(0, 3) = -1.0f;
  p.at(1, 3) = -1.0f;
  return p;
}

}  // namespace qt::render
