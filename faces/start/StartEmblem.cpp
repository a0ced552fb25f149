#include "faces/start/StartEmblem.h"

#include <cmath>

namespace qt {

namespace startemblem {

namespace {

float smooth(float a, float b, float x) {
  const float t = mathf::clamp01((x - a) / (b - a));
  return t * t * (3 - 2 * t);
}

}  // namespace

MeshPtr ensoMesh() {
  // The brush sets down at the lower left, runs anticlockwise round and lifts
  // short of closing the circle.
  constexpr int steps = 160;
  constexpr float startAngle = 215.0f, sweep = 332.0f;
  // Across the stroke: edge, body, body, edge; the edges are clear for a soft rim.
  constexpr float across[4] = {-1.0f, -0.72f, 0.72f, 1.0f};
  constexpr float alphaAcross[4] = {0.0f, 1.0f, 1.0f, 0.0f};
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<int> tris;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    const float a = (startAngle + sweep * t) * kDeg2Rad;
    // Pressed in quickly, a slow swell, thinning as the brush runs dry.
    const float press = std::sqrt(smooth(-0.01f, 0.05f, t));
    const float swell = 1.0f + 0.18f * std::sin(t * 2.6f + 0.4f) + 0.05f * std::sin(t * 23.0f);
    const float lift = 1.0f - 0.6f * smooth(0.62f, 1.0f, t);
    const float halfWidth = 0.062f * (0.55f + 0.45f * press) * swell * lift;
    const float radius = kRadius * (1.0f + 0.025f * std::sin(t * 5.1f) - 0.02f * t);
    const float dry = 1.0f - 0.85f * smooth(0.78f, 1.0f, t);
    const Vector3 dir(std::cos(a), std::sin(a), 0);
    for (int k = 0; k < 4; ++k) {
      v.push_back(dir * (radius + across[k] * halfWidth));
      uv.emplace_back(t * 3.0f, 0.5f + across[k] * 0.5f);
      colors.emplace_back(1, 1, 1, alphaAcross[k] * dry);
    }
  }
  for (int i = 0; i < steps; ++i)
    for (int k = 0; k < 3; ++k) {
      const int a = i * 4 + k, b = a + 1, c = a + 4, d = a + 5;
      // Anticlockwise in angle and outwards across: written a, b, c reads clockwise.
      tris.insert(tris.end(), {a, c, b, b, c, d});
    }
  auto mesh = Mesh::create();
  const size_t count = v.size();
  mesh->setVertices(std::move(v));
  mesh->setUV(std::move(uv));
  mesh->setColors(std::move(colors));
  mesh->setNormals(std::vector<Vector3>(count, Vector3::back()));
  mesh->setTriangles(std::move(tris));
  return mesh;
}

Texture2DPtr grainTexture() {
  constexpr int size = 128;
  auto texture = Texture2D::create(size, size);
  texture->wrapMode = WrapMode::Repeat;
  texture->mipmaps = true;
  const Color deep(0.66f, 0.47f, 0.18f), leaf(0.92f, 0.74f, 0.38f), bright(1.0f, 0.92f, 0.66f);
  constexpr float tau = 2.0f * kPi;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = static_cast<float>(x) / size, w = static_cast<float>(y) / size;
      // Whole periods only, so the grain tiles without a seam: bristle lines
      // across v, slowly wavering along u, and broad tone changes of the leaf.
      const float wave = 0.04f * std::sin(tau * u * 2.0f);
      const float bristles = 0.5f + 0.25f * std::sin(tau * (w + wave) * 19.0f) +
                             0.15f * std::sin(tau * (w - wave) * 37.0f + 1.3f) + 0.10f * std::sin(tau * (w + u) * 7.0f);
      const float tone = 0.5f + 0.5f * std::sin(tau * (u * 3.0f + w * 1.0f)) * std::cos(tau * (w * 2.0f - u));
      Color c = Color::lerp(deep, leaf, mathf::clamp01(0.6f + 0.35f * bristles));
      c = Color::lerp(c, bright, 0.3f * tone * bristles);
      // A few dry gaps between the bristles let the lacquer show through.
      const float gap = smooth(0.1f, 0.0f, bristles - 0.08f);
      texture->setPixel(x, y, c.withAlpha(1.0f - 0.7f * gap));
    }
  texture->apply();
  return texture;
}

}  // namespace startemblem

}  // namespace qt
