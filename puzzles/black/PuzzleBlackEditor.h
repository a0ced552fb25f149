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
  struct Moon {
    Vector2 position;
    int dropCount = 1;
    Color editorColor = Color::white();
    bool initDone = false;
    void init();
    Moon getClone() const { return *this; }
  };
  struct Dancer {
    int startMoon = 0;
    int endMoon = 0;
    int dropCount = 1;
    Color editorColor = Color::white();
    bool initDone = false;
    void init();
    Dancer getClone() const { return *this; }
  };
  struct TutorialLine {
    int startStar = 0;
    int endStar = -1;  // outside the moons: the ocean
  };

  bool moonsExpand = true;
  int moonsLength = -1;
  std::vector<Moon> moons;
  bool dancersExpand = true;
  int dancersLength = -1;
  std::vector<Dancer> dancers;
  bool tutorialLinesExpand = true;
  int tutorialLinesLength = -1;
  std::vector<TutorialLine> tutorialLines;

  // What the records were read from; the rules build their board from it.
  BlackLevel level;

  PuzzleBlackEditor() { widthFactor = 1.0f; }
  void setLevel(const BlackLevel& parsed);

  // Reads "Levels/Black/..." definitions onto the element's content object.
  static void registerDefinitionKind();
};

// The authored black palette: soft night colours the moons may take.
std::vector<Color> defaultBlackPalette();

}  // namespace qt
