/*
 * Makes the meshes of the golden items and the factors that go with them. The circle and the quad
 * are built once and shared, while outlineMesh builds a new mesh on each call and gets its faces
 * from triangulate. The small geometry helpers assume counter-clockwise order, which triangulate
 * sets up first.
 */
#include "narrative/NarrativeShapes.h"

#include <cmath>

namespace qt::narrativeshapes {

namespace {

// Twice the signed area of the triangle o, a, b, positive for a left turn: (0,0), (1,0), (0,1)
// gives 1.
float cross(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float signedArea(const std::vector<Vector2>& p) {
  float a = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
  return a * 0.5f;
}

// Needs a, b, c counter-clockwise. A point on an edge counts as inside, so it also blocks an ear.
bool insideTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

}  // namespace

MeshPtr defaultCircle() {
  static const MeshPtr circle = Mesh::disc(0.5f, 48);
  return circle;
}

MeshPtr defaultQuad() {
  static const MeshPtr quad = Mesh::quad(2.0f, 2.0f);
  return quad;
}

std::vector<int> triangulate(const std::vector<Vector2>& outline) {
  std::vector<int> out;
  const int n = static_cast<int>(outline.size());
  if (n < 3) return out;
  // Work counter-clockwise, so an ear is a left turn.
  std::vector<int> ring(static_cast<size_t>(n));
  const bool ccw = signedArea(outline) > 0;
  for (int i = 0; i < n; ++i) ring[static_cast<size_t>(i)] = ccw ? i : n - 1 - i;
  const auto at = [&](size_t k) { return outline[static_cast<size_t>(ring[k])]; };
  // Counts the corners passed since the last clip. Without it, an outline that offers no ear would
  // keep the loop going for ever.
  size_t guard = 0;
  size_t i = 0;
  while (ring.size() > 3 && guard < 2 * ring.size() + 4) {
    const size_t m = ring.size();
    const size_t prev = (i + m - 1) % m, next = (i + 1) % m;
    const Vector2 a = at(prev), b = at(i), c = at(next);
    // The small threshold turns away straight corners as well as right turns.
    bool ear = cross(a, b, c) > 1e-9f;
    for (size_t k = 0; ear && k < m; ++k)
      if (k != prev && k != i && k != next && insideTriangle(at(k), a, b, c)) ear = false;
    if (ear) {
      // For a square the first ear is 3, 0, 1, and the remaining ring 1, 2, 3 is added after the
      // loop.
      out.insert(out.end(), {ring[prev], ring[i], ring[next]});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      guard = 0;
      // The erase moves the next corner into place i; only after the ring's last corner must i
      // wrap.
      if (i >= ring.size()) i = 0;
    } else {
      i = (i + 1) % m;
      ++guard;
    }
  }
  if (ring.size() == 3 && cross(at(0), at(1), at(2)) > 1e-9f) out.insert(out.end(), {ring[0], ring[1], ring[2]});
  return out;
}

MeshPtr outlineMesh(const std::vector<Vector2>& outline) {
  auto mesh = Mesh::create();
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const Vector2& p : outline) {
    lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y)};
    hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y)};
  }
  // The lower bound keeps the UV division below from dividing by zero when the outline is flat in
  // one direction.
  const Vector2 span{std::fmax(hi.x - lo.x, 1e-4f), std::fmax(hi.y - lo.y, 1e-4f)};
  for (const Vector2& p : outline) {
    vertices.emplace_back(p.x, p.y, 0.0f);
    uv.emplace_back((p.x - lo.x) / span.x, (p.y - lo.y) / span.y);
  }
  std::vector<int> triangles = triangulate(outline);
  // Clockwise as seen from the camera, like every front face.
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) std::swap(triangles[t + 1], triangles[t + 2]);
  mesh->setVertices(std::move(vertices));
  mesh->setUV(std::move(uv));
  mesh->setTriangles(std::move(triangles));
  std::vector<Vector3> normals(outline.size(), Vector3(0, 0, -1));
  mesh->setNormals(std::move(normals));
  return mesh;
}

float sizeMultiplier(const TouchTextSetup& setup) {
  switch (setup.shapeMesh) {
    case ShapeMesh::Circle:
      return setup.size;
    case ShapeMesh::Quad:
      // The shared quad is 2 wide, so size 3 gives scale 1.5 and a side of 3.
      return setup.size * 0.5f;
    case ShapeMesh::Custom:
      return 1.0f;
  }
  return 1.0f;
}

int rateMultiplier(ShapeMesh shape) {
  switch (shape) {
    case ShapeMesh::Circle:
      return 20;
    case ShapeMesh::Quad:
      return 15;
    case ShapeMesh::Custom:
      return 40;
  }
  return 20;
}

}  // namespace qt::narrativeshapes
