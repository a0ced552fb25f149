#pragma once
// What the world map and the sky's map build alike: the elements as the map
// shows them, the snapshot of the last map of the same place, one icon per
// element and the drifting decorations.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "faces/world/WorldMap.h"
#include "progress/Element.h"
#include "progress/WorldElementData.h"

namespace qt {

class SceneObject;
class WorldEditor;
class WorldElementIcon;

namespace mapbuilding {

// Copies of the current world's elements carrying their saved progress, made
// safe to show (`fallbackName` names a world without a name in the log) and
// fitted to the face.
std::vector<Element> shownElements(const WorldEditor& world, const std::string& fallbackName);

// What the last map of the current place showed (nothing after a map of
// another place), and what this one shows, for the next map.
std::optional<std::vector<WorldElementData>> lastShown();
void keepShown(std::vector<WorldElementData> shown);

struct IconOptions {
  // Tap areas shrink to half the way to the nearest neighbour, so that none overlaps another.
  bool separateTapAreas = false;
  // Runs once the icon is set up, before it shows its first progress.
  std::function<void(size_t, WorldElementIcon&)> dress;
};

// One icon per element at its place on the new face, showing first what
// `plan` says and popping up as it says.
std::vector<WorldElementIcon*> createIcons(const std::vector<Element>& elements,
                                           const std::vector<worldmap::IconPlan>& plan, const IconOptions& options);

// The decorator and the moon system's particles over the whole face.
void createDecorations(SceneObject& face);

}  // namespace mapbuilding
}  // namespace qt
