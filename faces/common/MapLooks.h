#pragma once
// Shapes and labels drawn in code, shared by the faces: the maps, the options,
// the rating prompt and the end of a universe.
#include <string>

#include "platform/Math.h"
#include "platform/render/Mesh.h"

namespace qt {

class Scene;
class SceneObject;
class MeshRenderer;
class TextFadeController;

namespace maplooks {

// A regular polygon of `sides` corners on a circle of `outer`, the first
// corner at `startDegrees`; hollow down to `inner` (0 = filled).
MeshPtr polygon(int sides, float outer, float inner, float startDegrees = 0);
// A padlock about 0.85 tall and 0.8 wide, centred: a body with its shackle
// on top. Locked places on the maps wear it, so they never pass for stars.
MeshPtr padlock();
// A flat, single-coloured renderer on a child of `parent`.
MeshRenderer* addShape(Scene& s, SceneObject* parent, const char* name, MeshPtr mesh, const Color& color,
                       const Vector3& at, bool transparent = false);
// A label from a string-table key (empty = filled by code), centred at `at`.
TextFadeController* addLabel(Scene& s, SceneObject* parent, const char* name, const std::string& key, const Vector3& at,
                             float fontSize, const Color& color, float width, float fadeDelay = 0.2f);

}  // namespace maplooks
}  // namespace qt
