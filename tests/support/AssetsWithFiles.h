#pragma once
// The shipped assets with a few files replaced, for running a content check
// on a fault: every other entry is a link into the real assets folder, and
// only the folders on the way to a replaced file are made afresh.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/ContentCheckTool.h"

namespace qt::test {

class AssetsWithFiles {
 public:
  // Paths relative to the assets folder, with their new text.
  explicit AssetsWithFiles(const std::map<std::string, std::string>& files, const std::string& name = "files") {
    namespace fs = std::filesystem;
    root_ = fs::temp_directory_path() / ("qt_assets_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    mirror(QT_ASSETS_DIR, root_, files, "");
  }
  ~AssetsWithFiles() { std::filesystem::remove_all(root_); }
  AssetsWithFiles(const AssetsWithFiles&) = delete;
  AssetsWithFiles& operator=(const AssetsWithFiles&) = delete;

  ToolRun run(const std::string& command) const {
    const std::string line = std::string("SDL_AUDIODRIVER=dummy \"") +
                             QT_BINARY_DIR "/tools/qtool/qtool\" --assets \"" + root_.string() + "\" " + command +
                             " 2>&1";
    ToolRun out;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return out;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) out.out += buffer;
    out.status = pclose(pipe);
    return out;
  }

  // A shipped file's text.
  static std::string shipped(const std::string& path) {
    std::ifstream in(std::string(QT_ASSETS_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path root_;

  static void mirror(const std::filesystem::path& real, const std::filesystem::path& copy,
                     const std::map<std::string, std::string>& files, const std::string& prefix) {
    namespace fs = std::filesystem;
    fs::create_directories(copy);
    for (const auto& entry : fs::directory_iterator(real)) {
      const std::string name = entry.path().filename().string();
      const std::string path = prefix + name;
      bool onTheWay = false;
      for (const auto& [file, text] : files) onTheWay = onTheWay || file.rfind(path + "/", 0) == 0;
      if (files.count(path)) continue;
      if (onTheWay && entry.is_directory())
        mirror(entry.path(), copy / name, files, path + "/");
      else
        fs::create_symlink(entry.path(), copy / name);
    }
    for (const auto& [file, text] : files)
      if (file.rfind(prefix, 0) == 0 && file.find('/', prefix.size()) == std::string::npos)
        std::ofstream(copy / file.substr(prefix.size())) << text;
  }
};

}  // namespace qt::test
