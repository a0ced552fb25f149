/*
 * Turns resource paths into files below one root folder, and into templates kept in memory. Both
 * kinds share a single process-wide store, so changing the root affects later file lookups but not
 * registered templates. File lookups check the path first and only then put the root in front of
 * it; template paths are plain map keys and skip that check.
 */
#include "platform/Resources.h"

#include <map>
#include <memory>

#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace qt {

namespace {
struct Store {
  std::string root = "assets";
  std::map<std::string, TemplatePtr> templates;
};
// Built on first use, so code that registers templates during static initialization finds it
// ready.
Store& store() {
  static Store s;
  return s;
}
bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

void Resources::setAssetsRoot(const std::string& folder) { store().root = folder; }
const std::string& Resources::assetsRoot() { return store().root; }

void Resources::registerTemplate(const std::string& path, Template::Builder builder) {
  store().templates[path] = std::make_shared<const Template>(path, std::move(builder));
}

void Resources::unregisterTemplate(const std::string& path) { store().templates.erase(path); }

TemplatePtr Resources::loadTemplate(const std::string& path) {
  const auto it = store().templates.find(path);
  return it == store().templates.end() ? nullptr : it->second;
}

bool Resources::isSafePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
  if (path.find('\0') != std::string::npos) return false;
  // Splits at each slash and compares whole parts, so "a/../b" is refused while "a..b/c" passes.
  // Empty parts, as in "a//b", are accepted.
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = path.find('/', start);
    const std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part == ".." || part == ".") return false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> Resources::locate(const std::string& path, const std::vector<std::string>& extensions) {
  if (!isSafePath(path)) {
    Log::warning("[Resources] Refused resource path outside the assets: " + path);
    return std::nullopt;
  }
  const std::string base = store().root + "/" + path;
  // The exact name wins over any extension; after that the order of `extensions` decides.
  if (FileSystem::exists(base)) return base;
  for (const auto& ext : extensions)
    if (FileSystem::exists(base + ext)) return base + ext;
  return std::nullopt;
}

std::optional<std::string> Resources::loadText(const std::string& path) {
  const auto file = locate(path, {".xml", ".json", ".txt", ".md"});
  if (!file) return std::nullopt;
  return FileSystem::readFile(*file);
}

std::vector<std::string> Resources::listFolder(const std::string& folder, const std::string& extension) {
  std::vector<std::string> out;
  if (!isSafePath(folder)) return out;
  for (const auto& f : FileSystem::listFiles(store().root + "/" + folder)) {
    if (!extension.empty() && !endsWith(f, extension)) continue;
    // Cuts the suffix matched above: "levels" with "one.xml" and ".xml" gives "levels/one". An
    // empty extension keeps the full name.
    out.push_back(folder + "/" + f.substr(0, f.size() - extension.size()));
  }
  return out;
}

std::vector<std::string> Resources::listSubfolders(const std::string& folder) {
  if (!isSafePath(folder)) return {};
  return FileSystem::listFolders(store().root + "/" + folder);
}

}  // namespace qt
