/*
 * Turns the text of a black level into a PuzzleBlackEditor component that the puzzle face later
 * reads its level from; registerDefinitionKind() has to run before such definitions are loaded, as
 * it ties the reader to their path prefix.
 */
#include "puzzles/black/PuzzleBlackEditor.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "progress/ContentLoader.h"

namespace qt {

void PuzzleBlackEditor::setLevel(const BlackLevel& parsed) {
  level = parsed;
  widthFactor = parsed.widthFactor;
  idealPuzzleScore = parsed.idealPuzzleScore;
  tutorialText = parsed.tutorialText;
}

void PuzzleBlackEditor::registerDefinitionKind() {
  ContentLoader::registerDefinitionKind("Levels/Black/", [](SceneObject& object, const std::string& definition) {
    const auto text = Resources::loadText(definition);
    if (!text) {
      Log::error("[PuzzleBlackEditor] " + definition + " is missing.");
      return false;
    }
    // The component is added only after a successful parse, so a missing or broken definition
    // leaves the object without an editor.
    const BlackLevelResult parsed = parseBlackLevel(*text);
    if (!parsed) return false;
    object.addComponent<PuzzleBlackEditor>()->setLevel(parsed.level);
    return true;
  });
}

std::vector<Color> defaultBlackPalette() {
  // Moonlit hues: pale gold, rose, lavender, sea green, sky blue, apricot.
  return {{0.98f, 0.86f, 0.55f, 1}, {0.96f, 0.62f, 0.66f, 1}, {0.72f, 0.66f, 0.98f, 1}, {0.52f, 0.90f, 0.78f, 1},
          {0.56f, 0.78f, 1.00f, 1}, {1.00f, 0.72f, 0.50f, 1}, {0.86f, 0.95f, 0.60f, 1}, {0.90f, 0.70f, 0.95f, 1}};
}

}  // namespace qt
