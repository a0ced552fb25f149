#pragma once
// The green levels qtool works on: named ones (a location "uu_ww_ee" or a
// file path), or every green level of the shipped content.
#include <string>
#include <vector>

#include "puzzles/green/rules/GreenLevel.h"

namespace qt::tool {

struct GreenLevelFile {
  std::string name;      // what to print
  std::string location;  // "uu_ww_ee" when known
  std::string path;      // the file on disk
  GreenLevelResult parsed;
  int universe = -1, world = -1, element = -1;
};

std::vector<GreenLevelFile> greenLevels(const std::vector<std::string>& names);
// The level an element names by its definition ("Levels/Green/00_01_03"), at that place.
GreenLevelFile greenLevelFile(const std::string& definition, int universe, int world, int element);

}  // namespace qt::tool
