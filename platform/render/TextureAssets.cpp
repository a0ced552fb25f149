#include "platform/render/TextureAssets.h"

#include <cstring>
#include <map>

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/render/Image.h"

namespace qt {

namespace {
std::map<std::string, Texture2DPtr>& cache() {
  static std::map<std::string, Texture2DPtr> c;
  return c;
}

Texture2DPtr decode(const std::string& path) {
  if (!Resources::isSafePath(path)) {
    Log::error("[TextureAssets] " + path + " leaves the assets folder.");
    return nullptr;
  }
  // A drawing ships as PNG, or as JPEG where that is much smaller.
  const auto file = Resources::locate(path, {".png", ".jpg"});
  const auto bytes = file ? FileSystem::readFile(*file) : std::nullopt;
  Image image;
  if (!bytes || !decodeImage(*bytes, 4, image)) {
    Log::error("[TextureAssets] " + path + " is missing or not a PNG or JPEG.");
    return nullptr;
  }
  auto texture = Texture2D::create(image.width, image.height);
  std::vector<uint8_t>& data = texture->editData();
  const size_t row = static_cast<size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y)
    std::memcpy(&data[static_cast<size_t>(image.height - 1 - y) * row], image.at(0, y), row);
  texture->wrapMode = WrapMode::Clamp;
  texture->apply();
  return texture;
}
}  // namespace

Texture2DPtr TextureAssets::load(const std::string& path) {
  auto& c = cache();
  if (const auto it = c.find(path); it != c.end()) return it->second;
  Texture2DPtr texture = decode(path);
  c[path] = texture;  // a missing file is remembered too: one log line
  return texture;
}

void TextureAssets::clear() { cache().clear(); }

}  // namespace qt
