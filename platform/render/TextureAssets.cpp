#include "platform/render/TextureAssets.h"

#include <algorithm>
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
  const auto file = Resources::locate(path, {".png"});
  const auto bytes = file ? FileSystem::readFile(*file) : std::nullopt;
  Image image;
  if (!bytes || !decodePng(*bytes, 4, image)) {
    Log::error("[TextureAssets] " + path + " is missing or not a PNG.");
    return nullptr;
  }
  // GL rows run bottom first: flipped in place and handed over, without a cleared copy.
  const auto row = static_cast<std::ptrdiff_t>(image.width) * 4;
  for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(image.pixels.begin() + top * row, image.pixels.begin() + (top + 1) * row,
                     image.pixels.begin() + bottom * row);
  auto texture = Texture2D::create(image.width, image.height, TextureFormat::RGBA32, std::move(image.pixels));
  texture->wrapMode = WrapMode::Clamp;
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
