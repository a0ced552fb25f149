#pragma once
// What the player has done: the progress of every element slot, the universes
// and skies opened and the sky pop-ups seen, with the rules that read and
// change it slot by slot. Rules that follow the cursor live in SaveData.
#include <array>
#include <vector>

#include "platform/Json.h"
#include "progress/Cursor.h"
#include "progress/Element.h"

namespace qt {

class ProgressRecord {
 public:
  static constexpr int kUniverseCount = 3;
  static constexpr int kWorldSlots = 10;
  static constexpr int kElementSlots = 25;

  // A fresh record: everything locked but each universe's first element and its sky.
  ProgressRecord();

  std::vector<bool> universeAvailable;
  std::vector<bool> skyAvailable;
  std::vector<bool> skyPopupDone;
  std::vector<SaveUniverse> saveUniverses;

  bool validSlot(int u, int w, int e) const;
  // The slot's progress; locked for a slot the record does not have.
  Element::Progress slotValue(int u, int w, int e) const;
  // The slot itself; only for a valid one.
  Element::Progress& slot(int u, int w, int e);

  void unlockFirstElement(int u, int w);
  void unlockAllFirstElements();
  void unlockSkys();
  bool isUniverseAvailable(int u) const;
  bool isSkyAvailable(int u) const { return skyAvailable.at(static_cast<size_t>(u)); }
  void skyIsAvailable(int u, bool b) { skyAvailable.at(static_cast<size_t>(u)) = b; }
  bool isSkyPopupDone(int u) const { return skyPopupDone.at(static_cast<size_t>(u)); }
  void skyPopupIsDone(int u, bool b) { skyPopupDone.at(static_cast<size_t>(u)) = b; }
  float getProgressPercentNormalized(int u) const;
  std::array<int, 3> getElementsUnlockedCompletedPerfected() const;
  int getElementsCompletedPerfectedWorld(int u, int w) const;

  int worldSlotCount() const;  // of universe 0, as the sky slot index is taken from it
  int skySlot() const { return worldSlotCount() - 1; }

  // ---- bulk setters (development tools)
  void setAllElements(Element::Progress p);
  void setHalfElements(Element::Progress p);

  // ---- the save file's text: the opened flags come before the settings in
  // the file, the slots after them.
  void writeOpenedTo(Json& j) const;
  void writeSlotsTo(Json& j) const;
  // Read the keys present in `j` over this record; throw JsonTypeError.
  void readOpenedFrom(const Json& j);
  void readSlotsFrom(const Json& j);
  // A stored progress value, clamped into locked..perfected (logged when it was not).
  static Element::Progress clampedProgress(int value);
  // Fills arrays a file stored shorter than a fresh record's, so no index the
  // rules use can fall outside them.
  void padToCapacity();

  bool operator==(const ProgressRecord&) const = default;
};

}  // namespace qt
