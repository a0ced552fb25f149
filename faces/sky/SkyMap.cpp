/*
 * Decides which sky icons pop and which progress they show first, by comparing current progress
 * with the previous snapshot.
 */
#include "faces/sky/SkyMap.h"

namespace qt::skymap {

Plan plan(const std::vector<Element>& elements, const std::optional<std::vector<WorldElementData>>& last) {
  Plan p;
  p.snapshot = worldmap::snapshotOf(elements);
  // Without a usable snapshot the map is compared with itself, so nothing differs and no icon
  // pops.
  const std::vector<WorldElementData>& before = last && last->size() == elements.size() ? *last : p.snapshot;
  p.icons.resize(elements.size());
  for (size_t i = 0; i < elements.size(); ++i) {
    worldmap::IconPlan& icon = p.icons[i];
    const Element& e = elements[i];
    icon.needsPopup = before[i].progress != e.progress && !e.isLocked();  // a lock shows at once, as on a world
    icon.shownFirst = icon.needsPopup ? before[i].progress : e.progress;
    if (icon.needsPopup && !e.isLocked()) {
      icon.creationIndex = 0;
      p.endSound = true;
    }
  }
  return p;
}

}  // namespace qt::skymap
