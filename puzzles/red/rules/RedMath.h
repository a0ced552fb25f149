#pragma once
// Geometry of the red board: where design vertices land on the face, how a
// triangle's vertices are ordered, and the vertex equality every neighbour,
// edge and fold question uses.
#include <array>
#include <optional>
#include <utility>

#include "platform/Math.h"

namespace qt {

using RedVertices = std::array<Vector2, 3>;

namespace RedMath {

// Two vertices are one when closer than this (squared face units).
inline constexpr float VERTEX_EPSILON_SQR = 1e-10f;

bool sameVertex(const Vector2& a, const Vector2& b);
// Design units (400 x 400, y down) to face units: x -5..5, y 3..-7.
Vector2 designToFace(float px, float py);
// Rotated cyclically so that the first vertex is the highest, unless it
// already is strictly; the winding stays.
RedVertices orderVertices(const Vector2& a, const Vector2& b, const Vector2& c);
// Equal pairs among the nine vertex pairs.
int sharedVertexCount(const RedVertices& t1, const RedVertices& t2);
// Neighbours share an edge: more than one equal pair.
bool verticesShared(const RedVertices& t1, const RedVertices& t2);
bool HasPointFromOtherTriangle(const Vector2& point, const RedVertices& other);
// The index of the first vertex of `first` that is not one of `next`'s;
// nothing when all three are shared.
std::optional<int> PointIsNotPartOfOtherTriangle(const RedVertices& first, const RedVertices& next);
Vector2 center(const RedVertices& t);
bool contains(const RedVertices& t, const Vector2& p);
// Of the edges marked free (P1-P2, P2-P3, P3-P1), the longest; the earlier
// wins a tie. Two zero points when none is free.
std::pair<Vector2, Vector2> longestFreeEdge(const RedVertices& t, const std::array<bool, 3>& free);

}  // namespace RedMath
}  // namespace qt
