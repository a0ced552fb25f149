#pragma once
// Base of the authored level definitions of the three puzzle kinds.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace qt {

class PuzzleEditor : public Component {
 public:
  float widthFactor = 1.0f;  // of the level's allowed area (AspectScaler.updateLevelAllowedDimensions)
  int idealPuzzleScore = 0;  // copied into the face when the level loads
  // Authoring backup of element positions, for the level tools.
  std::vector<Vector2> backupPositions;
  bool canRevert = false;
  std::string tutorialText;  // label key of the text shown while the puzzle is played
};

}  // namespace qt
