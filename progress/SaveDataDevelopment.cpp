// The bulk setters of the developer tools and of a fresh record.
#include "platform/Log.h"
#include "progress/SaveData.h"

namespace qt {

void SaveData::setAllElements(Element::Progress p) {
  for (auto& universe : saveUniverses)
    for (auto& world : universe.saveWorlds)
      for (auto& e : world.saveElements) e = p;
}

// Sets worlds 0 to 4, half of the ten slots, and leaves the others alone.
void SaveData::setHalfElements(Element::Progress p) {
  for (int u = 0; u < static_cast<int>(saveUniverses.size()); ++u) {
    auto& worlds = saveUniverses[static_cast<size_t>(u)].saveWorlds;
    for (int w = 0; w <= 4 && w < static_cast<int>(worlds.size()); ++w)
      for (auto& e : worlds[static_cast<size_t>(w)].saveElements) e = p;
    // Perfecting this way skips setNextElementsUnlocked, so the next world is opened by hand.
    if (p == Element::Progress::Perfected && validSlot(u, 5, 0)) slot(u, 5, 0) = Element::Progress::Unlocked;
  }
}

// Goes through getCurrentSaveWorld, so a cursor out of range is repaired before the write.
void SaveData::setCurrentWorldProgress(Element::Progress p) {
  for (auto& e : getCurrentSaveWorld().saveElements) e = p;
  Log::info(std::string("Current world's progress set to ") + progressName(p) + "!");
}

}  // namespace qt
