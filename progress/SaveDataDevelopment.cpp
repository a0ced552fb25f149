// The bulk setters of the developer tools and of a fresh record.
#include "platform/Log.h"
#include "progress/SaveData.h"

namespace qt {

// Goes through getCurrentSaveWorld, so a cursor out of range is repaired before the write.
void SaveData::setCurrentWorldProgress(Element::Progress p) {
  for (auto& e : getCurrentSaveWorld().saveElements) e = p;
  Log::info(std::string("Current world's progress set to ") + progressName(p) + "!");
}

}  // namespace qt
