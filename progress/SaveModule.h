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
  static void createEmptySaveFile();
  static void deleteSaveFile();
  static void DEV_unlock_half();
  static void DEV_unlock_all();
};

}  // namespace qt
