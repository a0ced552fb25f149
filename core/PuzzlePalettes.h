#pragma once
// The colours the puzzles draw their pieces from, and whether the next puzzle
// draws new ones: a replay keeps the colours of the last play.
#include <vector>

#include "core/SingletonComponent.h"
#include "platform/Math.h"

namespace qt {

struct PuzzlePaletteSettings {
  std::vector<Color> colorPalette;
  std::vector<Color> colorPaletteRuntime;
};

class PuzzlePalettes : public SingletonComponent<PuzzlePalettes> {
 public:
  static constexpr const char* kTypeName = "PuzzlePalettes";

  PuzzlePaletteSettings puzzleBlackSettings;
  PuzzlePaletteSettings puzzleGreenSettings;
  bool resetColors = true;
};

}  // namespace qt
