/*
 * Builds, reads and changes a table of progress values indexed by universe, world and element, and
 * carries it to and from JSON. slotValue() answers locked for an index outside the table, while
 * slot() indexes unchecked and needs validSlot() first. Reading replaces arrays with ones of
 * whatever length the JSON holds, so padToCapacity() must run afterwards for the fixed slot counts
 * to hold again. The authored content is needed just for the percentage and for the mode that
 * opens all universes.
 */
#include "progress/ProgressRecord.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "core/Message.h"
#include "platform/Log.h"
#include "progress/SaveData.h"

namespace qt {

namespace {
// Looked up at each call, so content handed over or released later takes effect at once. Without
// content the list is empty.
const std::vector<Universe>& authored() { return SaveData::content().universeList(); }

std::string formatFloat(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// These lists serve both the constructor and padToCapacity(), so a padded flag equals a fresh one.
// Their three entries have to stay in step with kUniverseCount.
std::vector<bool> freshUniverseFlags() { return {true, false, false}; }
std::vector<bool> freshFlags() { return {false, false, false}; }

// An absent key leaves the field as it was. The values are gathered aside first, so a throw
// halfway through the array does not leave the field half read.
void readBools(const Json& object, const char* key, std::vector<bool>& field) {
  const auto it = object.find(key);
  if (it == object.end()) return;
  if (!it->is_array()) throw JsonTypeError(std::string(key) + ": expected an array");
  std::vector<bool> values;
  for (const auto& v : *it) {
    if (!v.is_boolean()) throw JsonTypeError(std::string(key) + ": expected booleans");
    values.push_back(v.get<bool>());
  }
  field = std::move(values);
}
}  // namespace

ProgressRecord::ProgressRecord() {
  universeAvailable = freshUniverseFlags();
  skyAvailable = freshFlags();
  skyPopupDone = freshFlags();
  // 3 universes of 10 worlds of 25 elements make 750 slots. The last world of each universe, index
  // 9, is its sky.
  saveUniverses.assign(kUniverseCount, SaveUniverse{std::vector<SaveWorld>(
                                           kWorldSlots, SaveWorld{std::vector<Element::Progress>(kElementSlots)})});
  // Writes all slots, so it has to come before the two unlocking calls, which it would undo.
  setAllElements(Element::Progress::Locked);
  Message::Log("Set all elements to be locked.");
  unlockAllFirstElements();
  unlockSkys();
}

// Goes from the outside in, because each size is read from the vector that the index before it
// selects. Worlds read from a file may differ in length.
bool ProgressRecord::validSlot(int u, int w, int e) const {
  if (u < 0 || u >= static_cast<int>(saveUniverses.size())) return false;
  const auto& worlds = saveUniverses[static_cast<size_t>(u)].saveWorlds;
  if (w < 0 || w >= static_cast<int>(worlds.size())) return false;
  return e >= 0 && e < static_cast<int>(worlds[static_cast<size_t>(w)].saveElements.size());
}

Element::Progress& ProgressRecord::slot(int u, int w, int e) {
  return saveUniverses[static_cast<size_t>(u)].saveWorlds[static_cast<size_t>(w)].saveElements[static_cast<size_t>(e)];
}

Element::Progress ProgressRecord::slotValue(int u, int w, int e) const {
  if (!validSlot(u, w, e)) return Element::Progress::Locked;
  return saveUniverses[static_cast<size_t>(u)].saveWorlds[static_cast<size_t>(w)].saveElements[static_cast<size_t>(e)];
}

// A record without universes answers 10, which keeps skySlot() at 9 instead of a negative index.
int ProgressRecord::worldSlotCount() const {
  return saveUniverses.empty() ? kWorldSlots : static_cast<int>(saveUniverses[0].saveWorlds.size());
}

// Writes the slot whatever it held: a completed or perfected first element goes back to unlocked.
void ProgressRecord::unlockFirstElement(int u, int w) {
  if (!validSlot(u, w, 0)) {
    Log::error("[SaveData] unlockFirstElement: no world slot " + std::to_string(u) + "/" + std::to_string(w) + ".");
    return;
  }
  slot(u, w, 0) = Element::Progress::Unlocked;
}

void ProgressRecord::unlockAllFirstElements() {
  unlockFirstElement(0, 0);
  unlockFirstElement(1, 0);
  unlockFirstElement(2, 0);
}

// Raises locked slots alone, so repeated calls keep what was completed or perfected in a sky. The
// sky is taken here as each universe's own last world, not from skySlot().
void ProgressRecord::unlockSkys() {
  for (auto& universe : saveUniverses) {
    if (universe.saveWorlds.empty()) continue;
    for (auto& p : universe.saveWorlds.back().saveElements)
      if (p == Element::Progress::Locked) p = Element::Progress::Unlocked;
  }
}

bool ProgressRecord::isUniverseAvailable(int u) const {
  // Answered before the index and the stored flags are looked at, and the flags themselves stay
  // unchanged.
  if (SaveData::content().allUniversesOpen()) return true;
  if (u < 0 || u >= static_cast<int>(universeAvailable.size())) return false;
  return universeAvailable[static_cast<size_t>(u)];
}

// A perfected puzzle counts fully, a completed one half: with 10 puzzles, 4 perfected and 2
// completed, the result is (4 + 0.5 * 2) / 10 = 0.5. Story pages and the sky are left out.
float ProgressRecord::getProgressPercentNormalized(int u) const {
  if (u < 0 || u >= static_cast<int>(authored().size())) {
    Message::Log("getProgressPercent(universe " + std::to_string(u) + ") is out of index!");
    return 0;
  }
  int n = 0, c = 0, p = 0;
  const Universe& universe = authored()[static_cast<size_t>(u)];
  for (size_t w = 0; w < universe.worlds.size(); ++w) {
    // An empty world entry is skipped but keeps its index, so the worlds after it still match
    // their slots in the record.
    if (!universe.worlds[w]) continue;
    const auto& elements = universe.worlds[w]->elements;
    for (size_t e = 0; e < elements.size(); ++e) {
      if (!elements[e].isPuzzle()) continue;
      ++n;
      // An element beyond the record's slots reads as locked: it adds to n and lowers the result.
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

// Counts slots, not authored elements, and includes the skies. A fresh record gives 78 unlocked:
// 25 sky slots and one first element in each of 3 universes.
std::array<int, 3> ProgressRecord::getElementsUnlockedCompletedPerfected() const {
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

int ProgressRecord::getElementsCompletedPerfectedWorld(int u, int w) const {
  // Element 0 stands for the whole world here; a world without element slots would count 0 anyway.
  if (!validSlot(u, w, 0)) return 0;
  int n = 0;
  for (const auto p : saveUniverses[static_cast<size_t>(u)].saveWorlds[static_cast<size_t>(w)].saveElements)
    if (p == Element::Progress::Completed || p == Element::Progress::Perfected) ++n;
  return n;
}

void ProgressRecord::padToCapacity() {
  const auto padBools = [](std::vector<bool>& v, const std::vector<bool>& from) {
    for (size_t i = v.size(); i < from.size(); ++i) v.push_back(from[i]);
  };
  padBools(universeAvailable, freshUniverseFlags());
  padBools(skyAvailable, freshFlags());
  padBools(skyPopupDone, freshFlags());
  // Has to be noted before the resize, which would hide that universes were missing.
  bool padded = saveUniverses.size() < static_cast<size_t>(kUniverseCount);
  saveUniverses.resize(std::max(saveUniverses.size(), static_cast<size_t>(kUniverseCount)));
  for (auto& universe : saveUniverses) {
    auto& worlds = universe.saveWorlds;
    // Worlds are added before the loop below asks which one is last: a universe stored with 7
    // worlds grows to 10, and slot 9 is then filled as the sky. Universes just added have no
    // worlds yet and are filled by the same steps.
    if (worlds.size() < static_cast<size_t>(kWorldSlots)) {
      padded = true;
      worlds.resize(kWorldSlots);
    }
    for (size_t w = 0; w < worlds.size(); ++w) {
      auto& elements = worlds[w].saveElements;
      // Longer arrays are kept as they are; nothing is cut off.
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

void ProgressRecord::setAllElements(Element::Progress p) {
  for (auto& universe : saveUniverses)
    for (auto& world : universe.saveWorlds)
      for (auto& e : world.saveElements) e = p;
}

void ProgressRecord::setHalfElements(Element::Progress p) {
  for (int u = 0; u < static_cast<int>(saveUniverses.size()); ++u) {
    auto& worlds = saveUniverses[static_cast<size_t>(u)].saveWorlds;
    // Covers worlds 0 to 4; the bound on the size guards a universe with fewer.
    for (int w = 0; w <= 4 && w < static_cast<int>(worlds.size()); ++w)
      for (auto& e : worlds[static_cast<size_t>(w)].saveElements) e = p;
    // Perfecting world 4 in play opens the first element of world 5, so the tool does the same.
    // Other values open nothing.
    if (p == Element::Progress::Perfected && validSlot(u, 5, 0)) slot(u, 5, 0) = Element::Progress::Unlocked;
  }
}

// ------------------------------------------------------------------ the save file's text

void ProgressRecord::writeOpenedTo(Json& j) const {
  j["universeAvailable"] = universeAvailable;
  j["skyAvailable"] = skyAvailable;
  j["skyPopupDone"] = skyPopupDone;
}

void ProgressRecord::writeSlotsTo(Json& j) const {
  Json universes = Json::array();
  for (const auto& universe : saveUniverses) {
    Json worlds = Json::array();
    for (const auto& world : universe.saveWorlds) {
      Json elements = Json::array();
      // The enum's numbers, 0 to 3, are the stored form, so renumbering Progress would change the
      // meaning of saved files.
      for (const auto p : world.saveElements) elements.push_back(static_cast<int>(p));
      Json w = Json::object();
      w["saveElements"] = std::move(elements);
      worlds.push_back(std::move(w));
    }
    Json u = Json::object();
    u["saveWorlds"] = std::move(worlds);
    universes.push_back(std::move(u));
  }
  j["saveUniverses"] = std::move(universes);
}

// The keys are read one after the other: when a later one throws, those before it have already
// been replaced.
void ProgressRecord::readOpenedFrom(const Json& j) {
  readBools(j, "universeAvailable", universeAvailable);
  readBools(j, "skyAvailable", skyAvailable);
  readBools(j, "skyPopupDone", skyPopupDone);
}

void ProgressRecord::readSlotsFrom(const Json& j) {
  const auto universes = j.find("saveUniverses");
  if (universes == j.end()) return;
  if (!universes->is_array()) throw JsonTypeError("saveUniverses: expected an array");
  // Built aside and moved in at the end, so a type error on the way leaves the present slots
  // untouched. A universe without "saveWorlds" is kept with no worlds, which padToCapacity() later
  // fills.
  std::vector<SaveUniverse> loaded;
  for (const auto& u : *universes) {
    if (!u.is_object()) throw JsonTypeError("saveUniverses: expected objects");
    SaveUniverse universe;
    if (const auto worlds = u.find("saveWorlds"); worlds != u.end()) {
      if (!worlds->is_array()) throw JsonTypeError("saveWorlds: expected an array");
      for (const auto& w : *worlds) {
        if (!w.is_object()) throw JsonTypeError("saveWorlds: expected objects");
        SaveWorld world;
        std::vector<int> values;
        json::readField(w, "saveElements", values);
        for (int v : values) world.saveElements.push_back(clampedProgress(v));
        universe.saveWorlds.push_back(std::move(world));
      }
    }
    loaded.push_back(std::move(universe));
  }
  saveUniverses = std::move(loaded);
}

// A progress value outside locked..perfected would make an element that can
// never unlock: it is taken to the nearest valid value.
Element::Progress ProgressRecord::clampedProgress(int value) {
  const int lowest = static_cast<int>(Element::Progress::Locked);
  const int highest = static_cast<int>(Element::Progress::Perfected);
  if (value >= lowest && value <= highest) return static_cast<Element::Progress>(value);
  // A stored 7 becomes 3, Perfected, and a stored -1 becomes 0, Locked.
  const int clamped = std::clamp(value, lowest, highest);
  Log::warning("[SaveData] The save file holds progress " + std::to_string(value) + "; it is read as " +
               progressName(static_cast<Element::Progress>(clamped)) + ".");
  return static_cast<Element::Progress>(clamped);
}

}  // namespace qt
