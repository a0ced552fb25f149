/*
 * Reads, writes, moves, lists and locks files through POSIX calls and std::filesystem. A write
 * goes to a uniquely named temporary, which is synced and then renamed over the target;
 * removeTemporaries later clears what a killed process left, relying on isTemporaryName to match
 * the pattern uniqueTemporary builds, so the two must change together. In an Emscripten build
 * writeFileAtomic, moveFile and remove also call web::persistDataFolder on success. FileLock works
 * apart from these and holds its lock through a descriptor it keeps open.
 */
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/WebStorage.h"
#endif

namespace qt {

namespace fs = std::filesystem;

std::optional<std::string> FileSystem::readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file sets the failbit on ss, not on in, so it comes back as an empty string rather
  // than nullopt.
  if (in.bad()) return std::nullopt;
  return ss.str();
}

std::string FileRead::reason() const {
  switch (status) {
    case Status::Read:
      return "read";
    case Status::Missing:
      return "no such file";
    case Status::NotRegular:
      return "not a regular file";
    case Status::TooLarge:
      return "too large";
    case Status::Failed:
      // Each path that sets Failed also stores errno, so there is a code to translate here.
      return std::strerror(error);
  }
  return {};
}

FileRead FileSystem::readRegularFile(const std::string& path, size_t maxBytes) {
  FileRead r;
  // Non-blocking, so that opening a pipe does not wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    r.error = errno;
    // ENOTDIR means a parent in the path is not a folder, so nothing can exist there and it counts
    // as Missing.
    r.status = errno == ENOENT || errno == ENOTDIR ? FileRead::Status::Missing : FileRead::Status::Failed;
    return r;
  }
  struct stat st {};
  // Checking the open descriptor rather than the path ensures that the file examined is the one
  // read below.
  if (::fstat(fd, &st) != 0) {
    r.error = errno;
    r.status = FileRead::Status::Failed;
  } else if (!S_ISREG(st.st_mode)) {
    r.status = FileRead::Status::NotRegular;
  } else if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    r.status = FileRead::Status::TooLarge;
  } else {
    r.status = FileRead::Status::Read;
    char buffer[16384];
    // Reads until end of file instead of trusting st_size, which may be out of date by now.
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        r.error = errno;
        r.status = FileRead::Status::Failed;
        break;
      }
      // A file that grows while it is read is held to the limit too.
      if (r.text.size() + static_cast<size_t>(n) > maxBytes) {
        // With a limit of 20000 and 16384 bytes already held, 3616 more still fit and 3617 do not.
        r.status = FileRead::Status::TooLarge;
        break;
      }
      r.text.append(buffer, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  // Drops a partial read, so text is filled only when read() is true.
  if (!r.read()) r.text.clear();
  return r;
}

namespace {
// write may accept fewer bytes than asked, so this advances by what was taken until nothing is
// left. On failure errno is still that of the failed write; empty data succeeds without a call.
bool writeAll(int fd, const std::string& data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// A live process owns its pid, so only a dead one's leftover can share a name.
std::string uniqueTemporary(const std::string& path) {
  // Atomic, so threads writing at once get different numbers: process 812 makes "a.dat.tmp.812.0",
  // then "a.dat.tmp.812.1".
  static std::atomic<unsigned> counter{0};
  return path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
}

// Empty text is refused, which rules out names with a missing PID or N. The unsigned char matters
// because isdigit is undefined for negative values.
bool allDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}
}  // namespace

bool FileSystem::isTemporaryName(const std::string& fileName, const std::string& ownName) {
  const std::string prefix = ownName + ".tmp";
  if (ownName.empty() || fileName.rfind(prefix, 0) != 0) return false;
  const std::string rest = fileName.substr(prefix.size());
  if (rest.empty()) return true;
  // ".PID.N"
  if (rest[0] != '.') return false;
  // For "progress.dat.tmp.41.7" rest is ".41.7" and dot is 3, so "41" and "7" are tested. ".41"
  // has no second dot, and ".41.7.9" fails because "7.9" is not all digits.
  const auto dot = rest.find('.', 1);
  return dot != std::string::npos && allDigits(rest.substr(1, dot - 1)) && allDigits(rest.substr(dot + 1));
}

std::vector<std::string> FileSystem::removeTemporaries(const std::string& folder,
                                                       const std::vector<std::string>& ownNames) {
  std::vector<std::string> removed;
  // listFiles returns a finished list, so the folder is not being iterated while entries are
  // deleted from it.
  for (const std::string& name : listFiles(folder)) {
    const bool ours = std::any_of(ownNames.begin(), ownNames.end(),
                                  [&](const std::string& own) { return isTemporaryName(name, own); });
    if (!ours) continue;
    std::error_code ec;
    if (fs::remove(fs::path(folder) / name, ec)) removed.push_back(name);
  }
  return removed;
}

bool FileSystem::writeFileAtomic(const std::string& path, const std::string& contents) {
  // A rename would turn a device node or a pipe into a plain file.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    Log::error("[FileSystem] Not writing " + path + ": something other than a regular file is there.");
    return false;
  }
  // The temporary sits in the same folder because rename cannot cross file systems.
  const std::string tmp = uniqueTemporary(path);
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::error("[FileSystem] Cannot write " + path + ": " + std::strerror(errno));
    return false;
  }
  bool ok = writeAll(fd, contents);
  const int writeErr = errno;
  // Syncing must come before the rename; otherwise a crash could leave the new name pointing at
  // contents that never reached the disk.
  ok = ok && ::fsync(fd) == 0;
  // close stands first in the expression so that it runs even when the write or sync has failed.
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    Log::error("[FileSystem] Writing " + path + " failed: " + std::strerror(writeErr ? writeErr : errno));
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Log::error("[FileSystem] Cannot replace " + path + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable.
  const std::string dir = fs::path(path).parent_path().string();
  // A bare file name has an empty parent path, hence ".". The new file is already in place here,
  // so failing to open the folder does not turn the result into false.
  const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
#ifdef __EMSCRIPTEN__
  web::persistDataFolder();
#endif
  return true;
}

bool FileSystem::moveFile(const std::string& from, const std::string& to) {
  struct stat st {};
  // A failed stat, as when nothing is at the target yet, lets the rename go ahead.
  if (::stat(to.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
  if (::rename(from.c_str(), to.c_str()) != 0) return false;
#ifdef __EMSCRIPTEN__
  web::persistDataFolder();
#endif
  return true;
}

bool FileSystem::canCreateIn(const std::string& folder) {
  const std::string probe = uniqueTemporary(folder + "/.quarterturn-probe");
  // Really creating a file also catches a read-only mount, which permission bits would not show.
  // O_EXCL guarantees the file is new, so the unlink below cannot delete somebody else's.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

bool FileSystem::exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool FileSystem::remove(const std::string& path) {
  std::error_code ec;
  // A missing path gives false, just as an error does; an empty folder is removed too.
  const bool removed = fs::remove(path, ec);
#ifdef __EMSCRIPTEN__
  if (removed) web::persistDataFolder();
#endif
  return removed;
}

std::string FileSystem::currentDirectory() {
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  return ec || here.empty() ? std::string(".") : here.string();
}

bool FileSystem::makeDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // create_directories reports false when the folder already exists, so the answer comes from
  // looking at the path afterwards.
  return fs::is_directory(path, ec);
}

std::vector<std::string> FileSystem::listFiles(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  // A folder that cannot be opened yields an end iterator and so an empty list, the same as an
  // empty folder.
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file(ec)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> FileSystem::listFolders(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.is_directory(ec)) out.push_back(e.path().filename().string());
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

FileLock::FileLock(const std::string& path) {
  // O_NOFOLLOW makes the open fail when the path itself is a symbolic link.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  // flock needs no write access: a lock file left by another user (a run
  // under sudo) still serves when it can be read.
  int error = errno;
  // Where the folder refuses creation and no lock file exists, the first open gives EACCES and the
  // retry ENOENT; EACCES is kept, being the real cause.
  if (fd < 0 && error == EACCES) {
    fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // No file to read either: the folder refused to create one.
    if (fd < 0 && errno != ENOENT) error = errno;
  }
  if (fd < 0) {
    openError_ = error;
    outcome_ = Outcome::CannotOpen;
    return;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    openError_ = EISDIR;
    outcome_ = Outcome::CannotOpen;
    ::close(fd);
    return;
  }
  // LOCK_NB returns at once instead of waiting for the holder to finish.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    outcome_ = Outcome::Busy;
    ::close(fd);
    return;
  }
  // Stored only once the lock is taken, so held() and Outcome::Held agree; the earlier exits close
  // their own descriptor.
  fd_ = fd;
  outcome_ = Outcome::Held;
}

// The lock file itself stays on disk. After Busy or CannotOpen fd_ is still -1 and there is
// nothing to close.
FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace qt
