#include "progress/SaveModule.h"

#include <optional>

#include "core/Message.h"
#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/SaveNotice.h"
#include "progress/SaveData.h"

namespace qt {

namespace {
std::string& pathInUse() {
  static std::string path;
  return path;
}

struct WriteState {
  // The saved fields as the file holds them (after a load or a save).
  std::optional<SaveData> onDisk;
  // Set when the file exists but could not be read: it must stay as it is.
  std::string unreadable;
  // Frames to wait before a change is tried again after a failed write.
  int retryIn = 0;
  // Nothing is written on change before the file has been read: the record
  // is not the player's yet.
  bool loaded = false;
};
WriteState& writeState() {
  static WriteState state;
  return state;
}

std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}
std::string nameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// About five seconds of frames: a full disk is not hammered every frame.
constexpr int kFramesBetweenRetries = 300;
}  // namespace

void SaveModule::useSavePath(std::string path) {
  pathInUse() = std::move(path);
  writeState() = WriteState{};
}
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
  if (Application::ownsDataFolder()) {
    // Only what this game's own writes leave behind when killed.
    for (const std::string& name : FileSystem::removeTemporaries(folderOf(path), {nameOf(path)}))
      Log::info("[SaveModule] Removed the stale temporary file " + name);
  }
  loadFromSaveFile();
  writeState().loaded = true;
  Message::Log("LOAD - done");
}

void SaveModule::loadFromSaveFile() {
  const std::string& path = savePath();
  const FileRead file = FileSystem::readRegularFile(path, kMaxSaveBytes);
  if (file.status == FileRead::Status::Missing) {
    Message::Log("LOAD - SaveFile does not exist at path: " + path);
    createEmptySaveFile();
    return;
  }
  if (file.status == FileRead::Status::NotRegular || file.status == FileRead::Status::Failed) {
    // It may read fine next time (a passing I/O error, a permission put
    // right): nothing of it is replaced.
    writeState().unreadable = file.reason();
    Log::error("[SaveModule] The save file " + path + " cannot be read (" + file.reason() +
               "); it is left untouched and this game runs without saving.");
    SaveNotice::raise(SaveNotice::kSaveUnreadable, path);
    return;
  }
  bool ok = false;
  if (file.read()) {
    if (const auto parsed = json::parse(file.text)) {
      // Read into a copy so a type error halfway leaves nothing half-read behind.
      SaveData loaded = SaveData::runtime;
      try {
        loaded.overwriteFromJson(*parsed);
        loaded.progress.padToCapacity();
        SaveData::runtime = std::move(loaded);
        ok = true;
      } catch (const JsonTypeError& e) {
        Log::warning(std::string("[SaveModule] ") + e.what());
      }
    }
  }
  if (ok) {
    writeState().onDisk = SaveData::runtime;
    return;
  }
  // Read whole (or far larger than any save) and not a save: keep it for
  // whoever wants to recover it, then begin afresh.
  if (Application::ownsDataFolder() && !FileSystem::moveFile(path, brokenPath())) {
    writeState().unreadable = "cannot be kept aside";
    Log::error("[SaveModule] The save file " + path + " is damaged and cannot be kept as " + brokenPath() +
               "; it is left untouched and this game runs without saving.");
    SaveNotice::raise(SaveNotice::kSaveUnreadable, path);
    return;
  }
  Log::error("The SaveData could not be created from the SaveFile. The SaveFile will be reset.");
  if (Application::ownsDataFolder()) {
    Log::info("[SaveModule] The damaged save file is kept as " + brokenPath());
    SaveNotice::raise(SaveNotice::kSaveDamaged, brokenPath());
  }
  createEmptySaveFile();
}

std::string SaveModule::savingBlocked() {
  if (!Application::ownsDataFolder())
    return Application::dataFolderRefusal().empty() ? "another running game owns the data folder"
                                                    : Application::dataFolderRefusal();
  const std::string& unreadable = writeState().unreadable;
  return unreadable.empty() ? std::string() : "the save file that is there cannot be read (" + unreadable + ")";
}

bool SaveModule::save() {
  const std::string& path = savePath();
  Message::Log("SAVE - save path: " + path);
  if (const std::string blocked = savingBlocked(); !blocked.empty()) {
    Log::info("[SaveModule] Not saved: " + blocked + ".");
    Message::Log("SAVE - done");
    return false;
  }
  WriteState& state = writeState();
  const bool ok = FileSystem::writeFileAtomic(path, SaveData::runtime.SaveToString());
  if (ok) {
    state.onDisk = SaveData::runtime;
    state.retryIn = 0;
  } else {
    Log::error("[SaveModule] The progress could not be saved; the previous save file is kept.");
    state.retryIn = kFramesBetweenRetries;
    const std::string folder = folderOf(path);
    SaveNotice::raise(FileSystem::canCreateIn(folder) ? SaveNotice::kWriteFailed : SaveNotice::kFolderNotWritable,
                      folder);
  }
  Message::Log("SAVE - done");
  return ok;
}

bool SaveModule::saveIfChanged() {
  WriteState& state = writeState();
  if (!state.loaded) return false;
  if (state.onDisk && state.onDisk->sameSavedFields(SaveData::runtime)) return false;
  // A run that may not write says so once, when it starts, not every frame.
  if (!savingBlocked().empty()) return false;
  if (state.retryIn > 0) {
    --state.retryIn;
    return false;
  }
  return save();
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
  SaveData::runtime.progress.setHalfElements(Element::Progress::Perfected);
  save();
  Message::Log("DEV_unlock_half finished!");
}

void SaveModule::DEV_unlock_all() {
  Message::Log("DEV_unlock_all started!");
  SaveData::runtime.progress.setAllElements(Element::Progress::Perfected);
  save();
  Message::Log("DEV_unlock_all finished!");
}

}  // namespace qt
