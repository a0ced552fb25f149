/*
 * Funnels every message through write, which adds the level prefix and hands the line to stderr,
 * the open file, a bounded ring and the listeners, in that order. They share one state object that
 * has no lock, so calls must not overlap across threads. LogCapture is a listener tied to the
 * lifetime of its object.
 */
#include "platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

namespace qt {

namespace {
struct LogState {
  std::deque<std::string> ring;
  bool echo = true;
  std::FILE* file = nullptr;
  std::map<int, Log::Listener> listeners;
  int nextId = 1;
};
// Built on the first call, so logging from another static's constructor finds it ready.
LogState& state() {
  static LogState s;
  return s;
}
const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
    default:
      return "info: ";
  }
}
constexpr size_t kRingSize = 400;
}  // namespace

void Log::info(const std::string& message) { write(LogLevel::Info, message); }
void Log::warning(const std::string& message) { write(LogLevel::Warning, message); }
void Log::error(const std::string& message) { write(LogLevel::Error, message); }

void Log::write(LogLevel level, const std::string& message) {
  LogState& s = state();
  std::string line = prefix(level) + message;
  if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
  if (s.file) {
    std::fprintf(s.file, "%s\n", line.c_str());
    // Flushed per line, so what was logged before a crash is already out of the process.
    std::fflush(s.file);
  }
  s.ring.push_back(std::move(line));
  // Each call adds one line, so dropping one is enough: the 401st line pushes out the first.
  if (s.ring.size() > kRingSize) s.ring.pop_front();
  // Copy: a listener may remove itself.
  const auto listeners = s.listeners;
  // Ids rise, so listeners run in the order they were added. They get the bare message, without
  // the prefix.
  for (const auto& [id, l] : listeners) l(level, message);
}

std::vector<std::string> Log::recent(size_t count) {
  const auto& ring = state().ring;
  // Asking for 100 lines when the ring holds 3 gives those 3.
  const size_t n = std::min(count, ring.size());
  return {ring.end() - static_cast<long>(n), ring.end()};
}

void Log::clearRecent() { state().ring.clear(); }
void Log::setEchoToStderr(bool echo) { state().echo = echo; }

void Log::openFile(const std::string& path, bool append) {
  closeFile();
  // Never through a link and never into a device or a pipe: a link in the
  // data folder must not make the game truncate a file somewhere else.
  // Non-blocking, so a pipe there cannot hold the game at its start.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  std::string refusal;
  struct stat st {};
  if (fd < 0) {
    // O_NOFOLLOW makes open fail with ELOOP when the last part of the path is a link.
    refusal = errno == ELOOP ? "it is a link" : std::strerror(errno);
  } else if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // The type is checked before ftruncate, which is why the open call does not use O_TRUNC.
    refusal = "it is not a regular file";
  } else if (!append && ::ftruncate(fd, 0) != 0) {
    refusal = std::strerror(errno);
  }
  if (refusal.empty()) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success the stream owns the descriptor and fclose closes it; on failure it is still ours
    // and is closed below.
    state().file = ::fdopen(fd, "a");
    if (state().file) return;
    refusal = std::strerror(errno);
  }
  if (fd >= 0) ::close(fd);
  // No file is open at this point, so this warning goes to the other outputs only.
  warning("[Log] Not writing the log file " + path + " (" + refusal + "); the log goes to the console only.");
}

void Log::closeFile() {
  if (state().file) std::fclose(state().file);
  state().file = nullptr;
}

int Log::addListener(Listener listener) {
  // Ids are not reused, so removing an old id cannot hit a newer listener.
  const int id = state().nextId++;
  state().listeners[id] = std::move(listener);
  return id;
}

void Log::removeListener(int id) { state().listeners.erase(id); }

LogCapture::LogCapture()
    : id_(Log::addListener([this](LogLevel level, const std::string& m) { lines_.push_back(prefix(level) + m); })) {}
// The listener holds this object's address, so it has to go before the object does.
LogCapture::~LogCapture() { Log::removeListener(id_); }

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

size_t LogCapture::count(const std::string& fragment) const {
  size_t n = 0;
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace qt
