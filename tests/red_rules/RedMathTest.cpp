/*
 * Checks the geometry helpers beneath the red board: placing design coordinates on the face,
 * choosing a triangle's first vertex, and comparing vertices to find the shared ones.
 */
#include <gtest/gtest.h>

#include "puzzles/red/rules/RedMath.h"

namespace qt {
namespace {

TEST(RedMath, DesignUnitsLandOnTheFace) {
  struct Case {
    float px, py, x, y;
  };
  // The cases fit x = px / 40 - 5 and y = 3 - py / 40. Design y grows downwards, so 80 gives 3 - 2
  // = 1.
  const Case cases[] = {{0, 0, -5, 3}, {400, 400, 5, -7}, {200, 200, 0, -2}, {40, 80, -4, 1}};
  for (const Case& c : cases) {
    const Vector2 v = RedMath::designToFace(c.px, c.py);
    EXPECT_NEAR(v.x, c.x, 1e-5f) << c.px << "," << c.py;
    EXPECT_NEAR(v.y, c.y, 1e-5f) << c.px << "," << c.py;
  }
}

TEST(RedMath, TheHighestVertexComesFirstAndTheWindingStays) {
  const Vector2 lo{0, 0}, mid{1, 1}, hi{2, 2};
  struct Case {
    Vector2 a, b, c;
    RedVertices expected;
  };
  // The expected triples are rotations of the input, since swapping two vertices would reverse the
  // winding. In the tie hi, hi, lo the result starts at P2.
  const Case cases[] = {
      {hi, lo, mid, {hi, lo, mid}},  // already first
      {lo, hi, mid, {hi, mid, lo}},  // P2 higher: (P2, P3, P1)
      {lo, mid, hi, {hi, lo, mid}},  // P3 higher: (P3, P1, P2)
      {hi, hi, lo, {hi, lo, hi}},    // P1 not strictly highest, P2 not above P3: (P3, P1, P2)
  };
  for (const Case& c : cases) {
    const RedVertices v = RedMath::orderVertices(c.a, c.b, c.c);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(v[i], c.expected[i]) << i;
  }
}

TEST(RedMath, VerticesAreEqualWithinTheToleranceOnly) {
  EXPECT_TRUE(RedMath::sameVertex({1, 1}, {1, 1}));
  EXPECT_TRUE(RedMath::sameVertex({1, 1}, {1.000005f, 1}));
  EXPECT_FALSE(RedMath::sameVertex({1, 1}, {1.0001f, 1}));
}

TEST(RedMath, TheFoldVertexIsTheFirstNotShared) {
  const RedVertices a{Vector2(0, 1), Vector2(1, 0), Vector2(0, 0)};
  const RedVertices b{Vector2(1, 1), Vector2(1, 0), Vector2(0, 1)};
  // The answer is an index into the first argument, so the order matters: a keeps (0, 0) at 2, b
  // keeps (1, 1) at 0. Identical triangles have no such vertex and give an empty optional.
  EXPECT_EQ(RedMath::PointIsNotPartOfOtherTriangle(a, b), 2);
  EXPECT_EQ(RedMath::PointIsNotPartOfOtherTriangle(b, a), 0);
  EXPECT_FALSE(RedMath::PointIsNotPartOfOtherTriangle(a, a).has_value());
  EXPECT_TRUE(RedMath::verticesShared(a, b));
}

}  // namespace
}  // namespace qt
