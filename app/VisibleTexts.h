#pragma once
// The texts a player sees at this moment, for the state snapshot: each with
// its label key (or its first characters) and the rectangle its glyphs cover,
// in face units as the screen shows them, so scripts can check from outside
// that no text leaves the face or lies over another thing.
#include "platform/Json.h"

namespace qt {

class Camera;
class MeshRenderer;
class Scene;

// [{"key", "text", "min": [x, y], "max": [x, y], "reveal", "clipped", "object"}]
// "reveal" is how far the wipe has uncovered the text (0 … 1); "clipped" says
// the glyphs run past the text's clip rectangle.
Json visibleTexts(const Scene& scene, const Camera& camera);

// {"min": [x, y], "max": [x, y]}: the rectangle a renderer's mesh covers on
// screen in face units, as for the texts; null when it is not drawn (inactive,
// disabled, without a mesh or behind the camera).
Json drawnRectangle(const MeshRenderer& renderer);

}  // namespace qt
