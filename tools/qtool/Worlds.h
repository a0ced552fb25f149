#pragma once
// The worlds of a universe as the progress record numbers them: the ordinary
// worlds by index, then the sky in its own slot.
#include <utility>
#include <vector>

#include "progress/SaveData.h"
#include "progress/WorldEditor.h"

namespace qt::tool {

inline std::vector<std::pair<int, const WorldEditor*>> worldsAndSky(const Universe& universe) {
  std::vector<std::pair<int, const WorldEditor*>> worlds;
  for (size_t w = 0; w < universe.worlds.size(); ++w)
    if (universe.worlds[w]) worlds.emplace_back(static_cast<int>(w), universe.worlds[w]);
  if (universe.sky) worlds.emplace_back(SaveData::runtime.progress.skySlot(), universe.sky);
  return worlds;
}

}  // namespace qt::tool
