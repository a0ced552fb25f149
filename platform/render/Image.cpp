#include "platform/render/Image.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wpedantic"
#if defined(__clang__)
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace qt {

bool decodePng(const std::string& bytes, int channels, Image& out) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &w, &h, &n, channels);
  if (!data) return false;
  out.width = w;
  out.height = h;
  out.channels = channels;
  out.pixels.assign(data, data + static_cast<size_t>(w) * h * channels);
  stbi_image_free(data);
  return true;
}

bool encodePng(const Image& image, std::string& out) {
  out.clear();
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < static_cast<size_t>(image.width) * image.height * image.channels)
    return false;
  auto sink = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  return stbi_write_png_to_func(sink, &out, image.width, image.height, image.channels, image.pixels.data(),
                                image.width * image.channels) != 0;
}

bool writePng(const std::string& path, const Image& image) {
  std::string bytes;
  if (!encodePng(image, bytes)) {
    Log::error("[Image] Could not encode " + path);
    return false;
  }
  if (!FileSystem::writeFileAtomic(path, bytes)) {
    Log::error("[Image] Could not write " + path);
    return false;
  }
  return true;
}

bool readPng(const std::string& path, int channels, Image& out) {
  const auto bytes = FileSystem::readFile(path);
  return bytes && decodePng(*bytes, channels, out);
}

}  // namespace qt
