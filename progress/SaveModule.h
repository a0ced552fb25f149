#pragma once
// The save file: where it lives, reading it into SaveData::runtime at start-up
// and writing the whole record back.
#include <string>

namespace qt {

class SaveModule {
 public:
  static std::string getSavePath();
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
