/*
 * Turns a list of points into a flat strip mesh with two vertices per kept point, facing the
 * viewer or lying in a given plane. buildLineMesh drops repeats, closes a loop, measures the
 * length and then emits vertices and triangles; meshForView first brings viewer and normal into
 * the points' space. The scratch lists are static and shared by all callers, so two threads must
 * not build lines at once.
 */
#include "platform/render/LineRenderer.h"

#include "platform/SceneObject.h"
#include "platform/render/MaterialLibrary.h"

namespace qt {

void buildLineMesh(const std::vector<Vector3>& points, const LineStyle& style, const Vector3& viewer,
                   const Vector3& planeNormal, Mesh& out) {
  std::vector<Vector3>& v = out.editVertices();
  std::vector<Vector3>& n = out.editNormals();
  std::vector<Vector2>& uv = out.editUV();
  std::vector<Color>& col = out.editColors();
  std::vector<int>& tri = out.editTriangles();
  v.clear();
  n.clear();
  uv.clear();
  col.clear();
  tri.clear();

  // Scratch kept between calls: lines are rebuilt every frame.
  static std::vector<Vector3> clean;
  static std::vector<float> along;
  clean.clear();
  // Repeated points give no direction; drop them.
  for (const Vector3& p : points)
    if (clean.empty() || (p - clean.back()).sqrMagnitude() > 1e-12f) clean.push_back(p);
  // A loop is closed by repeating its first point, so a square of 4 points becomes 5. Input that
  // already ends where it starts is left alone.
  if (style.loop && points.size() > 2 && !clean.empty() && (clean.front() - clean.back()).sqrMagnitude() > 1e-12f)
    clean.push_back(clean.front());
  // Fewer than two distinct points leave the mesh empty, and meshForView then returns null.
  if (clean.size() < 2) {
    out.markChanged();
    return;
  }
  float total = 0;
  along.assign(clean.size(), 0.0f);
  // Running length up to each point: segments of 3 and 1 give 0, 3, 4, and so t of 0, 0.75 and 1.
  for (size_t i = 1; i < clean.size(); ++i) along[i] = total += Vector3::distance(clean[i - 1], clean[i]);
  const bool closed = style.loop && points.size() > 2;

  const size_t count = clean.size();
  for (size_t i = 0; i < count; ++i) {
    const Vector3 p = clean[i];
    Vector3 dIn, dOut;
    if (i > 0) dIn = (p - clean[i - 1]).normalized();
    if (i + 1 < count) dOut = (clean[i + 1] - p).normalized();
    // First and last point coincide in a loop; giving both the same directions makes the strip's
    // ends meet at the seam.
    if (closed && (i == 0 || i + 1 == count)) {
      dIn = (clean[count - 1] - clean[count - 2]).normalized();
      dOut = (clean[1] - clean[0]).normalized();
    }
    if (i == 0 && !closed) dIn = dOut;
    if (i + 1 == count && !closed) dOut = dIn;
    Vector3 tangent = (dIn + dOut).normalized();
    // At a full reversal the two directions cancel out, so the outgoing one is used.
    if (tangent.sqrMagnitude() < 1e-8f) tangent = dOut;
    const Vector3 facing = style.alignment == LineAlignment::View ? (viewer - p).normalized() : planeNormal;
    Vector3 side = Vector3::cross(facing, tangent).normalized();
    // Looking straight along the line leaves no sideways direction; the forward axis stands in for
    // the facing.
    if (side.sqrMagnitude() < 1e-8f) side = Vector3::cross(Vector3::forward(), tangent).normalized();
    // Mitre: keep the strip's width across each segment at a bend, within reason.
    const Vector3 segSide = Vector3::cross(facing, dOut).normalized();
    const float cosHalf = std::fabs(Vector3::dot(side, segSide));
    // A 90 degree bend has cosHalf 0.707 and widens the offset by 1.414. From a 120 degree bend
    // on, the factor stays at 2 so that sharp corners don't spike.
    const float mitre = cosHalf > 0.5f ? 1.0f / cosHalf : 2.0f;
    const float t = total > 0 ? along[i] / total : 0.0f;
    const float width = mathf::lerp(style.startWidth, style.endWidth, t) * style.widthMultiplier;
    const Vector3 offset = side * (width * 0.5f * mitre);
    const Color c = Color::lerp(style.startColor, style.endColor, t);
    v.push_back(p - offset);
    v.push_back(p + offset);
    n.push_back(-facing);
    n.push_back(-facing);
    uv.push_back({t, 0});
    uv.push_back({t, 1});
    col.push_back(c);
    col.push_back(c);
    if (i > 0) {
      // For i = 1, b is 2 and the quad becomes triangles 0, 1, 3 and 0, 3, 2.
      const int b = static_cast<int>(2 * i);
      tri.insert(tri.end(), {b - 2, b - 1, b + 1, b - 2, b + 1, b});
    }
  }
  out.markChanged();
}

LineRenderer::LineRenderer() { setSharedMaterial(MaterialLibrary::get("line")); }

// The returned mesh belongs to this renderer and is overwritten by the next call, even one for
// another view.
const Mesh* LineRenderer::meshForView(const RenderView& view, const Matrix4x4& localToWorld, bool& worldSpace) {
  worldSpace = useWorldSpace;
  Vector3 viewer = view.position;
  Vector3 normal = Vector3::back();
  if (useWorldSpace) {
    normal = localToWorld.multiplyVector(Vector3::back()).normalized();
  } else if (style.alignment == LineAlignment::View) {
    // Local points need the viewer in local space too; the plane normal is local already.
    viewer = localToWorld.inverse().multiplyPoint(view.position);
  }
  buildLineMesh(positions, style, viewer, normal, mesh_);
  return mesh_.vertexCount() > 0 ? &mesh_ : nullptr;
}

}  // namespace qt
