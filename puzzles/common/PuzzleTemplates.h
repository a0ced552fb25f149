#pragma once
#include "platform/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace qt {

class MeshRenderer;
class Scene;
class SceneObject;

// The templates of the puzzle framework: tutorial and after-puzzle texts, the
// vocabulary and replay cards, the closing particles and the score icons.
void registerPuzzleTemplates();

// A child of `parent` named `name` at `position` that draws `mesh` with the
// shared material `mat`: the piece the puzzle templates are built from.
MeshRenderer* addMesh(Scene& s, SceneObject* parent, const char* name, const MeshPtr& mesh, const MaterialPtr& mat,
                      const Vector3& position);

}  // namespace qt
