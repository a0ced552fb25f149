#pragma once
// The green puzzle's templates and their look: soft translucent circles on
// the green lacquer, leafy crowns from the forest palette, white spaces and
// small white kami with a two-leaf rotary.
#include <vector>

#include "platform/Math.h"
#include "platform/render/Texture.h"

namespace qt {

class GreenLooks {
 public:
  // Depths in front of the lacquer, far to near.
  static constexpr float CIRCLE_Z = -0.01f;
  static constexpr float OVERLAP_Z = -0.018f;
  static constexpr float TREE_Z = -0.025f;
  static constexpr float SPACE_Z = -0.035f;
  static constexpr float KAMI_Z = -0.045f;

  // The green palette (PuzzlePalettes.puzzleGreenSettings), filled with the default when empty.
  static const std::vector<Color>& palette();
  // A scale × scale radial blend between two neighbouring palette colours
  // around a random centre; a negative index picks one at random.
  static TexturePtr getProceduralTexture(int scale, int baseColorIndex, float brightness);
  // The circle's colour with its alpha: faint at rest, stronger when highlighted.
  static Color circleColor(const Color& c, float highlight);
};

// Registers every green template under its resource path.
void registerGreenTemplates();

}  // namespace qt
