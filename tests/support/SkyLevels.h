#pragma once
// The sky of universe 0 as shipped: the locations ("00_09_ee") of its
// elements whose level lies in a kind's folder, read from the sky file.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace qt::test {

inline std::vector<std::string> skyLocationsIn(const std::string& levelFolder) {
  std::ifstream in(std::string(QT_ASSETS_DIR) + "/Content/universe_0/sky.json");
  std::stringstream text;
  text << in.rdbuf();
  const Json sky = Json::parse(text.str(), nullptr, false);
  std::vector<std::string> locations;
  if (sky.is_discarded() || !sky.contains("elements")) return locations;
  for (size_t e = 0; e < sky["elements"].size(); ++e) {
    const std::string definition = sky["elements"][e].value("definition", std::string());
    if (definition.find(levelFolder) == std::string::npos) continue;
    char name[16];
    std::snprintf(name, sizeof name, "00_09_%02zu", e);
    locations.push_back(name);
  }
  return locations;
}

}  // namespace qt::test
