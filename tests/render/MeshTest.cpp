#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/render/Mesh.h"

namespace qt {
namespace {

void expectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Mesh, QuadFacesTheCameraWithClockwiseFrontFaces) {
  MeshPtr q = Mesh::quad(2, 4);
  expectNear(q->bounds().center, {0, 0, 0});
  expectNear(q->bounds().extents, {1, 2, 0});
  ASSERT_EQ(q->triangles().size(), 6u);
  // Recomputed normals follow the winding: they must agree with the
  // authored ones, pointing at the camera (-z).
  q->recalculateNormals();
  for (const Vector3& n : q->normals()) expectNear(n, Vector3::back());
}

TEST(Mesh, BoxSidesPointOutwards) {
  MeshPtr b = Mesh::box({2, 2, 2});
  const auto normals = b->normals();
  b->recalculateNormals();
  for (size_t i = 0; i < normals.size(); ++i) {
    expectNear(b->normals()[i], normals[i]);
    // Each side's vertices lie on the side its normal points to.
    EXPECT_NEAR(Vector3::dot(b->vertices()[i], normals[i]), 1.0f, 1e-5f);
  }
}

TEST(Mesh, CombinePlacesEachPartAndOffsetsItsTriangles) {
  MeshPtr a = Mesh::quad(1, 1);
  MeshPtr b = Mesh::quad(1, 1);
  b->setColors(std::vector<Color>(4, Color::red()));
  // The second part is moved right and stretched along x, which must not
  // tilt its normals.
  const Matrix4x4 right = Matrix4x4::trs({5, 0, 0}, Quaternion::identity(), {3, 1, 1});
  const Matrix4x4 turned = Matrix4x4::trs({0, 0, 2}, Quaternion::angleAxis(90, Vector3::up()), {1, 1, 1});
  MeshPtr m = Mesh::combine({{a.get(), Matrix4x4::identity()}, {b.get(), right}, {a.get(), turned}});
  ASSERT_EQ(m->vertexCount(), 12);
  ASSERT_EQ(m->triangles().size(), 18u);
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(m->triangles()[6 + static_cast<size_t>(k)], a->triangles()[static_cast<size_t>(k)] + 4);
  expectNear(m->vertices()[4], {5 - 1.5f, -0.5f, 0});
  expectNear(m->normals()[4], Vector3::back());
  // A quarter turn about y takes the -z normal to -x.
  expectNear(m->normals()[8], Vector3::left());
  expectNear(m->vertices()[8], {0, -0.5f, 2.5f});
  // Colours only the second part had: defaults elsewhere.
  EXPECT_EQ(m->colors()[0], Color::white());
  EXPECT_EQ(m->colors()[5], Color::red());
  expectNear(m->bounds().max(), {6.5f, 0.5f, 2.5f});
}

TEST(Mesh, TrianglesOutsideTheVerticesAreDroppedWithAWarning) {
  LogCapture log;
  Mesh m;
  m.setVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  m.setTriangles({0, 1, 2, 0, 2, 7, 1, 2});
  EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(log.contains("[Mesh]"));
}

TEST(Mesh, EveryChangeMovesTheVersion) {
  Mesh m;
  uint64_t v = m.version();
  m.setVertices({{0, 0, 0}});
  EXPECT_GT(m.version(), v);
  v = m.version();
  m.editVertices()[0] = {1, 2, 3};
  m.markChanged();
  EXPECT_GT(m.version(), v);
  expectNear(m.bounds().center, {1, 2, 3});
}

}  // namespace
}  // namespace qt
