#pragma once
// The geometric predicates of the black rules, decided in one place for the
// drag, the release, the solver and the tests.
//
// Positions are floats that went through narrowing and rim offsets, so an
// exact boundary in a level (three moons on one straight line, a moon exactly
// 0.25 from a line) arrives a few float steps off. Every predicate therefore
// works in double and treats anything within TOLERANCE of a boundary as lying
// on it: 1e-5 face units, some ten times the float noise of a face coordinate.
// Not wider: a line that really passes 0.24990 from a moon fixed by the level
// is closer than 0.25, and no aim of the player's changes that.
#include "platform/Math.h"

namespace qt::blackgeometry {

inline constexpr double TOLERANCE = 1e-5;

// "Closer than radius": strictly, so a distance of exactly `radius` is not.
bool closerThan(double distance, double radius);
// Whether `distance` beats `best` by more than the tolerance (ties keep `best`).
bool clearlyNearer(double distance, double best);

// Whether segments (p1, p2) and (q1, q2) meet. Touching counts; two segments
// on one straight line never cross, however they overlap, and neither does a
// segment of no length.
bool segmentsCross(const Vector2& p1, const Vector2& p2, const Vector2& q1, const Vector2& q2);

// Distance from `point` to the segment (a, b).
double distanceToSegment(const Vector2& point, const Vector2& a, const Vector2& b);

}  // namespace qt::blackgeometry
