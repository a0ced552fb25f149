#pragma once
// A copy of the built assets that differs in a few files: every folder on the
// way to a changed file is real, everything else links to the build's assets,
// so a fixture costs a handful of files however large the content grows.
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "platform/FileSystem.h"

namespace qt::test {

// `changes` maps a path under the assets to its new text, or to nothing to
// leave the file out. Returns the copy's root, under `folder`.
inline std::string assetsWith(const std::string& folder,
                              const std::map<std::string, std::optional<std::string>>& changes,
                              const std::string& source = QT_ASSETS_DIR) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(folder) / "assets";
  fs::create_directories(root);
  const auto linkEntries = [](const fs::path& at, const fs::path& from) {
    for (const auto& entry : fs::directory_iterator(from)) {
      const fs::path link = at / entry.path().filename();
      if (!fs::exists(fs::symlink_status(link))) fs::create_symlink(entry.path(), link);
    }
  };
  linkEntries(root, source);
  // Makes `relative` a real folder whose entries link to the source's.
  const auto materialise = [&](const fs::path& relative) {
    fs::path at = root;
    fs::path from = source;
    for (const auto& part : relative) {
      at /= part;
      from /= part;
      if (!fs::is_symlink(at) && fs::is_directory(at)) continue;
      fs::remove(at);
      fs::create_directory(at);
      linkEntries(at, from);
    }
  };
  for (const auto& [relative, text] : changes) {
    const fs::path file = root / relative;
    materialise(fs::path(relative).parent_path());
    fs::remove(file);
    if (text) FileSystem::writeFileAtomic(file.string(), *text);
  }
  return root.string();
}

// The text of a built asset, for a change made from it.
inline std::string builtAsset(const std::string& relative) {
  return FileSystem::readFile(std::string(QT_ASSETS_DIR) + "/" + relative).value_or("");
}

}  // namespace qt::test
