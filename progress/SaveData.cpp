#include "progress/SaveData.h"

#include <algorithm>
#include <sstream>

#include "core/GameMode.h"
#include "core/Message.h"
#include "platform/Application.h"
#include "platform/Log.h"

namespace qt {

SaveData SaveData::runtime;

namespace {
const ProgressContent* givenContent = nullptr;

const std::vector<Universe>& authored() { return SaveData::content().universeList(); }

int ordinaryWorldCount(int u) {
  const auto& universes = authored();
  return u >= 0 && u < static_cast<int>(universes.size())
             ? static_cast<int>(universes[static_cast<size_t>(u)].worlds.size())
             : 0;
}

std::string formatFloat(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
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

std::vector<bool> freshUniverseFlags() { return {true, false, false}; }
std::vector<bool> freshFlags() { return {false, false, false}; }

}  // namespace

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
  const auto from = [&](const char* folder) { return element.definition.rfind(folder, 0) == 0; };
  if (from("Levels/Black/")) return WorldType::Black;
  if (from("Levels/Green/")) return WorldType::Green;
  if (from("Editors/Puzzle/Red/")) return WorldType::Red;
  return worldType;
}

void SaveData::useContent(const ProgressContent* content) { givenContent = content; }

void SaveData::releaseContent(const ProgressContent* content) {
  if (givenContent == content) givenContent = nullptr;
}

const ProgressContent& SaveData::content() {
  static const ProgressContent none;
  return givenContent ? *givenContent : none;
}

SaveData::SaveData() {
  universeAvailable = freshUniverseFlags();
  skyAvailable = freshFlags();
  skyPopupDone = freshFlags();

  saveUniverses.assign(kUniverseCount, SaveUniverse{std::vector<SaveWorld>(
                                           kWorldSlots, SaveWorld{std::vector<Element::Progress>(kElementSlots)})});
  setAllElements(Element::Progress::Locked);
  Message::Log("Set all elements to be locked.");
  unlockAllFirstElements();
  unlockSkys();

  settings.language = Application::systemLanguage();
  Message::Log("SystemLanguage = " + languageLabel(settings.language));

  cursor_ = Cursor();
}

// ------------------------------------------------------------------ slots

bool SaveData::validSlot(int u, int w, int e) const {
  if (u < 0 || u >= static_cast<int>(saveUniverses.size())) return false;
  const auto& worlds = saveUniverses[static_cast<size_t>(u)].saveWorlds;
  if (w < 0 || w >= static_cast<int>(worlds.size())) return false;
  return e >= 0 && e < static_cast<int>(worlds[static_cast<size_t>(w)].saveElements.size());
}

Element::Progress& SaveData::slot(int u, int w, int e) {
  return saveUniverses[static_cast<size_t>(u)].saveWorlds[static_cast<size_t>(w)].saveElements[static_cast<size_t>(e)];
}

Element::Progress SaveData::slotValue(int u, int w, int e) const {
  if (!validSlot(u, w, e)) return Element::Progress::Locked;
  return saveUniverses[static_cast<size_t>(u)].saveWorlds[static_cast<size_t>(w)].saveElements[static_cast<size_t>(e)];
}

int SaveData::worldSlotCount() const {
  return saveUniverses.empty() ? kWorldSlots : static_cast<int>(saveUniverses[0].saveWorlds.size());
}

// ------------------------------------------------------------------ cursor moves by the record

bool SaveData::incrementElement(const WorldEditor& worldEditor) {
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
  const auto progressOf = [&](int n) { return slotValue(cursor_.universe_, cursor_.world_, n); };
  const auto inWorld = [&](int n) { return n >= 0 && n < static_cast<int>(elements.size()); };
  for (int n : next)
    if (inWorld(n) && progressOf(n) == Element::Progress::Unlocked) return cursor_.element_ = n, true;
  for (int n : next)
    if (inWorld(n) && progressOf(n) == Element::Progress::Completed) return cursor_.element_ = n, true;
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
  for (int candidate = 0; candidate < worlds; ++candidate) {
    if (slotValue(u, candidate, 0) == Element::Progress::Locked) break;
    w = candidate;
  }
  cursor_.world_ = w;
  Message::Log("[SaveData] Overview has selected Universe " + std::to_string(u) + " and World " + std::to_string(w));
}

void SaveData::goToSky() {
  const int universes =
      authored().empty() ? static_cast<int>(saveUniverses.size()) : static_cast<int>(authored().size());
  cursor_.universe_ = std::max(0, std::min(cursor_.universe_, universes - 1));
  cursor_.world_ = skySlot();
  cursor_.element_ = 0;
}

void SaveData::goToCurrentWorld() {
  const int universes =
      authored().empty() ? static_cast<int>(saveUniverses.size()) : static_cast<int>(authored().size());
  cursor_.universe_ = std::max(0, std::min(cursor_.universe_, universes - 1));
  cursor_.world_ = std::max(0, std::min(cursor_.world_, ordinaryWorldCount(cursor_.universe_) - 1));
}

bool SaveData::isSky() const {
  if (cursor_.universe_ < 0 || cursor_.universe_ >= static_cast<int>(saveUniverses.size())) return false;
  return cursor_.world_ + 1 ==
         static_cast<int>(saveUniverses[static_cast<size_t>(cursor_.universe_)].saveWorlds.size());
}

void SaveData::fallbackCheck(int worldsCount, int elementsCount) {
  if (!isUniverseAvailable(cursor_.universe_)) {
    Log::info("Needed to fall back (universe).");
    cursor_.universe_ = 0;
  }
  const bool worldValid = (cursor_.world_ >= 0 && cursor_.world_ < worldsCount) || cursor_.world_ == skySlot();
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
  return slotValue(cursor_.universe_, cursor_.world_, cursor_.element_);
}

Element::Progress SaveData::setCurrentElementProgress(Element::Progress p) {
  if (!validSlot(cursor_.universe_, cursor_.world_, cursor_.element_)) {
    Log::error("[SaveData] The cursor " + getCurrentLocationName() + " names no element; progress not stored.");
    return p;
  }
  slot(cursor_.universe_, cursor_.world_, cursor_.element_) = p;
  announceMove();
  return p;
}

void SaveData::setCurrentElementCompleted() {
  if (getCurrentElementProgress() == Element::Progress::Unlocked)
    setCurrentElementProgress(Element::Progress::Completed);
}

void SaveData::setCurrentElementPerfected() { setCurrentElementProgress(Element::Progress::Perfected); }

void SaveData::upgradeCurrentElementProgress(Element::Progress p) {
  if (p == Element::Progress::Perfected)
    setCurrentElementPerfected();
  else
    setCurrentElementCompleted();
}

Element::Progress SaveData::getElementProgress(int e) const { return slotValue(cursor_.universe_, cursor_.world_, e); }

SaveWorld& SaveData::getCurrentSaveWorld() {
  const int u = CurrentUniverse();
  const int w = CurrentWorld();
  return saveUniverses[static_cast<size_t>(u)].saveWorlds[static_cast<size_t>(w)];
}

SaveWorld& SaveData::getNextSaveWorld() {
  const int u = CurrentUniverse();
  const int w = CurrentWorld();
  auto& worlds = saveUniverses[static_cast<size_t>(u)].saveWorlds;
  if (w + 1 >= static_cast<int>(worlds.size())) {
    Log::error("[SaveData] There is no world slot after " + std::to_string(w) + ".");
    return worlds[static_cast<size_t>(w)];
  }
  return worlds[static_cast<size_t>(w + 1)];
}

void SaveData::setNextElementsUnlocked(const WorldEditor& worldEditor) {
  const auto& elements = worldEditor.elements;
  const int count = static_cast<int>(elements.size());
  const int u = cursor_.universe_, w = cursor_.world_;
  if (cursor_.element_ >= 0 && cursor_.element_ < count) {
    for (int n : elements[static_cast<size_t>(cursor_.element_)].elementsNext)
      if (validSlot(u, w, n) && slot(u, w, n) == Element::Progress::Locked) slot(u, w, n) = Element::Progress::Unlocked;
  }
  int perfected = 0;
  for (int e = 0; e < count; ++e)
    if (slotValue(u, w, e) == Element::Progress::Perfected) ++perfected;

  if (perfected == count) {
    if (validSlot(u, w + 1, 0) && slot(u, w + 1, 0) == Element::Progress::Locked)
      slot(u, w + 1, 0) = Element::Progress::Unlocked;
  } else {
    bool anyUnlocked = false;
    for (int e = 0; e < count; ++e) anyUnlocked = anyUnlocked || slotValue(u, w, e) == Element::Progress::Unlocked;
    if (!anyUnlocked) {
      for (int e = 0; e < count; ++e) {
        if (validSlot(u, w, e) && slot(u, w, e) == Element::Progress::Locked) {
          slot(u, w, e) = Element::Progress::Unlocked;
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
  static Signal<> signal;
  return signal;
}

void SaveData::announceMove() const {
  if (this == &runtime) progressMoved().emit();
}

void SaveData::unlockFirstElement(int u, int w) {
  if (!validSlot(u, w, 0)) {
    Log::error("[SaveData] unlockFirstElement: no world slot " + std::to_string(u) + "/" + std::to_string(w) + ".");
    return;
  }
  slot(u, w, 0) = Element::Progress::Unlocked;
}

void SaveData::unlockAllFirstElements() {
  unlockFirstElement(0, 0);
  unlockFirstElement(1, 0);
  unlockFirstElement(2, 0);
}

void SaveData::unlockSkys() {
  for (auto& universe : saveUniverses) {
    if (universe.saveWorlds.empty()) continue;
    for (auto& p : universe.saveWorlds.back().saveElements)
      if (p == Element::Progress::Locked) p = Element::Progress::Unlocked;
  }
}

const std::vector<Element>* SaveData::getElements(int u, int w) const {
  const auto& universes = authored();
  if (u < 0 || u >= static_cast<int>(universes.size())) return nullptr;
  const Universe& universe = universes[static_cast<size_t>(u)];
  if (isSky()) return universe.sky ? &universe.sky->elements : nullptr;
  if (w < 0 || w >= static_cast<int>(universe.worlds.size()) || !universe.worlds[static_cast<size_t>(w)])
    return nullptr;
  return &universe.worlds[static_cast<size_t>(w)]->elements;
}

bool SaveData::isWorldFinished(int u, int w) {
  if (u < 0 || u >= static_cast<int>(authored().size()) || u >= static_cast<int>(saveUniverses.size())) {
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
    if ((*elements)[e].isPuzzle() && slotValue(u, w, static_cast<int>(e)) != Element::Progress::Perfected) return false;
  return true;
}

bool SaveData::isCurrentWorldFinished() { return isWorldFinished(cursor_.universe_, cursor_.world_); }

bool SaveData::isCurrentWorldJustFinished() {
  return isCurrentWorldFinished() && cursor_.world_ < ordinaryWorldCount(cursor_.universe_) - 1 &&
         slotValue(cursor_.universe_, cursor_.world_ + 1, 0) == Element::Progress::Unlocked;
}

bool SaveData::isReplayingWorld(const WorldEditor& worldEditor) {
  return isCurrentWorldFinished() && !isCurrentWorldJustFinished() &&
         cursor_.element_ < static_cast<int>(worldEditor.elements.size()) - 1;
}

bool SaveData::isCurrentWorldSomethingPerfected() const {
  for (int e = 0; e < kElementSlots; ++e)
    if (slotValue(cursor_.universe_, cursor_.world_, e) == Element::Progress::Perfected) return true;
  return false;
}

bool SaveData::isUniverseAvailable(int u) const {
  if (SaveData::content().allUniversesOpen()) return true;
  if (u < 0 || u >= static_cast<int>(universeAvailable.size())) return false;
  return universeAvailable[static_cast<size_t>(u)];
}

void SaveData::checkForSkyUnlock() {
  const int u = CurrentUniverse();
  if (CurrentWorld() > 5 || slotValue(u, 6, 0) != Element::Progress::Locked) {
    if (u < static_cast<int>(skyAvailable.size())) skyAvailable[static_cast<size_t>(u)] = true;
  }
}

float SaveData::getProgressPercentNormalized(int u) const {
  if (u < 0 || u >= static_cast<int>(authored().size())) {
    Message::Log("getProgressPercent(universe " + std::to_string(u) + ") is out of index!");
    return 0;
  }
  int n = 0, c = 0, p = 0;
  const Universe& universe = authored()[static_cast<size_t>(u)];
  for (size_t w = 0; w < universe.worlds.size(); ++w) {
    if (!universe.worlds[w]) continue;
    const auto& elements = universe.worlds[w]->elements;
    for (size_t e = 0; e < elements.size(); ++e) {
      if (!elements[e].isPuzzle()) continue;
      ++n;
      const auto value = slotValue(u, static_cast<int>(w), static_cast<int>(e));
      if (value == Element::Progress::Completed) ++c;
      if (value == Element::Progress::Perfected) ++p;
    }
  }
  // A universe without puzzles has nothing left to do.
  const float result = n > 0 ? (static_cast<float>(p) + 0.5f * static_cast<float>(c)) / static_cast<float>(n) : 0.0f;
  Message::Log("getProgressPercent(" + std::to_string(u) + ") = " + std::to_string(n) + " Puzzles, " +
               std::to_string(c) + " Completed, " + std::to_string(p) + " Perfected, " + formatFloat(result) + "%");
  return result;
}

std::array<int, 3> SaveData::getElementsUnlockedCompletedPerfected() const {
  std::array<int, 3> counts{0, 0, 0};
  for (const auto& universe : saveUniverses)
    for (const auto& world : universe.saveWorlds)
      for (const auto p : world.saveElements) {
        if (p == Element::Progress::Unlocked) ++counts[0];
        if (p == Element::Progress::Completed) ++counts[1];
        if (p == Element::Progress::Perfected) ++counts[2];
      }
  return counts;
}

int SaveData::getElementsCompletedPerfectedWorld(int u, int w) const {
  if (!validSlot(u, w, 0)) return 0;
  int n = 0;
  for (const auto p : saveUniverses[static_cast<size_t>(u)].saveWorlds[static_cast<size_t>(w)].saveElements)
    if (p == Element::Progress::Completed || p == Element::Progress::Perfected) ++n;
  return n;
}

int SaveData::getElementsCompletedPerfectedCurrentWorld() const {
  return getElementsCompletedPerfectedWorld(cursor_.universe_, cursor_.world_);
}

std::string SaveData::getCurrentLocationName() const { return cursor_.locationName(); }

// ------------------------------------------------------------------ capacities

void SaveData::padToCapacity() {
  const auto padBools = [](std::vector<bool>& v, const std::vector<bool>& from) {
    for (size_t i = v.size(); i < from.size(); ++i) v.push_back(from[i]);
  };
  padBools(universeAvailable, freshUniverseFlags());
  padBools(skyAvailable, freshFlags());
  padBools(skyPopupDone, freshFlags());
  bool padded = saveUniverses.size() < static_cast<size_t>(kUniverseCount);
  saveUniverses.resize(std::max(saveUniverses.size(), static_cast<size_t>(kUniverseCount)));
  for (auto& universe : saveUniverses) {
    auto& worlds = universe.saveWorlds;
    if (worlds.size() < static_cast<size_t>(kWorldSlots)) {
      padded = true;
      worlds.resize(kWorldSlots);
    }
    for (size_t w = 0; w < worlds.size(); ++w) {
      auto& elements = worlds[w].saveElements;
      if (elements.size() >= static_cast<size_t>(kElementSlots)) continue;
      padded = true;
      // Missing slots take what a fresh record holds there: the sky open,
      // the first element of the first world open, the rest locked.
      for (size_t e = elements.size(); e < static_cast<size_t>(kElementSlots); ++e) {
        const bool open = w + 1 == worlds.size() || (w == 0 && e == 0);
        elements.push_back(open ? Element::Progress::Unlocked : Element::Progress::Locked);
      }
    }
  }
  if (padded) Log::warning("[SaveModule] The save file held fewer slots than the game has; the rest start fresh.");
}

}  // namespace qt
