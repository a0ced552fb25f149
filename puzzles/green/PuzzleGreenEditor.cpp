/*
 * Turns a green level's text into an editor component that the puzzle face reads. The registered
 * loader parses the definition and calls setLevel, which keeps the parsed level and copies its
 * trees into the editor's own list. A fallback palette for the green looks is defined here too.
 */
#include "puzzles/green/PuzzleGreenEditor.h"

#include "core/HSBColor.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "progress/ContentLoader.h"

namespace qt {

void PuzzleGreenEditor::Tree::init() {
  treeColor = HSBColor::ToColor(HSBColor(Random::range(0.0f, 1.0f), 1.0f, 1.0f, 1.0f));
  initDone = true;
}

void PuzzleGreenEditor::setLevel(const GreenLevel& parsed) {
  level = parsed;
  widthFactor = parsed.widthFactor;
  idealPuzzleScore = parsed.idealPuzzleScore;
  tutorialText = parsed.tutorialText;
  // Cleared so that setting a level again replaces the trees instead of adding to them.
  trees.clear();
  for (const GreenLevelTree& t : parsed.trees) {
    Tree tree;
    tree.treePosition = t.treePosition;
    tree.treeRadius = t.treeRadius;
    tree.kamis = t.kamis;
    trees.push_back(tree);
  }
}

void PuzzleGreenEditor::registerDefinitionKind() {
  ContentLoader::registerDefinitionKind("Levels/Green/", [](SceneObject& object, const std::string& definition) {
    const auto text = Resources::loadText(definition);
    if (!text) {
      Log::error("[PuzzleGreenEditor] " + definition + " is missing.");
      return false;
    }
    const GreenLevelResult parsed = parseGreenLevel(*text);
    // The component is added only after a successful parse, so a failed definition leaves the
    // object without the editor that PuzzleGreenFace::loadPuzzle looks for.
    if (!parsed) return false;
    object.addComponent<PuzzleGreenEditor>()->setLevel(parsed.level);
    return true;
  });
}

// GreenLooks::palette falls back on these eight when the settings hold fewer than two colours.
std::vector<Color> defaultGreenPalette() {
  return {{0.42f, 0.66f, 0.36f, 1}, {0.62f, 0.78f, 0.40f, 1}, {0.30f, 0.52f, 0.34f, 1}, {0.78f, 0.80f, 0.46f, 1},
          {0.36f, 0.62f, 0.52f, 1}, {0.86f, 0.66f, 0.38f, 1}, {0.55f, 0.72f, 0.30f, 1}, {0.70f, 0.52f, 0.34f, 1}};
}

}  // namespace qt
