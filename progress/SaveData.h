#pragma once
// The player's run: the whole content of the save file (the progress record
// and the settings), the cursor every face reads, and the rules of
// progression that join the two.
#include <string>
#include <vector>

#include "core/Signal.h"
#include "platform/Json.h"
#include "progress/Cursor.h"
#include "progress/Element.h"
#include "progress/ProgressContent.h"
#include "progress/ProgressRecord.h"
#include "progress/Settings.h"
#include "progress/WorldEditor.h"

namespace qt {

class SaveData {
 public:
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

  // What the player has done, slot by slot.
  ProgressRecord progress;

  // The player's choices, tutorial flags and prompt counters.
  Settings settings;

  // ---- cursor: read through the repairing getters, which keep it inside the slots
  int CurrentUniverse() { return cursor_.universe(progress.saveUniverses); }
  int CurrentWorld() { return cursor_.world(progress.saveUniverses); }
  int CurrentElement() { return cursor_.element(progress.saveUniverses); }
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

  // ---- progress where the cursor is
  Element::Progress getCurrentElementProgress() const;
  Element::Progress setCurrentElementProgress(Element::Progress p);
  void setCurrentElementCompleted();
  void setCurrentElementPerfected();
  void upgradeCurrentElementProgress(Element::Progress p);
  Element::Progress getElementProgress(int e) const;
  SaveWorld& getCurrentSaveWorld();
  SaveWorld& getNextSaveWorld();
  void setNextElementsUnlocked(const WorldEditor& worldEditor);
  bool isWorldFinished(int u, int w);
  bool isCurrentWorldFinished();
  bool isCurrentWorldJustFinished();
  bool isReplayingWorld(const WorldEditor& worldEditor);
  bool isCurrentWorldSomethingPerfected() const;
  const std::vector<Element>* getElements(int u, int w) const;
  void checkForSkyUnlock();
  int getElementsCompletedPerfectedCurrentWorld() const;
  std::string getCurrentLocationName() const;

  // ---- bulk setters (development tools)
  void setCurrentWorldProgress(Element::Progress p);

  // ---- the save file's text
  Json toJson() const;
  // Whether the two records would write the same file (the cursor aside).
  bool sameSavedFields(const SaveData& other) const;
  std::string SaveToString() const;
  // Reads the saved fields present in `j` over this record; throws JsonTypeError.
  void overwriteFromJson(const Json& j);

 private:
  Cursor cursor_;

  void announceMove() const;
};

}  // namespace qt
