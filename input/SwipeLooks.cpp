#include "input/SwipeLooks.h"

#include <cmath>

namespace qt {

namespace swipelooks {

namespace {

// Front faces wind clockwise in the xy plane (as Mesh::quad does), whatever
// order the builder found the corners in.
void addTriangle(const std::vector<Vector3>& v, std::vector<int>& tris, int a, int b, int c) {
  const Vector3 ab = v[static_cast<size_t>(b)] - v[static_cast<size_t>(a)];
  const Vector3 ac = v[static_cast<size_t>(c)] - v[static_cast<size_t>(a)];
  if (ab.x * ac.y - ab.y * ac.x > 0) std::swap(b, c);
  tris.insert(tris.end(), {a, b, c});
}

// An open polyline as a strip with mitred joints; the width narrows to
// `endFactor` at both ends, like a brush lifted at the tips.
void addStroke(const std::vector<Vector2>& points, float width, float endFactor, std::vector<Vector3>& v,
               std::vector<int>& tris) {
  const size_t n = points.size();
  if (n < 2) return;
  const int base = static_cast<int>(v.size());
  for (size_t i = 0; i < n; ++i) {
    const Vector2 in = i > 0 ? (points[i] - points[i - 1]).normalized() : (points[1] - points[0]).normalized();
    const Vector2 out = i + 1 < n ? (points[i + 1] - points[i]).normalized() : in;
    const Vector2 tangent = (in + out).normalized();
    const Vector2 normal(-tangent.y, tangent.x);
    const Vector2 inNormal(-in.y, in.x);
    // The miter keeps the strip's width across a bend.
    const float miter = 1.0f / std::max(0.35f, Vector2::dot(normal, inNormal));
    const float half = width * 0.5f * ((i == 0 || i + 1 == n) ? endFactor : 1.0f) * miter;
    v.emplace_back(points[i] + normal * half);
    v.emplace_back(points[i] - normal * half);
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    const int a = base + static_cast<int>(i) * 2;
    addTriangle(v, tris, a, a + 1, a + 2);
    addTriangle(v, tris, a + 1, a + 3, a + 2);
  }
}

float directionAngle(Direction d) {
  switch (d) {
    case Direction::right:
      return 0.0f;
    case Direction::up:
      return 90.0f;
    case Direction::left:
      return 180.0f;
    case Direction::down:
      return 270.0f;
  }
  return 0.0f;
}

}  // namespace

MeshPtr arrowMesh(Direction pointsTo) {
  std::vector<Vector3> v;
  std::vector<int> tris;
  // Drawn pointing right with the outer edge of the tip on the origin, so an
  // indicator placed near a screen edge lies wholly inside the face; then
  // turned. The chevron's mitred corner reaches kTipMiter past its middle
  // line. Chevron and shaft are wide enough (about 1/80 and 1/110 of a 9-unit
  // face) to stay visible on a small screen and to read as a stroke on a large one.
  constexpr float kTipMiter = 0.08f;  // 0.11 / 2 / cos 45°
  addStroke({{-0.2f - kTipMiter, 0.2f}, {-kTipMiter, 0.0f}, {-0.2f - kTipMiter, -0.2f}}, 0.11f, 0.7f, v, tris);
  addStroke({{-0.4f - kTipMiter, 0.0f}, {-0.22f - kTipMiter, 0.0f}, {-0.04f - kTipMiter, 0.0f}}, 0.08f, 0.75f, v, tris);
  const float a = directionAngle(pointsTo) * kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  for (Vector3& p : v) p = {p.x * c - p.y * s, p.x * s + p.y * c, 0};
  std::vector<int> turned;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) addTriangle(v, turned, tris[i], tris[i + 1], tris[i + 2]);
  auto mesh = Mesh::create();
  const size_t count = v.size();
  mesh->setVertices(std::move(v));
  mesh->setTriangles(std::move(turned));
  mesh->setNormals(std::vector<Vector3>(count, Vector3::back()));
  return mesh;
}

Vector2 arrowCentre(Direction pointsTo) {
  const float a = directionAngle(pointsTo) * kDeg2Rad;
  return {-0.24f * std::cos(a), -0.24f * std::sin(a)};
}

Texture2DPtr gradientTexture(const std::vector<Color>& colors) {
  auto texture = Texture2D::create(std::max(static_cast<int>(colors.size()), 1), 1);
  texture->wrapMode = WrapMode::Clamp;
  texture->mipmaps = false;
  for (size_t i = 0; i < colors.size(); ++i) texture->setPixel(static_cast<int>(i), 0, colors[i]);
  texture->apply();
  return texture;
}

MeshPtr ringMesh(float innerRadius, float outerRadius, int segments) {
  segments = std::max(segments, 3);
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<int> tris;
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const Vector3 dir(std::cos(a), std::sin(a), 0);
    v.push_back(dir * outerRadius);
    v.push_back(dir * innerRadius);
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    uv.emplace_back(u, 1.0f);
    uv.emplace_back(u, 0.0f);
  }
  for (int i = 0; i < segments; ++i) {
    const int a = i * 2, b = ((i + 1) % segments) * 2;
    addTriangle(v, tris, a, a + 1, b);
    addTriangle(v, tris, a + 1, b + 1, b);
  }
  auto mesh = Mesh::create();
  const size_t count = v.size();
  mesh->setVertices(std::move(v));
  mesh->setUV(std::move(uv));
  mesh->setNormals(std::vector<Vector3>(count, Vector3::back()));
  mesh->setTriangles(std::move(tris));
  return mesh;
}

Texture2DPtr strokeTexture() {
  constexpr int width = 128, height = 16;
  auto texture = Texture2D::create(width, height);
  texture->wrapMode = WrapMode::Clamp;
  const Color tail(0.86f, 0.66f, 0.30f, 1), head(1.0f, 0.93f, 0.72f, 1);
  for (int x = 0; x < width; ++x) {
    const float s = (static_cast<float>(x) + 0.5f) / width;
    // Tail from 0.25 up to the head at 0.75, nothing ahead of it.
    const float t = mathf::clamp01((s - 0.25f) / 0.5f);
    const float ahead = s > 0.75f ? mathf::clamp01(1.0f - (s - 0.75f) / 0.02f) : 1.0f;
    const float along = std::pow(t, 1.8f) * ahead;
    const Color c = Color::lerp(tail, head, std::pow(t, 4.0f));
    for (int y = 0; y < height; ++y) {
      const float across = std::sin(kPi * (static_cast<float>(y) + 0.5f) / height);
      texture->setPixel(x, y, c.withAlpha(along * std::pow(across, 1.5f)));
    }
  }
  texture->apply();
  return texture;
}

Vector2 strokeTextureScale() { return {0.5f, 1.0f}; }
Vector2 strokeTextureOffset(float scroll) { return {0.75f + scroll, 0.0f}; }

void styleTutorialStroke(LineRenderer& line, const Color& gold) {
  line.useWorldSpace = false;
  line.style.alignment = LineAlignment::TransformZ;
  line.setWidth(0.34f, 0.12f);
  line.setColors(Color::white(), gold.withAlpha(0.9f));
  auto material = Material::create("Unlit/Transparent");
  material->name = "swipeFeedbackStroke";
  material->setMainTexture(strokeTexture());
  material->setMainTextureScale(strokeTextureScale());
  material->setMainTextureOffset(strokeTextureOffset(0));
  line.setSharedMaterial(material);
}

void styleFingerTrail(LineRenderer& line, const Color& gold) {
  line.useWorldSpace = true;
  line.style.alignment = LineAlignment::TransformZ;
  // Oldest point first: the trail thins and fades behind the finger.
  line.setWidth(0.01f, 0.07f);
  line.setColors(gold.withAlpha(0.0f), gold.withAlpha(0.4f));
  auto material = Material::create("Unlit/Transparent Color");
  material->name = "fingerTrail";
  line.setSharedMaterial(material);
}

}  // namespace swipelooks

}  // namespace qt
