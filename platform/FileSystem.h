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
  static bool writeFileAtomic(const std::string& path, const std::string& contents);
  static bool exists(const std::string& path);
  static bool remove(const std::string& path);
  static bool makeDirectories(const std::string& path);
  // Regular files directly inside `folder`, sorted by name.
  static std::vector<std::string> listFiles(const std::string& folder);
  static std::vector<std::string> listFolders(const std::string& folder);
};

}  // namespace qt
