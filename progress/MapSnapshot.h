#pragma once
// What the last world or sky map showed and of which place, so that the next
// map of the same place pops up only what changed since. A map of another
// place, a visit to the overview and a reset progress start afresh.
#include <optional>
#include <vector>

#include "core/Signal.h"
#include "core/SingletonComponent.h"
#include "progress/WorldElementData.h"

namespace qt {

class MapSnapshot : public SingletonComponent<MapSnapshot> {
 public:
  static constexpr const char* kTypeName = "MapSnapshot";

  // The snapshot of the last map when it showed world `world` of universe
  // `universe`; nothing when it showed another place or was forgotten.
  std::optional<std::vector<WorldElementData>> of(int universe, int world) const;
  // What the map of that place shows now.
  void keep(int universe, int world, std::vector<WorldElementData> shown);
  void forget();

 protected:
  void onCreate() override;

 private:
  std::optional<std::vector<WorldElementData>> shown_;
  int universe_ = -1;
  int world_ = -1;
  Subscription progressReset_;
};

}  // namespace qt
