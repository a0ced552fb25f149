#pragma once
// The authored definition of one green level, as it sits on the element's
// content object: the trees, plus the parsed level the rules are built from.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "puzzles/common/PuzzleEditor.h"
#include "puzzles/green/rules/GreenLevel.h"

namespace qt {

struct PuzzlePaletteSettings;
using PuzzleGreenSettings = PuzzlePaletteSettings;

class PuzzleGreenEditor : public PuzzleEditor {
 public:
  struct Tree {
    Vector2 treePosition;
    float treeRadius = 1;
    int kamis = 1;
    Color treeColor = Color::white();  // marker colour of the level tools
    bool initDone = false;
    void init();
  };

  std::vector<Tree> trees;
  std::vector<float> backupRadiuses;
  GreenLevel level;

  void setLevel(const GreenLevel& parsed);

  // Reads "Levels/Green/..." definitions onto the element's content object.
  static void registerDefinitionKind();
};

// Leaf and kami colours of the forest: mossy, fresh and autumn greens with a
// few warm accents.
std::vector<Color> defaultGreenPalette();

}  // namespace qt
