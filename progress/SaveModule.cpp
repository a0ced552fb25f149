/*
 * Keeps the player record SaveData::runtime in step with a file on disk. load() either reads the
 * file or falls back to a fresh record, and save() writes the whole record. The path is shared
 * static state that starts out empty, so useSavePath() has to run before load() or save(). A
 * missing or unreadable file ends in createEmptySaveFile(), which also tells listeners through
 * progressReset().
 */
#include "progress/SaveModule.h"

#include "core/Message.h"
#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "progress/SaveData.h"

namespace qt {

namespace {
std::string& pathInUse() {
  static std::string path;
  return path;
}
}  // namespace

void SaveModule::useSavePath(std::string path) { pathInUse() = std::move(path); }
const std::string& SaveModule::savePath() { return pathInUse(); }

Signal<>& SaveModule::progressReset() {
  static Signal<> signal;
  return signal;
}

// Cuts the last five characters, then the last path component of what is left. For "/var/App/Data"
// that gives "/var/App", then "/var", and the result is "/var/Documents/progress.txt". Input
// shorter than five characters, or with no slash left, yields "/Documents/progress.txt".
std::string SaveModule::iosSavePath(const std::string& persistentDataPath) {
  std::string path = persistentDataPath.size() >= 5 ? persistentDataPath.substr(0, persistentDataPath.size() - 5) : "";
  const auto slash = path.find_last_of('/');
  path = slash == std::string::npos ? std::string() : path.substr(0, slash);
  return path + "/Documents" + "/progress.txt";
}

std::string SaveModule::getSavePath() {
#if defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
  return iosSavePath(Application::persistentDataPath());
#else
  return Application::persistentDataPath() + "/progress.dat";
#endif
}

void SaveModule::load() {
  const std::string& path = savePath();
  if (FileSystem::exists(path)) {
    loadFromSaveFile();
  } else {
    Message::Log("LOAD - SaveFile does not exist at path: " + path);
    createEmptySaveFile();
  }
  Message::Log("LOAD - done");
}

// A failed read, a failed parse and a type error all leave ok false and end in the same reset,
// which replaces the record in memory and calls save().
void SaveModule::loadFromSaveFile() {
  const auto text = FileSystem::readFile(savePath());
  bool ok = false;
  if (text) {
    if (const auto parsed = json::parse(*text)) {
      // Read into a copy so a type error halfway leaves nothing half-read behind.
      SaveData loaded = SaveData::runtime;
      try {
        loaded.overwriteFromJson(*parsed);
        loaded.padToCapacity();
        SaveData::runtime = std::move(loaded);
        ok = true;
      } catch (const JsonTypeError& e) {
        Log::warning(std::string("[SaveModule] ") + e.what());
      }
    }
  }
  if (!ok) {
    Log::error("The SaveData could not be created from the SaveFile. The SaveFile will be reset.");
    createEmptySaveFile();
  }
}

bool SaveModule::save() {
  const std::string& path = savePath();
  Message::Log("SAVE - save path: " + path);
  if (!Application::ownsDataFolder()) {
    Log::info("[SaveModule] Not saved: another running game owns the data folder.");
    Message::Log("SAVE - done");
    return false;
  }
  const bool ok = FileSystem::writeFileAtomic(path, SaveData::runtime.SaveToString());
  if (!ok) Log::error("[SaveModule] The progress could not be saved; the previous save file is kept.");
  Message::Log("SAVE - done");
  return ok;
}

void SaveModule::createEmptySaveFile() {
  Message::Log("---------- RESET SaveFile started! ----------");
  // The record is replaced before save(), because save() serialises SaveData::runtime; listeners
  // hear of it last, when the fresh record is already in place.
  SaveData::runtime = SaveData();
  save();
  progressReset().emit();
  Message::Log("---------- RESET SaveFile finished! ----------");
}

void SaveModule::deleteSaveFile() {
  FileSystem::remove(savePath());
  Message::Log("Save file deleted!");
}

void SaveModule::DEV_unlock_half() {
  Message::Log("DEV_unlock_half started!");
  SaveData::runtime.setHalfElements(Element::Progress::Perfected);
  save();
  Message::Log("DEV_unlock_half finished!");
}

void SaveModule::DEV_unlock_all() {
  Message::Log("DEV_unlock_all started!");
  SaveData::runtime.setAllElements(Element::Progress::Perfected);
  save();
  Message::Log("DEV_unlock_all finished!");
}

}  // namespace qt
