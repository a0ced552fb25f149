#pragma once
// The shipped assets in the source tree as the content files name them, for
// tests that judge every level of a kind with something other than the game's
// own content loading (the rule oracles).
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace qt::test {

inline const std::string SHIPPED_ASSETS = std::string(QT_SOURCE_DIR) + "/assets/";

// assets/<folder><name>.json
inline std::string shippedAssetFile(const std::string& folder, const std::string& name) {
  return SHIPPED_ASSETS + folder + name + ".json";
}

inline std::string readShippedText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An element whose definition lies in a level folder; the sky is world 9.
struct ShippedLevel {
  int universe;
  int world;
  int element;
  std::string name;  // the definition less its folder, e.g. "00_03_07"
};

// Every element of every world and sky that universes.json lists whose
// definition lies in `folder` (e.g. "Levels/Black/"), in content order.
inline std::vector<ShippedLevel> shippedLevels(const std::string& folder) {
  constexpr int skyWorld = 9;
  std::vector<ShippedLevel> out;
  const auto universes = nlohmann::json::parse(readShippedText(SHIPPED_ASSETS + "Content/universes.json"));
  int u = 0;
  for (const auto& universe : universes.at("universes")) {
    std::vector<std::string> files = universe.at("worlds").get<std::vector<std::string>>();
    files.push_back(universe.at("sky").get<std::string>());
    for (size_t w = 0; w < files.size(); ++w) {
      const auto world = nlohmann::json::parse(readShippedText(SHIPPED_ASSETS + files[w] + ".json"));
      const auto& elements = world.at("elements");
      for (size_t e = 0; e < elements.size(); ++e) {
        const std::string definition = elements[e].value("definition", "");
        if (definition.rfind(folder, 0) != 0) continue;
        const int worldIndex = w + 1 == files.size() ? skyWorld : static_cast<int>(w);
        out.push_back({u, worldIndex, static_cast<int>(e), definition.substr(folder.size())});
      }
    }
    ++u;
  }
  return out;
}

// The last such element of each world and sky of universe 0.
inline std::vector<ShippedLevel> lastShippedLevelOfEachWorld(const std::string& folder) {
  std::vector<ShippedLevel> last;
  for (const ShippedLevel& level : shippedLevels(folder)) {
    if (level.universe != 0) continue;
    if (!last.empty() && last.back().world == level.world)
      last.back() = level;
    else
      last.push_back(level);
  }
  return last;
}

}  // namespace qt::test
