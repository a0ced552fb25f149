#pragma once
// Reads the universes, worlds and elements from the data files under the
// assets' "Content/" folder (see assets/Content/README.md) into WorldEditor
// components under one "Content" object.
#include <functional>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "progress/WorldEditor.h"

namespace qt {

class Scene;
class SceneObject;

class ContentLoader {
 public:
  // Puts the authored definition named by `definition` (e.g. "Levels/Black/00_00_03")
  // onto the element's content object; false when it cannot be read.
  using DefinitionReader = std::function<bool(SceneObject& object, const std::string& definition)>;
  // Definitions whose path starts with `prefix` are read by `reader`.
  static void registerDefinitionKind(const std::string& prefix, DefinitionReader reader);

  // Loads "Content/universes". A world that cannot be read is logged and stays
  // in its place without elements: every world keeps its index and save slots.
  static std::vector<Universe> load(Scene& scene, const std::string& index = "Content/universes");
  // One world file's JSON into `world`; false (with a log line) on bad data,
  // which leaves `world` as it was.
  static bool readWorld(const Json& j, WorldEditor& world, const std::string& source);
};

}  // namespace qt
