#pragma once
// The only file access the game has: whole-file reads and atomic writes.
#include <optional>
#include <string>
#include <vector>

namespace qt {

// The outcome of reading a whole file that must be a regular file of bounded
// size, with why it could not be read.
struct FileRead {
  enum class Status { Read, Missing, NotRegular, TooLarge, Failed };
  Status status = Status::Missing;
  std::string text;
  int error = 0;  // errno of a failed open or read
  bool read() const { return status == Status::Read; }
  // "permission denied", "not a regular file", ...
  std::string reason() const;
};

class FileSystem {
 public:
  static std::optional<std::string> readFile(const std::string& path);
  // Reads a regular file whole, never more than `maxBytes`; a device, a pipe
  // or a folder at the path is refused without reading from it.
  static FileRead readRegularFile(const std::string& path, size_t maxBytes);
  // Writes a temporary file beside `path`, syncs it and renames it over the
  // old one, so a failed write leaves the previous contents intact.
  // The temporary name is unique per process and write, so two programs
  // writing the same file never share (and truncate) one temporary.
  // Something at `path` that is not a regular file (a device, a pipe, a
  // folder) is refused, never replaced.
  static bool writeFileAtomic(const std::string& path, const std::string& contents);
  // True for the temporaries writeFileAtomic leaves behind for the file
  // `ownName` when killed ("progress.dat.tmp.PID.N", or the older
  // "progress.dat.tmp"); nothing else, however alike.
  static bool isTemporaryName(const std::string& fileName, const std::string& ownName);
  // Deletes the stale temporaries of the files `ownNames` directly inside
  // `folder`; the names removed.
  static std::vector<std::string> removeTemporaries(const std::string& folder,
                                                    const std::vector<std::string>& ownNames);
  // Renames `from` to `to`, replacing a regular file there.
  static bool moveFile(const std::string& from, const std::string& to);
  // Whether a new file can be made directly inside `folder` now.
  static bool canCreateIn(const std::string& folder);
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
  enum class Outcome { Held, Busy, CannotOpen };
  // Busy when another process holds it; CannotOpen when the file can be
  // neither created nor opened (another user's file, a folder, a read-only
  // folder). A lock file that can only be read still takes the lock.
  explicit FileLock(const std::string& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return fd_ >= 0; }
  Outcome outcome() const { return outcome_; }
  int openError() const { return openError_; }

 private:
  int fd_ = -1;
  Outcome outcome_ = Outcome::CannotOpen;
  int openError_ = 0;
};

}  // namespace qt
