#include "platform/render/TextureAssets.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/render/Image.h"

namespace qt {

namespace {
// A picture being read ahead: whoever claims it first (the reader thread or a
// load that cannot wait) decodes it; the other takes the result.
struct Ahead {
  std::string file;  // located on the main thread, so the reader touches no shared state
  std::atomic<bool> claimed{false};
  std::promise<std::optional<Image>> promise;
  std::shared_future<std::optional<Image>> result = promise.get_future().share();
};
using AheadPtr = std::shared_ptr<Ahead>;

struct Store {
  std::map<std::string, Texture2DPtr> cache;
  std::map<std::string, AheadPtr> ahead;
  std::vector<std::thread> readers;
  ~Store() { joinReaders(); }
  void joinReaders() {
    for (std::thread& t : readers) t.join();
    readers.clear();
  }
};
Store& store() {
  static Store s;
  return s;
}

std::optional<Image> readPicture(const std::string& file) {
  const auto bytes = file.empty() ? std::nullopt : FileSystem::readFile(file);
  Image image;
  if (!bytes || !decodeImage(*bytes, 4, image)) return std::nullopt;
  // GL rows run bottom first: flipped in place, so the texture takes the pixels without a cleared copy.
  const auto row = static_cast<std::ptrdiff_t>(image.width) * 4;
  for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(image.pixels.begin() + top * row, image.pixels.begin() + (top + 1) * row,
                     image.pixels.begin() + bottom * row);
  return image;
}

void decodeIfUnclaimed(Ahead& a) {
  if (a.claimed.exchange(true)) return;
  a.promise.set_value(readPicture(a.file));
}

Texture2DPtr textureOf(const std::string& path, std::optional<Image> image) {
  if (!image) {
    Log::error("[TextureAssets] " + path + " is missing or not a PNG or JPEG.");
    return nullptr;
  }
  auto texture = Texture2D::create(image->width, image->height, TextureFormat::RGBA32, std::move(image->pixels));
  texture->wrapMode = WrapMode::Clamp;
  return texture;
}

// A drawing ships as PNG, or as JPEG where that is much smaller.
std::string locatePicture(const std::string& path) { return Resources::locate(path, {".png", ".jpg"}).value_or(""); }
}  // namespace

Texture2DPtr TextureAssets::load(const std::string& path) {
  Store& s = store();
  if (const auto it = s.cache.find(path); it != s.cache.end()) return it->second;
  Texture2DPtr texture;
  if (!Resources::isSafePath(path)) {
    Log::error("[TextureAssets] " + path + " leaves the assets folder.");
  } else if (const auto it = s.ahead.find(path); it != s.ahead.end()) {
    const AheadPtr a = it->second;
    s.ahead.erase(it);
    decodeIfUnclaimed(*a);  // not reached yet: decoded here rather than waited for
    texture = textureOf(path, a->result.get());
  } else {
    texture = textureOf(path, readPicture(locatePicture(path)));
  }
  s.cache[path] = texture;  // a missing file is remembered too: one log line
  return texture;
}

void TextureAssets::prefetch(const std::vector<std::string>& paths) {
  Store& s = store();
  std::vector<AheadPtr> batch;
  for (const std::string& path : paths) {
    if (!Resources::isSafePath(path) || s.cache.count(path) || s.ahead.count(path)) continue;
    auto a = std::make_shared<Ahead>();
    a->file = locatePicture(path);
    s.ahead[path] = a;
    batch.push_back(a);
  }
  if (batch.empty()) return;
#ifdef __EMSCRIPTEN__
  // No threads in the browser build: the pictures are decoded when first loaded.
  return;
#else
  s.readers.emplace_back([batch] {
    for (const AheadPtr& a : batch) decodeIfUnclaimed(*a);
  });
#endif
}

size_t TextureAssets::readingAhead() { return store().ahead.size(); }

void TextureAssets::clear() {
  Store& s = store();
  s.joinReaders();
  s.ahead.clear();
  s.cache.clear();
}

}  // namespace qt
