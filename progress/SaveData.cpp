/*
 * Moves the cursor through the authored worlds by what the progress record holds, and raises that
 * record as elements are solved. The order matters: an element's new progress is stored first,
 * then setNextElementsUnlocked() counts the perfected ones and opens others, and
 * incrementElement() chooses among what is open. Whether a world is finished is worked out afresh
 * from the record and the content at each call. Stored progress and unlocks of the runtime object
 * are announced through progressMoved(); other SaveData objects stay silent.
 */
#include "progress/SaveData.h"

#include <algorithm>

#include "core/GameMode.h"
#include "core/Message.h"
#include "platform/Application.h"
#include "platform/Log.h"

namespace qt {

SaveData SaveData::runtime;

namespace {
// Borrowed, so the content must outlive its use or be released first. It is null before any
// constructor runs, so content() also works while runtime is being built.
const ProgressContent* givenContent = nullptr;

const std::vector<Universe>& authored() { return SaveData::content().universeList(); }

// Counts the ordinary worlds, as a universe holds its sky apart from them. An unknown universe has
// 0.
int ordinaryWorldCount(int u) {
  const auto& universes = authored();
  return u >= 0 && u < static_cast<int>(universes.size())
             ? static_cast<int>(universes[static_cast<size_t>(u)].worlds.size())
             : 0;
}

std::string languageLabel(int code) {
  switch (code) {
    case 10:
      return "English";
    case 14:
      return "French";
    case 15:
      return "German";
    case 21:
      return "Italian";
    case 22:
      return "Japanese";
    case 34:
      return "Spanish";
    case 40:
      return "ChineseSimplified";
    default:
      return std::to_string(code);
  }
}

}  // namespace

// The switch has no default, so a compiler can warn when a new enumerator is left out. The last
// return serves a number cast to the enum from outside its range.
const char* progressName(Element::Progress p) {
  switch (p) {
    case Element::Progress::Locked:
      return "Locked";
    case Element::Progress::Unlocked:
      return "Unlocked";
    case Element::Progress::Completed:
      return "Completed";
    case Element::Progress::Perfected:
      return "Perfected";
  }
  return "Unknown";
}

const char* worldTypeName(WorldEditor::WorldType t) {
  switch (t) {
    case WorldEditor::WorldType::Black:
      return "Black";
    case WorldEditor::WorldType::Green:
      return "Green";
    case WorldEditor::WorldType::Red:
      return "Red";
  }
  return "Unknown";
}

WorldEditor::WorldType WorldEditor::puzzleTypeOf(const Element& element) const {
  // A search allowed to match at position 0 alone, which makes it a test for the prefix.
  const auto from = [&](const char* folder) { return element.definition.rfind(folder, 0) == 0; };
  if (from("Levels/Black/")) return WorldType::Black;
  if (from("Levels/Green/")) return WorldType::Green;
  if (from("Editors/Puzzle/Red/")) return WorldType::Red;
  // An element read from another folder takes the type of its world.
  return worldType;
}

void SaveData::useContent(const ProgressContent* content) { givenContent = content; }

void SaveData::releaseContent(const ProgressContent* content) {
  // An owner that releases late must not take away content that another has handed over since.
  if (givenContent == content) givenContent = nullptr;
}

// Without given content the answer is an empty one: no universes and not the exhibition mode.
const ProgressContent& SaveData::content() {
  static const ProgressContent none;
  return givenContent ? *givenContent : none;
}

SaveData::SaveData() {
  settings.language = Application::systemLanguage();
  Message::Log("SystemLanguage = " + languageLabel(settings.language));
}

// ------------------------------------------------------------------ cursor moves by the record

bool SaveData::incrementElement(const WorldEditor& worldEditor) {
  // A finished world is walked in index order, since it may have nothing open left to look for.
  // isReplayingWorld() is false on the last element, so the step stays inside the world.
  if (isReplayingWorld(worldEditor)) {
    ++cursor_.element_;
    return true;
  }
  const auto& elements = worldEditor.elements;
  if (cursor_.element_ < 0 || cursor_.element_ >= static_cast<int>(elements.size())) {
    Log::error("[SaveData] incrementElement: the current element " + std::to_string(cursor_.element_) +
               " is not in the world.");
    return false;
  }
  const auto& next = elements[static_cast<size_t>(cursor_.element_)].elementsNext;
  const auto progressOf = [&](int n) { return progress.slotValue(cursor_.universe_, cursor_.world_, n); };
  // The record has 25 slots per world however few elements are authored, so a link is held against
  // the authored count.
  const auto inWorld = [&](int n) { return n >= 0 && n < static_cast<int>(elements.size()); };
  // Unlocked links come before completed ones, whatever their order: with links 3 and 5, where 3
  // is completed and 5 unlocked, the cursor goes to 5. The comma expression moves the cursor and
  // returns true.
  for (int n : next)
    if (inWorld(n) && progressOf(n) == Element::Progress::Unlocked) return cursor_.element_ = n, true;
  for (int n : next)
    if (inWorld(n) && progressOf(n) == Element::Progress::Completed) return cursor_.element_ = n, true;
  // With no open link, the first unlocked or completed element of the world is taken, which can be
  // the current one. If there is none, the cursor stays and the result is false.
  for (int j = 0; j < static_cast<int>(elements.size()); ++j) {
    const auto p = progressOf(j);
    if (p == Element::Progress::Unlocked || p == Element::Progress::Completed) return cursor_.element_ = j, true;
  }
  return false;
}

void SaveData::selectUniverse(int u) {
  cursor_.universe_ = u;
  const int worlds = ordinaryWorldCount(u);
  int w = 0;
  // Takes the end of the unbroken run of opened worlds: with worlds 0 to 2 open, 3 locked and 4
  // open, it chooses 2. World 0 is chosen even when locked, and the element index is not touched.
  for (int candidate = 0; candidate < worlds; ++candidate) {
    if (progress.slotValue(u, candidate, 0) == Element::Progress::Locked) break;
    w = candidate;
  }
  cursor_.world_ = w;
  Message::Log("[SaveData] Overview has selected Universe " + std::to_string(u) + " and World " + std::to_string(w));
}

void SaveData::goToSky() {
  const int universes =
      authored().empty() ? static_cast<int>(progress.saveUniverses.size()) : static_cast<int>(authored().size());
  // The outer max matters when there are no universes: the inner min then gives -1, which becomes
  // 0.
  cursor_.universe_ = std::max(0, std::min(cursor_.universe_, universes - 1));
  cursor_.world_ = progress.skySlot();
  cursor_.element_ = 0;
}

void SaveData::goToCurrentWorld() {
  const int universes =
      authored().empty() ? static_cast<int>(progress.saveUniverses.size()) : static_cast<int>(authored().size());
  cursor_.universe_ = std::max(0, std::min(cursor_.universe_, universes - 1));
  // Coming from sky slot 9 in a universe of 7 worlds, this lands on world 6. A universe without
  // worlds gives 0.
  cursor_.world_ = std::max(0, std::min(cursor_.world_, ordinaryWorldCount(cursor_.universe_) - 1));
}

bool SaveData::isSky() const {
  if (cursor_.universe_ < 0 || cursor_.universe_ >= static_cast<int>(progress.saveUniverses.size())) return false;
  return cursor_.world_ + 1 ==
         static_cast<int>(progress.saveUniverses[static_cast<size_t>(cursor_.universe_)].saveWorlds.size());
}

void SaveData::fallbackCheck(int worldsCount, int elementsCount) {
  if (!progress.isUniverseAvailable(cursor_.universe_)) {
    Log::info("Needed to fall back (universe).");
    cursor_.universe_ = 0;
  }
  // The sky slot passes although it lies beyond the ordinary worlds: with 7 worlds and the sky at
  // 9, a cursor on 7 or 8 falls back to 0.
  const bool worldValid = (cursor_.world_ >= 0 && cursor_.world_ < worldsCount) || cursor_.world_ == progress.skySlot();
  if (!worldValid) {
    Log::info("Needed to fall back (world).");
    cursor_.world_ = 0;
  }
  if (cursor_.element_ < 0 || cursor_.element_ >= elementsCount) {
    Log::info("Needed to fall back (element).");
    cursor_.element_ = 0;
  }
}

// ------------------------------------------------------------------ progress

Element::Progress SaveData::getCurrentElementProgress() const {
  return progress.slotValue(cursor_.universe_, cursor_.world_, cursor_.element_);
}

// The return value is the one passed in, even when the cursor names no slot and nothing was
// stored. A valid slot is overwritten without comparing, so the caller decides whether progress
// may go down.
Element::Progress SaveData::setCurrentElementProgress(Element::Progress p) {
  if (!progress.validSlot(cursor_.universe_, cursor_.world_, cursor_.element_)) {
    Log::error("[SaveData] The cursor " + getCurrentLocationName() + " names no element; progress not stored.");
    return p;
  }
  progress.slot(cursor_.universe_, cursor_.world_, cursor_.element_) = p;
  announceMove();
  return p;
}

void SaveData::setCurrentElementCompleted() {
  // Only an unlocked element moves up, so solving a perfected one again does not lower it.
  if (getCurrentElementProgress() == Element::Progress::Unlocked)
    setCurrentElementProgress(Element::Progress::Completed);
}

void SaveData::setCurrentElementPerfected() { setCurrentElementProgress(Element::Progress::Perfected); }

// Whatever is not Perfected takes the Completed path, even Locked or Unlocked.
void SaveData::upgradeCurrentElementProgress(Element::Progress p) {
  if (p == Element::Progress::Perfected)
    setCurrentElementPerfected();
  else
    setCurrentElementCompleted();
}

Element::Progress SaveData::getElementProgress(int e) const {
  return progress.slotValue(cursor_.universe_, cursor_.world_, e);
}

// The reference leads into the record: it is lost when the slot vectors are replaced or grow, and
// writing through it announces nothing.
SaveWorld& SaveData::getCurrentSaveWorld() {
  const int u = CurrentUniverse();
  const int w = CurrentWorld();
  return progress.saveUniverses[static_cast<size_t>(u)].saveWorlds[static_cast<size_t>(w)];
}

SaveWorld& SaveData::getNextSaveWorld() {
  const int u = CurrentUniverse();
  const int w = CurrentWorld();
  auto& worlds = progress.saveUniverses[static_cast<size_t>(u)].saveWorlds;
  if (w + 1 >= static_cast<int>(worlds.size())) {
    Log::error("[SaveData] There is no world slot after " + std::to_string(w) + ".");
    // The current world comes back here, so writing to the result would change that one.
    return worlds[static_cast<size_t>(w)];
  }
  return worlds[static_cast<size_t>(w + 1)];
}

void SaveData::setNextElementsUnlocked(const WorldEditor& worldEditor) {
  const auto& elements = worldEditor.elements;
  const int count = static_cast<int>(elements.size());
  const int u = cursor_.universe_, w = cursor_.world_;
  // Opens the links of the current element, and only locked ones, so that earlier results are
  // kept.
  if (cursor_.element_ >= 0 && cursor_.element_ < count) {
    for (int n : elements[static_cast<size_t>(cursor_.element_)].elementsNext)
      if (progress.validSlot(u, w, n) && progress.slot(u, w, n) == Element::Progress::Locked)
        progress.slot(u, w, n) = Element::Progress::Unlocked;
  }
  int perfected = 0;
  for (int e = 0; e < count; ++e)
    if (progress.slotValue(u, w, e) == Element::Progress::Perfected) ++perfected;

  // Story pages count here too, unlike in isWorldFinished(): all elements must be perfected to
  // open the next world. On the last slot there is no next one and nothing happens.
  if (perfected == count) {
    if (progress.validSlot(u, w + 1, 0) && progress.slot(u, w + 1, 0) == Element::Progress::Locked)
      progress.slot(u, w + 1, 0) = Element::Progress::Unlocked;
  } else {
    bool anyUnlocked = false;
    for (int e = 0; e < count; ++e)
      anyUnlocked = anyUnlocked || progress.slotValue(u, w, e) == Element::Progress::Unlocked;
    // Prevents a dead end: with elements perfected, completed and locked, none is unlocked, so
    // element 2 is opened. The loop opens one element and stops; if none is locked, it changes
    // nothing.
    if (!anyUnlocked) {
      for (int e = 0; e < count; ++e) {
        if (progress.validSlot(u, w, e) && progress.slot(u, w, e) == Element::Progress::Locked) {
          progress.slot(u, w, e) = Element::Progress::Unlocked;
          Log::info("Needed to unlock element " + std::to_string(e) +
                    " because there were not unlocked connected elements.");
          break;
        }
      }
    }
  }
  announceMove();
  Log::info("[SaveData] World: " + std::to_string(w) + ", " + std::to_string(perfected) + " of " +
            std::to_string(count) + " elements perfected.");
}

Signal<>& SaveData::progressMoved() {
  // Created at first use, so it can be connected to before the other static objects are set up.
  static Signal<> signal;
  return signal;
}

void SaveData::announceMove() const {
  if (this == &runtime) progressMoved().emit();
}

const std::vector<Element>* SaveData::getElements(int u, int w) const {
  const auto& universes = authored();
  if (u < 0 || u >= static_cast<int>(universes.size())) return nullptr;
  const Universe& universe = universes[static_cast<size_t>(u)];
  // The cursor decides whether the sky is meant, not w, which is ignored while the cursor is on
  // the sky.
  if (isSky()) return universe.sky ? &universe.sky->elements : nullptr;
  if (w < 0 || w >= static_cast<int>(universe.worlds.size()) || !universe.worlds[static_cast<size_t>(w)])
    return nullptr;
  return &universe.worlds[static_cast<size_t>(w)]->elements;
}

// An invalid place counts as finished, and so does a world without puzzles. A puzzle for which the
// record has no slot reads as locked and keeps its world unfinished.
bool SaveData::isWorldFinished(int u, int w) {
  if (u < 0 || u >= static_cast<int>(authored().size()) || u >= static_cast<int>(progress.saveUniverses.size())) {
    Log::error("[SaveData] isWorldFinished: universe " + std::to_string(u) + " is not valid.");
    return true;
  }
  if (!isSky() && !(w >= 0 && w < ordinaryWorldCount(u))) {
    Log::error("[SaveData] isWorldFinished: world " + std::to_string(w) + " is not valid.");
    return true;
  }
  const auto* elements = getElements(u, w);
  if (!elements) return true;
  for (size_t e = 0; e < elements->size(); ++e)
    if ((*elements)[e].isPuzzle() && progress.slotValue(u, w, static_cast<int>(e)) != Element::Progress::Perfected)
      return false;
  return true;
}

bool SaveData::isCurrentWorldFinished() { return isWorldFinished(cursor_.universe_, cursor_.world_); }

// The mark of a fresh finish is that the next world's first element is still merely unlocked; once
// that is completed or perfected, the world counts as replayed. The last ordinary world has no
// next one, so it is never just finished.
bool SaveData::isCurrentWorldJustFinished() {
  return isCurrentWorldFinished() && cursor_.world_ < ordinaryWorldCount(cursor_.universe_) - 1 &&
         progress.slotValue(cursor_.universe_, cursor_.world_ + 1, 0) == Element::Progress::Unlocked;
}

bool SaveData::isReplayingWorld(const WorldEditor& worldEditor) {
  return isCurrentWorldFinished() && !isCurrentWorldJustFinished() &&
         cursor_.element_ < static_cast<int>(worldEditor.elements.size()) - 1;
}

bool SaveData::isCurrentWorldSomethingPerfected() const {
  // Looks at all 25 slots of the record, without needing the authored world.
  for (int e = 0; e < ProgressRecord::kElementSlots; ++e)
    if (progress.slotValue(cursor_.universe_, cursor_.world_, e) == Element::Progress::Perfected) return true;
  return false;
}

void SaveData::checkForSkyUnlock() {
  const int u = CurrentUniverse();
  // Being past world 5, or having world 6's first element open, unlocks the sky of this universe.
  // A record without that slot reads as locked. The flag is only set here, never cleared.
  if (CurrentWorld() > 5 || progress.slotValue(u, 6, 0) != Element::Progress::Locked) {
    if (u < static_cast<int>(progress.skyAvailable.size())) progress.skyAvailable[static_cast<size_t>(u)] = true;
  }
}

int SaveData::getElementsCompletedPerfectedCurrentWorld() const {
  return progress.getElementsCompletedPerfectedWorld(cursor_.universe_, cursor_.world_);
}

std::string SaveData::getCurrentLocationName() const { return cursor_.locationName(); }

// ------------------------------------------------------------------ capacities

}  // namespace qt
