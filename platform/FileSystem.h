#pragma once
// The only file access the game has: whole-file reads and atomic writes.
#include <optional>
#include <string>
#include <vector>

namespace qt {

class FileSystem {
 public:
  static std::optional<std::string> readFile(const std::string& path);
  // Writes a temporary file beside `path`, syncs it and renames it over the
  // old one, so a failed write leaves the previous contents intact.
  // The temporary name is unique per process and write, so two programs
  // writing the same file never share (and truncate) one temporary.
  static bool writeFileAtomic(const std::string& path, const std::string& contents);
  // True for the temporaries writeFileAtomic leaves behind when killed
  // ("name.tmp", or "name.tmp.PID.N").
  static bool isTemporaryName(const std::string& fileName);
  // Deletes the stale temporaries directly inside `folder`; their names.
  static std::vector<std::string> removeTemporaries(const std::string& folder);
  static bool exists(const std::string& path);
  static bool remove(const std::string& path);
  static bool makeDirectories(const std::string& path);
  // The process's working folder, without a trailing slash ("." if unknown).
  static std::string currentDirectory();
  // Regular files directly inside `folder`, sorted by name.
  static std::vector<std::string> listFiles(const std::string& folder);
  static std::vector<std::string> listFolders(const std::string& folder);
};

// An advisory lock on a file, held while the object lives. The system drops
// it when the process dies, so a killed game never leaves its folder locked.
class FileLock {
 public:
  // Not held when another process holds it (or the file cannot be opened).
  explicit FileLock(const std::string& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace qt
