/*
 * Keeps one map's elements together with their place, and drops them when the progress is reset.
 */
#include "progress/MapSnapshot.h"

#include "progress/SaveModule.h"

namespace qt {

void MapSnapshot::onCreate() {
  progressReset_ = SaveModule::progressReset().connect([this] { forget(); });
}

std::optional<std::vector<WorldElementData>> MapSnapshot::of(int universe, int world) const {
  if (universe != universe_ || world != world_) return std::nullopt;
  return shown_;
}

void MapSnapshot::keep(int universe, int world, std::vector<WorldElementData> shown) {
  shown_ = std::move(shown);
  universe_ = universe;
  world_ = world;
}

// The place stays set, but of() then returns the empty optional for it too.
void MapSnapshot::forget() { shown_.reset(); }

}  // namespace qt
