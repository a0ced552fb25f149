#pragma once
// The authored definition of one red level as it sits on the element's
// content object: which level file to read, the ideal score and an optional
// tutorial text. LoadJSON reads the level file into the setup container.
#include <string>

#include "puzzles/common/PuzzleEditor.h"
#include "puzzles/red/rules/RedLevel.h"

namespace qt {

class PuzzleRedEditor : public PuzzleEditor {
 public:
  static constexpr const char* LEVEL_FOLDER = "Editors/Puzzle/Red/JSON/";
  // Only the name is used: the file is LEVEL_FOLDER + levelFile.
  std::string levelFile;
  TriangleSetupContainer triangleSetupContainer;

  // A missing file logs "Could not load text asset <path>" and leaves an
  // empty board; a broken one is read as far as it can be (see RedLevel).
  void LoadJSON();
  std::string levelPath() const { return LEVEL_FOLDER + levelFile; }

  // Reads "Editors/Puzzle/Red/uu_ww_ee" definitions onto the element's content object.
  static void registerDefinitionKind();
  static constexpr const char* DEFINITION_FOLDER = "Editors/Puzzle/Red/";
};

}  // namespace qt
