/*
 * Checks two geometry helpers against points worked out by hand: whether two segments meet, and
 * which point of a segment is nearest to a given one.
 */
#include <gtest/gtest.h>

#include "core/Custom.h"

namespace qt {
namespace {

struct SegmentCase {
  const char* name;
  Vector2 p1, p2, p3, p4;
  bool meets;
};

TEST(BlackLineGeometry, SegmentIntersection) {
  // Touching counts as meeting, at the ends or along the other segment, but segments on one common
  // line do not meet even where they overlap.
  const SegmentCase cases[] = {
      {"cross in the middle", {-1, 0}, {1, 0}, {0, -1}, {0, 1}, true},
      {"cross, other winding", {1, 0}, {-1, 0}, {0, -1}, {0, 1}, true},
      {"touch at end points", {0, 0}, {1, 1}, {1, 1}, {2, 0}, true},
      {"end point on the other segment", {-1, 0}, {1, 0}, {0, 0}, {0, 2}, true},
      {"would cross beyond the end", {-1, 0}, {1, 0}, {0, 0.1f}, {0, 2}, false},
      {"disjoint", {0, 0}, {1, 0}, {2, 1}, {3, 5}, false},
      {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false},
      {"collinear and overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false},
  };
  for (const SegmentCase& c : cases) {
    EXPECT_EQ(Custom::SegmentIntersection(c.p1, c.p2, c.p3, c.p4), c.meets) << c.name;
    EXPECT_EQ(Custom::SegmentIntersection(c.p3, c.p4, c.p1, c.p2), c.meets) << c.name << " (swapped)";
  }
}

TEST(BlackLineGeometry, ClosestPointOnSegment) {
  struct Case {
    Vector2 point, expected;
  };
  const Vector2 a{0, 0};
  const Vector2 b{4, 0};
  // A point past an end is held to that end: (9, -2) gives (4, 0), not (9, 0).
  const Case cases[] = {{{2, 3}, {2, 0}}, {{-3, 1}, {0, 0}}, {{9, -2}, {4, 0}}, {{4, 0}, {4, 0}}};
  for (const Case& c : cases) {
    const Vector2 p = Custom::GetClosestPointOnLineSegment(a, b, c.point);
    EXPECT_FLOAT_EQ(p.x, c.expected.x);
    EXPECT_FLOAT_EQ(p.y, c.expected.y);
  }
  // A segment without length has no direction to project onto, so its one point must come back.
  const Vector2 degenerate = Custom::GetClosestPointOnLineSegment({1, 1}, {1, 1}, {5, 5});
  EXPECT_EQ(degenerate, Vector2(1, 1));
}

}  // namespace
}  // namespace qt
