#pragma once
// The platform log: info, warnings and errors to stderr, to a log file in the
// data folder, and to a ring of recent lines that state snapshots include.
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace qt {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void info(const std::string& message);
  static void warning(const std::string& message);
  static void error(const std::string& message);
  static void write(LogLevel level, const std::string& message);

  // Lines as "info: ...", "warning: ...", "error: ...", oldest first.
  static std::vector<std::string> recent(size_t count = 100);
  static void clearRecent();
  static void setEchoToStderr(bool echo);
  // Truncates the file, or appends to it (a second program sharing the folder).
  static void openFile(const std::string& path, bool append = false);
  static void closeFile();

  // Observers see every line (tests use this to assert on messages).
  using Listener = std::function<void(LogLevel, const std::string&)>;
  static int addListener(Listener listener);
  static void removeListener(int id);
};

// Collects every log line while alive; handy in tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  bool contains(const std::string& fragment) const;
  size_t count(const std::string& fragment) const;
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  int id_;
  std::vector<std::string> lines_;
};

}  // namespace qt
