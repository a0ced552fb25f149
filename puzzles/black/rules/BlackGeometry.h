#pragma once
// The two pieces of plane geometry the black rules need. Kept beside the rules
// (instead of borrowing a shared helper) so the solver and the face are bound
// to exactly these formulas.
#include "platform/Math.h"

namespace qt {

class BlackGeometry {
 public:
  // Whether segment p1-p2 meets segment p3-p4, end points included. Parallel
  // segments (collinear ones too) never meet.
  static bool SegmentIntersection(const Vector2& p1, const Vector2& p2, const Vector2& p3, const Vector2& p4);

  // The point of segment a-b nearest to p; a degenerate segment answers a.
  static Vector2 GetClosestPointOnLineSegment(const Vector2& a, const Vector2& b, const Vector2& p);
};

}  // namespace qt
