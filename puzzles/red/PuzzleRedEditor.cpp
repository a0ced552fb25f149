/*
 * Loads one red level: a definition JSON fills a PuzzleRedEditor component, and LoadJSON then
 * turns the level file it names into the setup container. Either step reports failure through the
 * log.
 */
#include "puzzles/red/PuzzleRedEditor.h"

#include <cctype>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "progress/ContentLoader.h"

namespace qt {

namespace {
// A level file is named, never a path: a name with a separator or dots
// could reach outside the level folder.
bool plainName(const std::string& name) {
  if (name.empty()) return false;
  for (const char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}
}  // namespace

void PuzzleRedEditor::LoadJSON() {
  // Reset first, so a failed load leaves an empty board and not the triangles of an earlier one.
  triangleSetupContainer = TriangleSetupContainer{};
  const std::string path = levelPath();
  // A refused name, the empty one included, takes the same route as a missing file: no text, one
  // error, early return.
  const auto text = plainName(levelFile) ? Resources::loadText(path) : std::nullopt;
  if (!text) {
    Log::error("Could not load text asset " + path);
    return;
  }
  triangleSetupContainer = parseTriangleSetupContainer(*text, path);
}

void PuzzleRedEditor::registerDefinitionKind() {
  ContentLoader::registerDefinitionKind(DEFINITION_FOLDER, [](SceneObject& object, const std::string& definition) {
    const auto text = Resources::loadText(definition);
    if (!text) {
      Log::error("[PuzzleRedEditor] " + definition + " is missing.");
      return false;
    }
    const std::optional<Json> parsed = json::parse(*text);
    auto* editor = object.addComponent<PuzzleRedEditor>();
    try {
      // Unparsable text and a non-object such as [1] throw here, so the catch below reports them
      // like a wrongly typed field.
      if (!parsed || !parsed->is_object()) throw JsonTypeError("not a JSON object");
      json::readField(*parsed, "levelFile", editor->levelFile);
      json::readField(*parsed, "idealPuzzleScore", editor->idealPuzzleScore);
      json::readField(*parsed, "tutorialText", editor->tutorialText);
      json::readField(*parsed, "widthFactor", editor->widthFactor);
    } catch (const JsonTypeError& e) {
      Log::error("[PuzzleRedEditor] " + definition + " rejected: " + e.what() + ".");
      return false;
    }
    return true;
  });
}

}  // namespace qt
