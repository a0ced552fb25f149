#pragma once
// The authored definition of one black level, as it sits on the element's
// content object: the moons, dancers and tutorial lines, plus the parsed level
// the rules are built from.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "puzzles/black/rules/BlackLevel.h"
#include "puzzles/common/PuzzleEditor.h"

namespace qt {

// The palettes of the black puzzle: the authored colours and the palette
// drawn for the last board.
struct PuzzlePaletteSettings;
using PuzzleBlackSettings = PuzzlePaletteSettings;

class PuzzleBlackEditor : public PuzzleEditor {
 public:
  // The authored level: the one record of its moons, dancers and tutorial
  // lines, which the rules build their board from (the authored data is
  // never changed in play).
  BlackLevel level;

  PuzzleBlackEditor() { widthFactor = 1.0f; }
  void setLevel(const BlackLevel& parsed);

  // Reads "Levels/Black/..." definitions onto the element's content object.
  static void registerDefinitionKind();
};

// The authored black palette: soft night colours the moons may take.
std::vector<Color> defaultBlackPalette();

}  // namespace qt
