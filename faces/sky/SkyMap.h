#pragma once
// The rules of the sky's map, free of the scene: no lines and no focus; every
// icon whose progress changed since the last visit pops at once, with one
// closing sound for all of them.
#include <optional>
#include <vector>

#include "faces/world/WorldMap.h"

namespace qt::skymap {

struct Plan {
  std::vector<worldmap::IconPlan> icons;  // creationIndex 0 for the icons that pop, else -1; delay 0
  bool endSound = false;                  // one End sound as the icons pop
  std::vector<WorldElementData> snapshot;
};

// `elements` carry their current progress; `last` is the snapshot of the map
// built before (ignored when missing or of another length).
Plan plan(const std::vector<Element>& elements, const std::optional<std::vector<WorldElementData>>& last);

}  // namespace qt::skymap
