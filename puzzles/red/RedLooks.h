#pragma once
// The authored look of the red board: meshes of the type symbols, the gate,
// the fox, and the templates the face instantiates.
#include "platform/render/Mesh.h"
#include "puzzles/red/rules/RedLevel.h"

namespace qt {

namespace RedLooks {
// The sign of a type, about 12 units across (the pulsing scale of ~0.085
// brings it to one unit); nothing for the end triangle, which has its gate.
MeshPtr symbolMesh(RedTriangleType type);
// A gate standing on y = 0 and rising to +y, 1.34 wide and 0.95 high.
MeshPtr gateMesh();
}  // namespace RedLooks

void registerRedTemplates();

}  // namespace qt
