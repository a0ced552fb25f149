#pragma once
// The six type materials of the red board. Each triangle takes its own copy
// of its type's material, so "_Selected" and "_VerticalFade" stay per
// triangle.
#include "platform/render/Material.h"
#include "puzzles/red/rules/RedLevel.h"

namespace qt {

struct PuzzleRedSettings {
  MaterialPtr triangleStartMaterial;
  MaterialPtr trianglePlusMaterial;
  MaterialPtr triangleMinusMaterial;
  MaterialPtr triangleSwapMaterial;
  MaterialPtr triangleZeroMaterial;
  MaterialPtr triangleEndMaterial;

  const MaterialPtr& forType(RedTriangleType type) const;
  // The authored look of the red worlds.
  static PuzzleRedSettings authored();
};

}  // namespace qt
