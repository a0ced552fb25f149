#pragma once
// The black puzzle's templates and the look they share: luminous tapered
// lines, soft halos, glowing drops, the dancers' band and the ocean's waves.
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace qt {

class BlackLooks {
 public:
  // Alpha-blended particle material with a soft profile across the stroke.
  static MaterialPtr lineMaterial();
  // Additive glow band between the two moons of a dancer.
  static MaterialPtr bandMaterial();
  // A disc of radius 1 whose vertex alpha falls off softly to its rim.
  static MeshPtr haloDisc(float radius, int rings, int segments);
  // A ring from `inner` to 1: the body of a moon that started a line.
  static MeshPtr ring(float inner, int segments);
};

// Registers every black template under its resource path.
void registerBlackTemplates();

}  // namespace qt
