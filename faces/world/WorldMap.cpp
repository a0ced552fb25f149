/*
 * Works out from the elements' progress what a world map shows and when, without touching the
 * scene. plan() chooses the focus, finds the changed icons by comparing with the last snapshot,
 * and walks the links in waves that time popups, sounds and growing lines; the remaining open
 * links become standing lines. Elements, icon plans and line ends share the same indices. plan()
 * uses the indices in elementsNext unchecked, so links that may lead outside the list have to go
 * through sanitize() first.
 */
#include "faces/world/WorldMap.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace qt::worldmap {

namespace {

bool isOpenLink(const Element& a, const Element& b) { return !a.isLocked() && !b.isLocked(); }

// A line is one line whichever end it is named from.
bool hasLine(const std::vector<LinePlan>& lines, int a, int b) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const LinePlan& l) { return (l.from == a && l.to == b) || (l.from == b && l.to == a); });
}

// The first line of a pair stays and later requests are dropped. The waves must therefore add
// their lines before the standing ones, or a growing line would already be there as a still one.
void addLine(std::vector<LinePlan>& lines, int a, int b, bool animated, float delay) {
  if (a == b || hasLine(lines, a, b)) return;
  lines.push_back({a, b, animated, delay});
}

// Gives the icons that an earlier wave assigned to this one. If there are none, the first changed
// icon without a wave becomes a new seed, which is how wave 0 begins and how unconnected changes
// get their turn. If 0, its follower 1 and the unlinked 5 have changed, the waves are {0}, {1} and
// {5}.
std::vector<int> startingIcons(int creationIndex, const std::vector<Element>& elements,
                               const std::vector<IconPlan>& icons) {
  std::vector<int> starting;
  for (size_t i = 0; i < icons.size(); ++i)
    if (icons[i].needsPopup && icons[i].creationIndex == creationIndex && !elements[i].isLocked())
      starting.push_back(static_cast<int>(i));
  if (!starting.empty()) return starting;
  for (size_t i = 0; i < icons.size(); ++i)
    if (icons[i].needsPopup && icons[i].creationIndex < 0 && !elements[i].isLocked()) return {static_cast<int>(i)};
  return {};
}

// Icons without a popup keep -1, so a single unchanged icon makes this false.
bool allIconsSet(const std::vector<IconPlan>& icons) {
  return std::all_of(icons.begin(), icons.end(), [](const IconPlan& i) { return i.creationIndex >= 0; });
}

// Wave 0 shows at once, wave 3 after 1.35 seconds.
void popup(IconPlan& icon, int creationIndex) {
  icon.creationIndex = creationIndex;
  icon.delay = static_cast<float>(creationIndex) * elementPopupEachDelay;
}

}  // namespace

// The tutorial flag counts for puzzles only; any other element is Narrative even with the flag
// set.
IconType determineType(const Element& element) {
  if (!element.isPuzzle()) return IconType::Narrative;
  return element.isTutorial ? IconType::Tutorial : IconType::Puzzle;
}

const char* iconTypeName(IconType type) {
  switch (type) {
    case IconType::Narrative:
      return "Narrative";
    case IconType::Puzzle:
      return "Puzzle";
    case IconType::Tutorial:
      return "Tutorial";
    case IconType::Undefined:
      break;
  }
  return "Undefined";
}

std::vector<WorldElementData> snapshotOf(const std::vector<Element>& elements) {
  std::vector<WorldElementData> s;
  s.reserve(elements.size());
  for (const Element& e : elements) s.push_back({e.progress, static_cast<int>(determineType(e))});
  return s;
}

// The wanted progress is the outer loop, so an Unlocked element wins over a Completed one that
// stands earlier: for Completed, Perfected, Unlocked the index is 2.
bool checkNeedsFocus(const std::vector<Element>& elements, int& index) {
  for (const auto wanted : {Element::Progress::Unlocked, Element::Progress::Completed})
    for (size_t i = 0; i < elements.size(); ++i)
      if (elements[i].progress == wanted) {
        index = static_cast<int>(i);
        return true;
      }
  index = 0;
  return false;
}

Plan plan(const std::vector<Element>& elements, const std::optional<std::vector<WorldElementData>>& last) {
  Plan p;
  p.hasFocus = checkNeedsFocus(elements, p.focusIndex);
  p.snapshot = snapshotOf(elements);
  // Without a usable snapshot the elements are compared with themselves, so nothing counts as
  // changed and the map appears without popups.
  const std::vector<WorldElementData>& before = last && last->size() == elements.size() ? *last : p.snapshot;

  p.icons.resize(elements.size());
  for (size_t i = 0; i < elements.size(); ++i) {
    IconPlan& icon = p.icons[i];
    // A popup shows progress gained. An element locked again (a reset, the
    // developers' lock key) shows its lock at once: no wave reaches a locked
    // icon, so it would otherwise keep its old look.
    icon.needsPopup = before[i].progress != elements[i].progress && !elements[i].isLocked();
    // A changed icon first wears its old look, so that the popup has something to change.
    icon.shownFirst = icon.needsPopup ? before[i].progress : elements[i].progress;
  }

  // Waves along the graph from the first changed element; an icon joins one
  // wave only, so cycles and back links end the walk.
  for (int wave = 0; wave < maxWaves; ++wave) {
    const std::vector<int> starting = startingIcons(wave, elements, p.icons);
    if (starting.empty()) break;
    p.waveCount = wave + 1;
    const WaveSound sound = wave == 0 ? WaveSound::Start : allIconsSet(p.icons) ? WaveSound::End : WaveSound::Continued;
    p.sounds.push_back({sound, static_cast<float>(wave) * elementPopupEachDelay});
    for (const int s : starting) {
      // Matters for a seed, which still has no wave; icons that joined earlier already carry this
      // number.
      if (p.icons[static_cast<size_t>(s)].needsPopup) popup(p.icons[static_cast<size_t>(s)], wave);
      const Element& from = elements[static_cast<size_t>(s)];
      for (const int n : from.elementsNext) {
        IconPlan& next = p.icons[static_cast<size_t>(n)];
        if (next.creationIndex < 0 && next.needsPopup) popup(next, wave + 1);
        // The line starts with the wave of its source, the icon joining at its far end one wave
        // later: from wave 1 the line grows at 0.45 seconds and the icon pops up at 0.9.
        if (from.isCompleted() || from.isPerfected())
          addLine(p.lines, s, n, next.needsPopup, static_cast<float>(wave) * elementPopupEachDelay);
      }
    }
  }

  // Every other link between two open elements is there at once.
  for (size_t a = 0; a < elements.size(); ++a)
    for (const int b : elements[a].elementsNext)
      if (isOpenLink(elements[a], elements[static_cast<size_t>(b)])) addLine(p.lines, static_cast<int>(a), b, false, 0);
  return p;
}

// Works in place, and the cut to maxElements must come first: the links are checked against the
// shortened count, so those to removed elements go as well. Of 27 elements 25 stay, and a link
// from 0 to 26 is dropped. Several bad links of one element count as one fault.
int sanitize(std::vector<Element>& elements, const std::string& worldName) {
  // Beyond this a position cannot be meant for a face of at most 12 x 16 units.
  constexpr float farOutside = 1000.0f;
  int faults = 0;
  if (elements.size() > static_cast<size_t>(maxElements)) {
    Log::error("[WorldFace] " + worldName + " has " + std::to_string(elements.size()) +
               " elements; the map shows the first 25.");
    elements.resize(maxElements);
    ++faults;
  }
  if (elements.empty()) {
    Log::error("[WorldFace] " + worldName + " has no elements; the map is empty.");
    ++faults;
  }
  const int count = static_cast<int>(elements.size());
  for (size_t i = 0; i < elements.size(); ++i) {
    Element& e = elements[i];
    const size_t before = e.elementsNext.size();
    std::erase_if(e.elementsNext, [&](int n) { return n < 0 || n >= count; });
    if (e.elementsNext.size() != before) {
      Log::error("[WorldFace] " + worldName + ": element " + std::to_string(i) +
                 " leads outside the world; those links are left out.");
      ++faults;
    }
    const Vector2 at = e.buttonLocation;
    // The finite checks are needed beside the range: a comparison with NaN is false, so NaN would
    // pass the range test alone.
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || std::fabs(at.x) > farOutside || std::fabs(at.y) > farOutside) {
      Log::error("[WorldFace] " + worldName + ": element " + std::to_string(i) +
                 " has no usable buttonLocation; it is placed in the centre.");
      e.buttonLocation = Vector2(0, 0);
      ++faults;
    }
  }
  return faults;
}

}  // namespace qt::worldmap
