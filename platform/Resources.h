#pragma once
// The resource store: templates, text assets and other files by resource path
// (relative to the assets folder, without extension), and all assets of one
// kind in a folder. A missing resource is answered with nothing.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Template.h"

namespace qt {

class Resources {
 public:
  static void setAssetsRoot(const std::string& folder);
  static const std::string& assetsRoot();

  // Templates are recipes registered in code under their resource path.
  static void registerTemplate(const std::string& path, Template::Builder builder);
  static void unregisterTemplate(const std::string& path);
  static TemplatePtr loadTemplate(const std::string& path);

  // A text asset; the path may omit the extension (.xml, .json, .txt, .md).
  static std::optional<std::string> loadText(const std::string& path);
  // The file's full path if the resource exists (exact path, or with one of `extensions`).
  static std::optional<std::string> locate(const std::string& path, const std::vector<std::string>& extensions);
  // Resource paths (without extension) of the files with `extension` in `folder`, sorted.
  static std::vector<std::string> listFolder(const std::string& folder, const std::string& extension);
  static std::vector<std::string> listSubfolders(const std::string& folder);

  // Resource paths may not leave the assets folder.
  static bool isSafePath(const std::string& path);
};

}  // namespace qt
