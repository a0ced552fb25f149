#pragma once
// Geometry built at run time: positions, one triangle list, optional texture
// coordinates, normals, tangents and vertex colours. Front faces wind
// clockwise as seen from the camera, as everywhere in the game's frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.h"

namespace qt {

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  static Bounds fromMinMax(const Vector3& lo, const Vector3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  void encapsulate(const Vector3& p);
  bool contains(const Vector3& p) const;
};

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

// One mesh placed by a matrix, for Mesh::combine.
struct CombineInstance {
  const Mesh* mesh = nullptr;
  Matrix4x4 transform;
};

class Mesh {
 public:
  Mesh() = default;
  static MeshPtr create() { return std::make_shared<Mesh>(); }

  // A w x h rectangle in the xy plane around the origin, facing -z, uv 0..1.
  static MeshPtr quad(float width = 1.0f, float height = 1.0f);
  // A flat disc of radius r facing -z with `segments` slices; uv maps the
  // unit square onto the disc's bounding box.
  static MeshPtr disc(float radius, int segments);
  // An axis-aligned box centred on the origin.
  static MeshPtr box(const Vector3& size);
  // Every mesh transformed by its matrix, merged into one triangle list.
  // Channels present in only some meshes are filled with defaults.
  static MeshPtr combine(const std::vector<CombineInstance>& parts);
  // The two triangles of a quad whose corners start at vertex `base`, into t[0..5].
  static void writeQuadTriangles(int* t, int base) {
    t[0] = base;
    t[1] = base + 1;
    t[2] = base + 2;
    t[3] = base;
    t[4] = base + 2;
    t[5] = base + 3;
  }

  void clear();

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector4>& tangents() const { return tangents_; }
  const std::vector<Color>& colors() const { return colors_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  // Setting vertices recomputes the bounds. Channels whose length does not
  // match the vertex count are ignored when drawing (one warning each).
  void setVertices(std::vector<Vector3> vertices);
  // Triangles referring to missing vertices are dropped with one warning.
  void setTriangles(std::vector<int> triangles);
  void setUV(std::vector<Vector2> uv);
  void setNormals(std::vector<Vector3> normals);
  void setTangents(std::vector<Vector4> tangents);
  void setColors(std::vector<Color> colors);

  // For builders that rewrite a mesh every frame without reallocating.
  // Call markChanged() when done.
  std::vector<Vector3>& editVertices() { return vertices_; }
  std::vector<int>& editTriangles() { return triangles_; }
  std::vector<Vector2>& editUV() { return uv_; }
  std::vector<Vector3>& editNormals() { return normals_; }
  std::vector<Color>& editColors() { return colors_; }
  void markChanged(bool boundsToo = true);

  const Bounds& bounds() const { return bounds_; }
  void setBounds(const Bounds& b) { bounds_ = b; }
  void recalculateBounds();
  // Smooth normals: the area-weighted sum of the faces around each vertex.
  void recalculateNormals();
  void recalculateTangents();

  // Whether a channel can be drawn (present and as long as the vertices).
  bool hasUV() const { return uv_.size() == vertices_.size() && !uv_.empty(); }
  bool hasNormals() const { return normals_.size() == vertices_.size() && !normals_.empty(); }
  bool hasColors() const { return colors_.size() == vertices_.size() && !colors_.empty(); }

  // Bumped by every change: the GL side re-uploads when it moves.
  uint64_t version() const { return version_; }
  // Unique for the life of the program; caches key on it.
  uint64_t id() const { return id_; }

 private:
  static uint64_t nextId();

  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  std::vector<Vector2> uv_;
  std::vector<Vector3> normals_;
  std::vector<Vector4> tangents_;
  std::vector<Color> colors_;
  Bounds bounds_;
  uint64_t version_ = 1;
  uint64_t id_ = nextId();
};

}  // namespace qt
