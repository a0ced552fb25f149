#pragma once
// The player's progress: one record for the whole run, the whole content of
// the save file (the progress with its settings beside it), with the cursor
// every face reads and the rules of progression.
#include <array>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "platform/Json.h"
#include "progress/Cursor.h"
#include "progress/Element.h"
#include "progress/ProgressContent.h"
#include "progress/Settings.h"
#include "progress/WorldEditor.h"

namespace qt {

class SaveData {
 public:
  static constexpr int kUniverseCount = 3;
  static constexpr int kWorldSlots = 10;
  static constexpr int kElementSlots = 25;

  // The one live record.
  static SaveData runtime;
  // Emitted when the live record's progress has just moved (an element
  // completed, perfected or read, elements unlocked), before anything
  // announces it, so that it can be written at that moment.
  static Signal<>& progressMoved();

  SaveData();

  // The content every record's rules read. Its owner gives it at start-up and
  // takes it back (only its own) when it goes; without any, the rules see no
  // universes and release rules.
  static void useContent(const ProgressContent* content);
  static void releaseContent(const ProgressContent* content);
  static const ProgressContent& content();

  std::vector<bool> universeAvailable;
  std::vector<bool> skyAvailable;
  std::vector<bool> skyPopupDone;
  std::vector<SaveUniverse> saveUniverses;

  // The player's choices, tutorial flags and prompt counters.
  Settings settings;

  // ---- cursor: read through the repairing getters, which keep it inside the slots
  int CurrentUniverse() { return cursor_.universe(saveUniverses); }
  int CurrentWorld() { return cursor_.world(saveUniverses); }
  int CurrentElement() { return cursor_.element(saveUniverses); }
  void setCurrentUniverse(int u) { cursor_.setUniverse(u); }
  void setCurrentWorld(int w) { cursor_.setWorld(w); }
  void setCurrentElement(int e) { cursor_.setElement(e); }
  // The position as set, to go back to it (and to report it as it is).
  SaveCache getSaveCache() const { return cursor_.at(); }
  void setSaveCache(const SaveCache& c) { cursor_.moveTo(c); }
  bool isCurrentWorld(int i) const { return cursor_.isWorld(i); }
  bool isCurrentUniverse(int i) const { return cursor_.isUniverse(i); }
  void decrementWorld() { cursor_.decrementWorld(); }
  bool incrementWorld(int worldCount) { return cursor_.incrementWorld(worldCount); }
  // False when the cursor was on the first element (it stays there).
  bool decrementElement() { return cursor_.decrementElement(); }
  bool incrementElement(const WorldEditor& worldEditor);
  void selectUniverse(int u);
  void goToSky();
  void goToCurrentWorld();
  bool isSky() const;
  void fallbackCheck(int worldsCount, int elementsCount);

  // ---- progress
  Element::Progress getCurrentElementProgress() const;
  Element::Progress setCurrentElementProgress(Element::Progress p);
  void setCurrentElementCompleted();
  void setCurrentElementPerfected();
  void upgradeCurrentElementProgress(Element::Progress p);
  Element::Progress getElementProgress(int e) const;
  SaveWorld& getCurrentSaveWorld();
  SaveWorld& getNextSaveWorld();
  void setNextElementsUnlocked(const WorldEditor& worldEditor);
  void unlockFirstElement(int u, int w);
  void unlockAllFirstElements();
  void unlockSkys();
  bool isWorldFinished(int u, int w);
  bool isCurrentWorldFinished();
  bool isCurrentWorldJustFinished();
  bool isReplayingWorld(const WorldEditor& worldEditor);
  bool isCurrentWorldSomethingPerfected() const;
  const std::vector<Element>* getElements(int u, int w) const;
  bool isUniverseAvailable(int u) const;
  bool isSkyAvailable(int u) const { return skyAvailable.at(static_cast<size_t>(u)); }
  void skyIsAvailable(int u, bool b) { skyAvailable.at(static_cast<size_t>(u)) = b; }
  bool isSkyPopupDone(int u) const { return skyPopupDone.at(static_cast<size_t>(u)); }
  void skyPopupIsDone(int u, bool b) { skyPopupDone.at(static_cast<size_t>(u)) = b; }
  void checkForSkyUnlock();
  float getProgressPercentNormalized(int u) const;
  std::array<int, 3> getElementsUnlockedCompletedPerfected() const;
  int getElementsCompletedPerfectedWorld(int u, int w) const;
  int getElementsCompletedPerfectedCurrentWorld() const;
  std::string getCurrentLocationName() const;

  // ---- bulk setters (development tools)
  void setAllElements(Element::Progress p);
  void setHalfElements(Element::Progress p);
  void setCurrentWorldProgress(Element::Progress p);

  // ---- the save file's text
  Json toJson() const;
  // Whether the two records would write the same file (the cursor aside).
  bool sameSavedFields(const SaveData& other) const;
  // A stored progress value, clamped into locked..perfected (logged when it was not).
  static Element::Progress clampedProgress(int value);
  std::string SaveToString() const;
  // Reads the saved fields present in `j` over this record; throws JsonTypeError.
  void overwriteFromJson(const Json& j);
  // Fills arrays a file stored shorter than a fresh record's, so no index the
  // rules use can fall outside them.
  void padToCapacity();

  int worldSlotCount() const;  // of universe 0, as the sky slot index is taken from it
  int skySlot() const { return worldSlotCount() - 1; }

 private:
  Cursor cursor_;

  Element::Progress& slot(int u, int w, int e);
  Element::Progress slotValue(int u, int w, int e) const;
  bool validSlot(int u, int w, int e) const;
  void announceMove() const;
};

}  // namespace qt
