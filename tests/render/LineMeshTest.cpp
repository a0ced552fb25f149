#include <gtest/gtest.h>

#include "platform/render/LineRenderer.h"

namespace qt {
namespace {

float pairWidth(const Mesh& m, size_t point) {
  return Vector3::distance(m.vertices()[point * 2], m.vertices()[point * 2 + 1]);
}

TEST(LineMesh, WidthsAndColoursRunFromStartToEndByLength) {
  LineStyle style;
  style.startWidth = 0.2f;
  style.endWidth = 1.0f;
  style.startColor = Color::black();
  style.endColor = Color::white();
  Mesh m;
  // Uneven spacing: the middle point is at a quarter of the length.
  buildLineMesh({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}}, style, {0, 0, -10}, Vector3::back(), m);
  ASSERT_EQ(m.vertexCount(), 6);
  EXPECT_EQ(m.triangles().size(), 12u);
  EXPECT_NEAR(pairWidth(m, 0), 0.2f, 1e-4f);
  EXPECT_NEAR(pairWidth(m, 1), 0.4f, 1e-4f);
  EXPECT_NEAR(pairWidth(m, 2), 1.0f, 1e-4f);
  EXPECT_NEAR(m.colors()[2].r, 0.25f, 1e-4f);
  EXPECT_NEAR(m.uv()[5].x, 1.0f, 1e-5f);
  EXPECT_NEAR(m.uv()[5].y, 1.0f, 1e-5f);
}

TEST(LineMesh, ViewAlignedStripsFaceTheViewer) {
  LineStyle style;
  Mesh m;
  // A line along x seen from above: the strip must spread along z, across
  // the line and across the view direction.
  buildLineMesh({{0, 0, 0}, {2, 0, 0}}, style, {1, 10, 0}, Vector3::back(), m);
  const Vector3 across = m.vertices()[1] - m.vertices()[0];
  EXPECT_NEAR(across.y, 0.0f, 1e-5f);
  EXPECT_NEAR(std::fabs(across.z), 0.1f, 1e-5f);
}

TEST(LineMesh, PlaneAlignedStripsStayInThePlane) {
  LineStyle style;
  style.alignment = LineAlignment::TransformZ;
  Mesh m;
  buildLineMesh({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, style, {0, 0, -10}, Vector3::back(), m);
  for (const Vector3& v : m.vertices()) EXPECT_NEAR(v.z, 0.0f, 1e-6f);
  // The bend is mitred: across the corner the strip is wider than the line.
  EXPECT_GT(pairWidth(m, 1), 0.1f * 1.3f);
  EXPECT_NEAR(pairWidth(m, 0), 0.1f, 1e-5f);
}

TEST(LineMesh, RepeatedAndTooFewPointsDrawNothingOrLess) {
  LineStyle style;
  Mesh m;
  buildLineMesh({{1, 1, 0}}, style, {0, 0, -10}, Vector3::back(), m);
  EXPECT_EQ(m.vertexCount(), 0);
  buildLineMesh({{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, style, {0, 0, -10}, Vector3::back(), m);
  EXPECT_EQ(m.vertexCount(), 0);
  buildLineMesh({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, style, {0, 0, -10}, Vector3::back(), m);
  EXPECT_EQ(m.vertexCount(), 4);
  for (const Vector3& v : m.vertices()) EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y));
}

TEST(LineMesh, ALoopClosesOnItsFirstPoint) {
  LineStyle style;
  style.loop = true;
  style.alignment = LineAlignment::TransformZ;
  Mesh m;
  buildLineMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, style, {0, 0, -10}, Vector3::back(), m);
  ASSERT_EQ(m.vertexCount(), 10);
  // The closing point repeats the first one's mitred pair.
  EXPECT_NEAR(Vector3::distance(m.vertices()[0], m.vertices()[8]), 0.0f, 1e-5f);
  EXPECT_NEAR(Vector3::distance(m.vertices()[1], m.vertices()[9]), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace qt
