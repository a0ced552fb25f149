/*
 * Gathers green levels for a caller, either the ones it names or those reached through the content
 * index. With no names given, the walk goes from universes.json to each world file and on to its
 * elements, counting positions as it goes because the location name is built from them. Every
 * route ends in load, which reads and parses one file. A file that cannot be read still gives an
 * entry with its name and path, only without a parsed level.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Json.h"
#include "platform/Resources.h"
#include "progress/SaveData.h"
#include "tools/qtool/Command.h"
#include "tools/qtool/GreenLevels.h"

namespace qt::tool {

namespace {
// An empty file gives an empty string; only a file that cannot be opened gives nullopt.
std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

GreenLevelFile load(const std::string& name, const std::string& location, const std::string& path) {
  GreenLevelFile f;
  f.name = name;
  f.location = location;
  f.path = path;
  if (const auto text = readFile(path)) f.parsed = parseGreenLevel(*text);
  return f;
}
}  // namespace

// The definition is a path below the assets folder without its extension, as the world files write
// it.
GreenLevelFile greenLevelFile(const std::string& definition, int universe, int world, int element) {
  const std::string location = greenLocationName(universe, world, element);
  GreenLevelFile f = load(location, location, assetsFolder() + "/" + definition + ".json");
  f.universe = universe;
  f.world = world;
  f.element = element;
  return f;
}

std::vector<GreenLevelFile> greenLevels(const std::vector<std::string>& names) {
  std::vector<GreenLevelFile> out;
  const std::string dir = assetsFolder() + "/Levels/Green/";
  if (!names.empty()) {
    for (const std::string& n : names) {
      // An existing path wins over a level name: "tmp/a.json" gets the location "a", while any
      // other name is looked up in the Green folder.
      if (std::filesystem::exists(n))
        out.push_back(load(n, std::filesystem::path(n).stem().string(), n));
      else
        out.push_back(load(n, n, dir + n + ".json"));
    }
    return out;
  }
  // Every green world listed in the universes, in content order.
  const auto index = readFile(assetsFolder() + "/Content/universes.json");
  const auto root = index ? json::parse(*index) : std::nullopt;
  if (!root || !root->contains("universes")) return out;
  int u = 0;
  const auto readWorld = [&](const Json& worldPath, int w, bool sky) {
    if (!worldPath.is_string()) return;
    const auto worldText = readFile(assetsFolder() + "/" + worldPath.get<std::string>() + ".json");
    const auto world = worldText ? json::parse(*worldText) : std::nullopt;
    // An ordinary world is green as a whole; a sky mixes kinds, element by element.
    if (!world || (!sky && world->value("worldType", "") != "Green")) return;
    // Counts elements of every kind, so a green puzzle third in a mixed sky still gets number 2.
    int e = 0;
    for (const Json& element : world->value("elements", Json::array())) {
      const std::string def = element.value("definition", "");
      if (def.rfind("Levels/Green/", 0) == 0) out.push_back(greenLevelFile(def, u, w, e));
      ++e;
    }
  };
  for (const Json& universe : (*root)["universes"]) {
    int w = 0;
    for (const Json& worldPath : universe.value("worlds", Json::array())) readWorld(worldPath, w++, false);
    if (universe.contains("sky")) readWorld(universe["sky"], SaveData::runtime.progress.skySlot(), true);
    ++u;
  }
  return out;
}

}  // namespace qt::tool
