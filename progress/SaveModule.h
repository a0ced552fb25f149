#pragma once
// The save file: where it lives, reading it into SaveData::runtime at start-up
// and writing the whole record back.
#include <string>

#include "core/Signal.h"

namespace qt {

class SaveModule {
 public:
  static std::string getSavePath();
  // The file load and save use; the application root sets it at start-up.
  static void useSavePath(std::string path);
  static const std::string& savePath();
  // Emitted after the record was replaced by a fresh one and written, so that
  // whatever keeps a view of the old progress can drop it.
  static Signal<>& progressReset();
  // The iOS rule: the Documents folder beside the data folder, "progress.txt".
  static std::string iosSavePath(const std::string& persistentDataPath);
  static void load();
  static void loadFromSaveFile();
  static bool save();
  // Writes the record when its saved fields differ from what was last
  // written or read: the one place where a change of progress, of an option
  // or of a counter becomes a save. Called at the end of every frame and
  // when progress moves; nothing before load() has read the file.
  static bool saveIfChanged();
  // Why this run must not write the save file (it could not be read, or
  // another game owns the folder); empty when it may.
  static std::string savingBlocked();
  // Where a malformed save is kept before a fresh one replaces it.
  static std::string brokenPath() { return savePath() + ".broken"; }
  // Saves are at most this large; anything larger was not written by the game.
  static constexpr size_t kMaxSaveBytes = 4u << 20;
  static void createEmptySaveFile();
  static void deleteSaveFile();
  static void DEV_unlock_half();
  static void DEV_unlock_all();
};

}  // namespace qt
