#pragma once
// The drawn side of the swipes and taps: indicator arrows, the glow's
// gradient texture, the tutorial stroke, the finger trail and the tap ring.
// Built in code, so the looks need no asset files.
#include <vector>

#include "core/Direction.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace qt {

namespace swipelooks {

// A chevron with a shaft, about 0.45 units long, pointing to the side of the
// box that turns into view, its tip on the origin; in the xy plane, facing -z.
MeshPtr arrowMesh(Direction pointsTo);
// The middle of that arrow (where its tap area is centred).
Vector2 arrowCentre(Direction pointsTo);
// One row of colours as a texture with clamped wrapping and no mipmaps.
Texture2DPtr gradientTexture(const std::vector<Color>& colors);
// A flat ring between two radii, facing -z.
MeshPtr ringMesh(float innerRadius, float outerRadius, int segments);
// The comet the tutorial stroke draws: a soft gold head with a fading tail
// inside the middle half of u, clear elsewhere (clamped).
Texture2DPtr strokeTexture();
// Where the stroke texture's head lies for a scroll offset: the head runs
// from the first point (offset 0) past the last (offset -1).
Vector2 strokeTextureOffset(float scroll);
Vector2 strokeTextureScale();

void styleTutorialStroke(LineRenderer& line, const Color& gold);
void styleFingerTrail(LineRenderer& line, const Color& gold);

}  // namespace swipelooks

}  // namespace qt
