#pragma once
// The golden items' shapes as meshes. A circle item of size s is a disc s
// across, a quad item a square of side s, a custom item its own outline in
// page units; the item's scale (the shape table's size factor) applies on top.
#include <vector>

#include "narrative/NarrativePage.h"
#include "platform/Math.h"
#include "platform/render/Mesh.h"

namespace qt::narrativeshapes {

// A disc of radius 0.5 (shown at scale `size`).
MeshPtr defaultCircle();
// A 2 x 2 square (shown at scale `size` x 0.5).
MeshPtr defaultQuad();
// The outline filled by ear clipping; an outline that is not a simple polygon
// gives whatever triangles ear clipping finds (possibly none).
MeshPtr outlineMesh(const std::vector<Vector2>& outline);
// Triangle indices of a simple polygon, either winding.
std::vector<int> triangulate(const std::vector<Vector2>& outline);

// A finger needs this much room around an item's centre, in face units (the
// world map's icons are tapped within the same radius): a shape smaller than
// that in both directions gets a round touch area of this radius as well.
inline constexpr float minTouchRadius = 0.75f;

// The size factor and emission rate factor of each shape.
float sizeMultiplier(const TouchTextSetup& setup);
int rateMultiplier(ShapeMesh shape);

}  // namespace qt::narrativeshapes
