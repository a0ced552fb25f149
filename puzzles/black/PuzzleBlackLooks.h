#pragma once
// The black puzzle's templates and the look they share: luminous tapered
// lines, soft halos, glowing drops, the dancers' band and the ocean's waves.
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace qt {

class BlackLooks {
 public:
  // Depths in front of the face (negative z is nearer the viewer). The face's
  // lacquer lies at 0 and writes depth, so everything drawn on it keeps clear
  // of it; the small gaps also order the transparent layers far to near.
  static constexpr float HALO_Z = -0.01f;
  static constexpr float LINE_Z = -0.014f;
  static constexpr float DROP_Z = -0.02f;
  static constexpr float OUTLINE_Z = -0.03f;
  static constexpr float BODY_Z = -0.035f;
  static constexpr float COUNT_Z = -0.05f;

  // Alpha-blended particle material with a soft profile across the stroke.
  static MaterialPtr lineMaterial();
  // Additive glow band between the two moons of a dancer.
  static MaterialPtr bandMaterial();
  // A disc of radius 1 whose vertex alpha falls off softly to its rim.
  static MeshPtr haloDisc(float radius, int rings, int segments);
  // A ring from `inner` to 1: the body of a moon that started a line.
  static MeshPtr ring(float inner, int segments);
  // Tilts the normals of a silhouette built by MountainGenerator::getMesh
  // by the slope of its outline, so the metal lights one flank and shades the
  // other.
  static void reliefNormals(Mesh& silhouette);
  // A metal material in colour `c` with its shade and highlight to match.
  static void tintMetal(Material& m, const Color& c);
  // A flat disc of radius 1 whose normals bulge like a sphere's, so the
  // metal shades it as a lit moon; `inner` > 0 leaves a hole (a ring).
  static MeshPtr moonBody(float inner, int rings, int segments);
};

// Registers every black template under its resource path.
void registerBlackTemplates();

}  // namespace qt
