#pragma once
// The rules of a world map, free of the scene: which icons pop up and in which
// wave, which lines are drawn (and whether they grow), which element carries
// the focus, and what the map remembers for the next visit. The world face
// builds exactly what a plan says.
#include <optional>
#include <string>
#include <vector>

#include "progress/Element.h"
#include "progress/WorldElementData.h"

namespace qt::worldmap {

inline constexpr float lineSpaceToButtons = 0.22f;
inline constexpr float elementPopupEachDelay = 0.45f;
inline constexpr int maxWaves = 15;
inline constexpr int maxElements = 25;

// The icon kinds, as the map draws them.
enum class IconType { Narrative = 0, Puzzle = 1, Tutorial = 2, Undefined = 3 };
IconType determineType(const Element& element);
const char* iconTypeName(IconType type);

enum class WaveSound { Start = 0, Continued = 1, End = 2 };

struct IconPlan {
  Element::Progress shownFirst = Element::Progress::Locked;  // what the icon shows when the face arrives
  bool needsPopup = false;
  int creationIndex = -1;  // popup wave; -1 = none
  float delay = 0;         // seconds after arrival before the popup shows
};

struct LinePlan {
  int from = 0, to = 0;
  bool animated = false;
  float delay = 0;
};

struct SoundPlan {
  WaveSound type = WaveSound::Start;
  float delay = 0;
};

struct Plan {
  std::vector<IconPlan> icons;
  std::vector<LinePlan> lines;
  std::vector<SoundPlan> sounds;
  int focusIndex = 0;
  bool hasFocus = false;
  int waveCount = 0;
  std::vector<WorldElementData> snapshot;  // the state to compare with on the next visit
};

// The snapshot of a map whose elements carry their current progress.
std::vector<WorldElementData> snapshotOf(const std::vector<Element>& elements);

// The first Unlocked element, else the first Completed one; false (index 0)
// when there is neither.
bool checkNeedsFocus(const std::vector<Element>& elements, int& index);

// `elements` carry their current progress; `last` is the snapshot of the map
// built before (ignored when missing or of another length).
Plan plan(const std::vector<Element>& elements, const std::optional<std::vector<WorldElementData>>& last);

// Repairs authored content the map cannot draw, with one log line per fault:
// more than 25 elements (the rest are left out), links outside the world
// (dropped), positions that are not finite or far outside any face (moved to
// the centre). Answers the number of faults.
int sanitize(std::vector<Element>& elements, const std::string& worldName);

}  // namespace qt::worldmap
