/*
 * Turns a JSON index into scene objects: the index lists universes, a universe lists world files,
 * and a world file's JSON is checked and stored in a WorldEditor component. Failures stay local: a
 * bad palette costs the colours, a bad world its elements, and only an unusable index leaves no
 * universes at all. Readers for element definitions are looked up by path prefix while a world is
 * read, so they must be registered before loading.
 */
#include "progress/ContentLoader.h"

#include <map>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"

namespace qt {

namespace {
// A static inside the function is built on first use, so a reader can be registered even from
// another file's static initialiser.
std::map<std::string, ContentLoader::DefinitionReader>& readers() {
  static std::map<std::string, ContentLoader::DefinitionReader> r;
  return r;
}

// The map is sorted, so where two prefixes match, the shorter wins: "Levels/" is met before
// "Levels/Black/".
const ContentLoader::DefinitionReader* readerFor(const std::string& definition) {
  for (const auto& [prefix, reader] : readers())
    if (definition.rfind(prefix, 0) == 0) return &reader;
  return nullptr;
}

// Gives null when no prefix matches. The definition is not read here but when the template runs
// its function, which holds its own copies of the path and the reader and so needs nothing from
// the registry by then.
TemplatePtr definitionTemplate(const std::string& definition) {
  const ContentLoader::DefinitionReader* reader = readerFor(definition);
  if (!reader) return nullptr;
  const ContentLoader::DefinitionReader read = *reader;
  return std::make_shared<const Template>(definition, [definition, read](Scene& scene) -> SceneObject* {
    // The object is named after the last part of the path, "Levels/Black/00_00_03" giving
    // "00_00_03". Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    SceneObject* object = scene.createObject(definition.substr(definition.find_last_of('/') + 1));
    // A failed read is only logged; the caller still gets the object, with whatever the reader had
    // put on it.
    if (!read(*object, definition)) Log::error("[ContentLoader] Could not read " + definition + ".");
    return object;
  });
}

// A missing key leaves `out` as it was, while a value of the wrong shape throws and so rejects the
// whole world.
void readVector2(const Json& j, const char* key, Vector2& out) {
  const auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    throw JsonTypeError(std::string(key) + ": expected [x, y]");
  out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// Here a missing key is an error too: a palette has all three colours or is dropped whole.
Color readColor(const Json& palette, const char* key) {
  const auto it = palette.find(key);
  if (it == palette.end() || !it->is_array() || it->size() != 3)
    throw JsonTypeError(std::string("palette.") + key + ": expected [r, g, b]");
  float c[3];
  for (size_t i = 0; i < 3; ++i) {
    if (!(*it)[i].is_number()) throw JsonTypeError(std::string("palette.") + key + ": expected [r, g, b]");
    c[i] = (*it)[i].get<float>();
    // Written as a negated range so that NaN, which fails every comparison, is refused as well.
    if (!(c[i] >= 0.0f && c[i] <= 1.0f)) throw JsonTypeError(std::string("palette.") + key + ": channels lie in 0..1");
  }
  return {c[0], c[1], c[2], 1.0f};
}

// A palette that cannot be read costs the world only its colours: it is
// logged and the world wears its kind's look.
std::optional<WorldPalette> readPalette(const Json& j, const std::string& source) {
  // Having no palette is normal and passes without a log line.
  const auto it = j.find("palette");
  if (it == j.end()) return std::nullopt;
  try {
    if (!it->is_object()) throw JsonTypeError("palette: expected an object");
    WorldPalette p;
    p.lacquer = readColor(*it, "lacquer");
    p.deep = readColor(*it, "deep");
    p.paper = readColor(*it, "paper");
    json::readField(*it, "pattern", p.pattern);
    if (!(p.pattern >= 0.25f && p.pattern <= 4.0f)) throw JsonTypeError("palette.pattern lies in 0.25..4");
    return p;
  } catch (const JsonTypeError& e) {
    Log::error("[ContentLoader] " + source + ": " + e.what() + "; the world wears its kind's colours.");
    return std::nullopt;
  }
}
}  // namespace

// Registering a prefix again replaces its reader; templates already made keep the one they copied.
void ContentLoader::registerDefinitionKind(const std::string& prefix, DefinitionReader reader) {
  readers()[prefix] = std::move(reader);
}

bool ContentLoader::readWorld(const Json& j, WorldEditor& world, const std::string& source) {
  // Read aside and commit whole: a world rejected halfway keeps what it had.
  WorldEditor::WorldType worldType = WorldEditor::WorldType::Black;
  std::string worldName = world.worldName;
  float widthFactor = world.widthFactor;
  std::vector<Element> read;
  try {
    if (!j.is_object()) throw JsonTypeError("a world is a JSON object");
    std::string type = "Black";
    json::readField(j, "worldType", type);
    if (type == "Black")
      worldType = WorldEditor::WorldType::Black;
    else if (type == "Green")
      worldType = WorldEditor::WorldType::Green;
    else if (type == "Red")
      worldType = WorldEditor::WorldType::Red;
    else
      throw JsonTypeError("worldType is Black, Green or Red, not " + type);
    json::readField(j, "worldName", worldName);
    json::readField(j, "widthFactor", widthFactor);
    const auto elements = j.find("elements");
    if (elements != j.end()) {
      if (!elements->is_array()) throw JsonTypeError("elements: expected an array");
      if (elements->size() > 25) throw JsonTypeError("a world holds at most 25 elements");
      for (const auto& e : *elements) {
        if (!e.is_object()) throw JsonTypeError("elements: expected objects");
        Element element;
        std::string kind = "Puzzle";
        json::readField(e, "elementType", kind);
        if (kind != "Puzzle" && kind != "Narrative") throw JsonTypeError("elementType is Puzzle or Narrative");
        element.elementType = kind == "Puzzle" ? Element::ElementType::Puzzle : Element::ElementType::Narrative;
        json::readField(e, "isTutorial", element.isTutorial);
        readVector2(e, "buttonLocation", element.buttonLocation);
        json::readField(e, "contentKeyword", element.contentKeyword);
        json::readField(e, "elementsNext", element.elementsNext);
        json::readField(e, "definition", element.definition);
        read.push_back(std::move(element));
      }
    }
    // Links are checked once all elements are read, because an element may lead to a later one.
    // With 3 elements the valid targets are 0 to 2, and a link to 3 rejects the world.
    const int count = static_cast<int>(read.size());
    for (size_t i = 0; i < read.size(); ++i)
      for (int n : read[i].elementsNext)
        if (n < 0 || n >= count)
          throw JsonTypeError("element " + std::to_string(i) + " leads to " + std::to_string(n) +
                              ", which is not in the world");
  } catch (const JsonTypeError& e) {
    Log::error("[ContentLoader] " + source + ": " + e.what());
    return false;
  }
  // Templates are made only for a world that has passed every check. A definition without a
  // registered reader leaves the element's object null and does not reject the world.
  for (Element& element : read)
    if (!element.definition.empty()) element.elementObject = definitionTemplate(element.definition);
  world.worldType = worldType;
  world.worldName = std::move(worldName);
  world.widthFactor = widthFactor;
  // Comes after the checks because it handles its own errors and cannot reject the world. An
  // absent or unreadable palette also clears one the world had before.
  world.palette = readPalette(j, source);
  world.elements = std::move(read);
  return true;
}

std::vector<Universe> ContentLoader::load(Scene& scene, const std::string& index) {
  std::vector<Universe> universes;
  const auto text = Resources::loadText(index);
  const auto parsed = text ? json::parse(*text) : std::nullopt;
  if (!parsed || !parsed->is_object() || !parsed->contains("universes") || !(*parsed)["universes"].is_array()) {
    Log::error("[ContentLoader] " + index + " is missing or not a list of universes; the game has no content.");
    return universes;
  }
  SceneObject* root = scene.createObject("Content");
  // Worlds are found by their index, and so are their save slots: a world that
  // cannot be read keeps its place as a world without elements, so the worlds
  // after it never play on another world's progress.
  const auto loadWorld = [&](const Json& path, Transform* parent, const std::string& place) -> WorldEditor* {
    // An entry that is not a string is treated like an empty path, so it still yields a world in
    // its place.
    const std::string file = path.is_string() ? path.get<std::string>() : std::string();
    SceneObject* object = scene.createObject(file.empty() ? place : file.substr(file.find_last_of('/') + 1), parent);
    auto* world = object->addComponent<WorldEditor>();
    if (file.empty()) {
      Log::error("[ContentLoader] " + index + ": " + place + " names no world file; it stays empty in its place.");
      return world;
    }
    const auto worldText = Resources::loadText(file);
    const auto worldJson = worldText ? json::parse(*worldText) : std::nullopt;
    if (!worldJson)
      Log::error("[ContentLoader] " + file + " is missing or not JSON; the world stays empty in its place.");
    else if (!readWorld(*worldJson, *world, file))
      Log::error("[ContentLoader] " + file + " is left empty in its place.");
    return world;
  };
  int u = 0;
  for (const auto& entry : (*parsed)["universes"]) {
    // Tested before anything is created, so a fourth universe leaves no object in the scene.
    if (universes.size() >= 3) {
      Log::error("[ContentLoader] Only three universes fit the progress record; the rest are left out.");
      break;
    }
    Universe universe;
    SceneObject* universeObject = scene.createObject("Universe" + std::to_string(u++), &root->transform());
    // An entry without a proper "worlds" array is still added, as a universe without worlds, so
    // the universes after it keep their index.
    if (entry.is_object() && entry.contains("worlds") && entry["worlds"].is_array()) {
      for (const auto& w : entry["worlds"]) {
        if (universe.worlds.size() >= 9) {
          Log::error("[ContentLoader] A universe holds at most nine worlds; the rest are left out.");
          break;
        }
        // Built before the world is added, so the sizes are the zero-based indices: the first is
        // "world 0 of universe 0".
        const std::string place =
            "world " + std::to_string(universe.worlds.size()) + " of universe " + std::to_string(universes.size());
        universe.worlds.push_back(loadWorld(w, &universeObject->transform(), place));
      }
    }
    // The sky is a world file like the others but is kept outside `worlds`, so it takes no index
    // and does not count towards the nine.
    if (entry.is_object() && entry.contains("sky"))
      universe.sky = loadWorld(entry["sky"], &universeObject->transform(),
                               "the sky of universe " + std::to_string(universes.size()));
    universes.push_back(std::move(universe));
  }
  return universes;
}

}  // namespace qt
