/*
 * Builds simple shapes, merges meshes and derives bounds, normals and tangents from the stored
 * vertex arrays. Data goes in through the setters, which replace a whole channel and raise the
 * version, or through the edit accessors followed by markChanged(). Vertices must be set before
 * triangles, because the triangle setter checks indices against the current vertex count. Normals
 * and tangents are worked out from positions and triangles, tangents from texture coordinates too,
 * so those have to be in place first.
 */
#include "platform/render/Mesh.h"

#include <atomic>
#include <string>

#include "platform/Log.h"
#include "platform/render/MatrixUtil.h"

namespace qt {

// Both corners are read before the box is overwritten, since min() and max() depend on the fields
// being replaced. An x range of -1..1 given a point at 3 becomes -1..3, stored as centre 1 and
// extent 2.
void Bounds::encapsulate(const Vector3& p) {
  const Vector3 lo = min(), hi = max();
  *this = fromMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                     {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
}

// Points lying exactly on a face count as inside.
bool Bounds::contains(const Vector3& p) const {
  const Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// The counter is atomic, so meshes may be constructed on several threads without sharing a number.
// It starts at 1, which leaves 0 free to mean no mesh.
uint64_t Mesh::nextId() {
  static std::atomic<uint64_t> counter{1};
  return counter++;
}

// Corners run bottom left, top left, top right, bottom right as seen from -z, the order
// writeQuadTriangles() also expects. Tangents are computed last because they read the positions,
// uv and triangles; here they come out along +x, the direction in which u grows.
MeshPtr Mesh::quad(float width, float height) {
  auto m = create();
  const float hw = width * 0.5f, hh = height * 0.5f;
  m->setVertices({{-hw, -hh, 0}, {-hw, hh, 0}, {hw, hh, 0}, {hw, -hh, 0}});
  m->setUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  m->setNormals({Vector3::back(), Vector3::back(), Vector3::back(), Vector3::back()});
  m->setTriangles({0, 1, 2, 0, 2, 3});
  m->recalculateTangents();
  return m;
}

MeshPtr Mesh::disc(float radius, int segments) {
  auto m = create();
  // Fewer than three slices would enclose no area, and zero would divide by zero in the angle
  // below.
  segments = std::max(segments, 3);
  std::vector<Vector3> v{{0, 0, 0}};
  std::vector<Vector2> uv{{0.5f, 0.5f}};
  std::vector<int> tri;
  for (int i = 0; i < segments; ++i) {
    // Counter-clockwise in angle from +x, which is clockwise seen from -z
    // once the triangle is written centre, next, current.
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    v.push_back({std::cos(a) * radius, std::sin(a) * radius, 0});
    uv.push_back({0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
    // Vertex 0 is the centre, so the rim starts at 1. The modulo closes the ring: with 3 segments
    // the last slice has cur 3 and next 3 % 3 + 1 = 1.
    const int cur = i + 1, next = (i + 1) % segments + 1;
    tri.insert(tri.end(), {0, next, cur});
  }
  m->setVertices(std::move(v));
  m->setUV(std::move(uv));
  m->setNormals(std::vector<Vector3>(static_cast<size_t>(segments) + 1, Vector3::back()));
  m->setTriangles(std::move(tri));
  return m;
}

MeshPtr Mesh::box(const Vector3& size) {
  auto m = create();
  const Vector3 h = size * 0.5f;
  std::vector<Vector3> v;
  std::vector<Vector3> n;
  std::vector<Vector2> uv;
  std::vector<int> tri;
  // Each side: its outward normal and two in-plane axes chosen so that
  // (right, up) seen from outside winds clockwise.
  const Vector3 normals[6] = {Vector3::back(),  Vector3::forward(), Vector3::left(),
                              Vector3::right(), Vector3::up(),      Vector3::down()};
  // Each side gets four vertices of its own, 24 in all, because a corner shared between sides
  // could hold only one normal and the edges would not look sharp.
  for (const Vector3& nrm : normals) {
    // The top and bottom need another up axis: their normal is parallel to Vector3::up(), so the
    // cross product below would be zero and the side would collapse.
    const Vector3 up = std::fabs(nrm.y) > 0.5f ? Vector3::forward() : Vector3::up();
    const Vector3 right = Vector3::cross(nrm, up);  // the viewer's right, looking at the side
    // The normal has one nonzero component, so this product picks the half size along that axis
    // and puts c at the middle of the side.
    const Vector3 c{nrm.x * h.x, nrm.y * h.y, nrm.z * h.z};
    const Vector3 r{right.x * h.x, right.y * h.y, right.z * h.z};
    const Vector3 u{up.x * h.x, up.y * h.y, up.z * h.z};
    const int base = static_cast<int>(v.size());
    v.insert(v.end(), {c - r - u, c - r + u, c + r + u, c + r - u});
    n.insert(n.end(), {nrm, nrm, nrm, nrm});
    uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    tri.insert(tri.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  m->setVertices(std::move(v));
  m->setNormals(std::move(n));
  m->setUV(std::move(uv));
  m->setTriangles(std::move(tri));
  return m;
}

// Works in two passes: the first finds which channels occur and the total sizes, the second
// appends the transformed data. Parts with a null mesh are skipped in both. The source meshes are
// only read during the call, and the result keeps no pointer to them.
MeshPtr Mesh::combine(const std::vector<CombineInstance>& parts) {
  auto out = create();
  bool anyUV = false, anyNormals = false, anyColors = false, anyTangents = false;
  size_t vertexTotal = 0, indexTotal = 0;
  for (const CombineInstance& p : parts) {
    if (!p.mesh) continue;
    anyUV |= p.mesh->hasUV();
    anyNormals |= p.mesh->hasNormals();
    anyColors |= p.mesh->hasColors();
    anyTangents |= p.mesh->tangents().size() == p.mesh->vertices().size() && !p.mesh->tangents().empty();
    vertexTotal += p.mesh->vertices().size();
    indexTotal += p.mesh->triangles().size();
  }
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<Color> col;
  std::vector<Vector4> tan;
  std::vector<int> tri;
  v.reserve(vertexTotal);
  tri.reserve(indexTotal);
  for (const CombineInstance& p : parts) {
    if (!p.mesh) continue;
    const Mesh& m = *p.mesh;
    // Indices in a part count from its own first vertex, so they are shifted by what is already
    // there. For two quads the second has base 4, and its 0, 1, 2 becomes 4, 5, 6.
    const int base = static_cast<int>(v.size());
    float nm[9];
    render::normalMatrix(p.transform, nm);
    for (const Vector3& pos : m.vertices()) v.push_back(p.transform.multiplyPoint(pos));
    // Once one part has a channel, the others must add an entry per vertex too. Otherwise the
    // array would be shorter than the vertices, later entries would land on the wrong vertex and
    // hasUV() would turn false.
    if (anyUV)
      for (size_t k = 0; k < m.vertices().size(); ++k) uv.push_back(m.hasUV() ? m.uv()[k] : Vector2{});
    if (anyNormals)
      for (size_t k = 0; k < m.vertices().size(); ++k) {
        const Vector3 s = m.hasNormals() ? m.normals()[k] : Vector3::back();
        n.push_back(render::applyNormal(nm, s));
      }
    if (anyColors)
      for (size_t k = 0; k < m.vertices().size(); ++k) col.push_back(m.hasColors() ? m.colors()[k] : Color::white());
    if (anyTangents) {
      const bool has = m.tangents().size() == m.vertices().size();
      for (size_t k = 0; k < m.vertices().size(); ++k) {
        const Vector4 t = has ? m.tangents()[k] : Vector4{1, 0, 0, 1};
        // A tangent lies in the surface, so it follows the plain matrix, whereas normals need the
        // inverse transpose. Its w is carried over unchanged.
        const Vector3 d = p.transform.multiplyVector({t.x, t.y, t.z}).normalized();
        tan.push_back({d.x, d.y, d.z, t.w});
      }
    }
    for (int idx : m.triangles()) tri.push_back(base + idx);
  }
  out->setVertices(std::move(v));
  out->setUV(std::move(uv));
  out->setNormals(std::move(n));
  out->setColors(std::move(col));
  out->setTangents(std::move(tan));
  out->setTriangles(std::move(tri));
  return out;
}

// The id stays the same and the version rises, so a cache keyed on the id sees changed contents
// and not a new mesh.
void Mesh::clear() {
  vertices_.clear();
  triangles_.clear();
  uv_.clear();
  normals_.clear();
  tangents_.clear();
  colors_.clear();
  bounds_ = {};
  ++version_;
}

void Mesh::setVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  recalculateBounds();
  ++version_;
}

void Mesh::setTriangles(std::vector<int> triangles) {
  const int n = vertexCount();
  size_t bad = 0;
  if (triangles.size() % 3 != 0) {
    Log::warning("[Mesh] Triangle list of " + std::to_string(triangles.size()) +
                 " indices is not a multiple of three; the rest is dropped.");
    // Integer division rounds down to whole triangles: 7 indices become 7 / 3 * 3 = 6.
    triangles.resize(triangles.size() / 3 * 3);
  }
  std::vector<int> kept;
  kept.reserve(triangles.size());
  for (size_t t = 0; t < triangles.size(); t += 3) {
    const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    // Later code indexes the vertex arrays with these values unchecked, so an index outside 0..n-1
    // must not get through. The whole triangle goes, because dropping one index would shift all
    // that follow.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
      ++bad;
      continue;
    }
    kept.insert(kept.end(), {a, b, c});
  }
  if (bad > 0)
    Log::warning("[Mesh] Dropped " + std::to_string(bad) + " triangles that refer to missing vertices (" +
                 std::to_string(n) + " vertices).");
  triangles_ = std::move(kept);
  ++version_;
}

void Mesh::setUV(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  ++version_;
}
void Mesh::setNormals(std::vector<Vector3> normals) {
  normals_ = std::move(normals);
  ++version_;
}
void Mesh::setTangents(std::vector<Vector4> tangents) {
  tangents_ = std::move(tangents);
  ++version_;
}
void Mesh::setColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  ++version_;
}

// The edit accessors hand out plain references, so writes through them go unnoticed until this
// call raises the version. Pass false when positions have not moved, or to keep a box given to
// setBounds().
void Mesh::markChanged(bool boundsToo) {
  if (boundsToo) recalculateBounds();
  ++version_;
}

// Does not raise the version itself; setVertices() and markChanged() do that after calling it.
void Mesh::recalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (const Vector3& p : vertices_) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  bounds_ = Bounds::fromMinMax(lo, hi);
}

void Mesh::recalculateNormals() {
  std::vector<Vector3> n(vertices_.size(), Vector3::zero());
  for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    // Clockwise seen from the front: this cross product points out of the front.
    const Vector3 face = Vector3::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    // The cross product is left at its full length, twice the triangle's area, which is what makes
    // larger faces weigh more in the sum.
    n[a] += face;
    n[b] += face;
    n[c] += face;
  }
  // A vertex in no triangle, or only in ones without area, has a zero sum and no direction to
  // normalise, so it gets the default facing.
  for (Vector3& v : n) v = v.sqrMagnitude() > 0 ? v.normalized() : Vector3::back();
  normals_ = std::move(n);
  ++version_;
}

// Finds for each triangle the direction in which u grows across the surface, sums it at the
// corners and normalises. Without usable uv, each vertex keeps the default +x tangent with w 1.
void Mesh::recalculateTangents() {
  std::vector<Vector4> out(vertices_.size(), Vector4{1, 0, 0, 1});
  if (hasUV()) {
    std::vector<Vector3> acc(vertices_.size(), Vector3::zero());
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
      const int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
      const Vector3 e1 = vertices_[b] - vertices_[a], e2 = vertices_[c] - vertices_[a];
      const Vector2 d1 = uv_[b] - uv_[a], d2 = uv_[c] - uv_[a];
      const float det = d1.x * d2.y - d2.x * d1.y;
      // A determinant near zero means the three uv points lie on a line or coincide, so u has no
      // direction there and the division would blow up.
      if (std::fabs(det) < 1e-12f) continue;
      const Vector3 tangent = (e1 * d2.y - e2 * d1.y) / det;
      acc[a] += tangent;
      acc[b] += tangent;
      acc[c] += tangent;
    }
    for (size_t k = 0; k < acc.size(); ++k) {
      const Vector3 t = acc[k].normalized();
      if (t.sqrMagnitude() > 0) out[k] = {t.x, t.y, t.z, 1};
    }
  }
  tangents_ = std::move(out);
  ++version_;
}

}  // namespace qt
