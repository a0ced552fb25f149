#pragma once
// Pixels in memory, PNG in and out, JPEG in and out (files go through FileSystem).
#include <cstdint>
#include <string>
#include <vector>

namespace qt {

struct Image {
  int width = 0;
  int height = 0;
  int channels = 4;
  std::vector<uint8_t> pixels;  // rows top first

  const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * channels]; }
};

// Larger than any texture we draw; a bigger header is refused before allocating.
constexpr unsigned kMaxImageSide = 8192;

// Decodes PNG bytes into `channels` channels (1 grey, 4 RGBA); false for a
// broken or oversized image.
bool decodePng(const std::string& bytes, int channels, Image& out);
bool encodePng(const Image& image, std::string& out);
// PNG or JPEG bytes, told apart by their first bytes (drawings ship as either).
bool decodeImage(const std::string& bytes, int channels, Image& out);
// Baseline JPEG at quality 1...100; any alpha is dropped.
bool encodeJpeg(const Image& image, int quality, std::string& out);
bool writePng(const std::string& path, const Image& image);
bool readPng(const std::string& path, int channels, Image& out);

// The next smaller mipmap level: half the size (never below 1), each pixel the
// mean of the up to 2x2 pixels it covers. Built on the CPU because some GL
// drivers compile shaders for glGenerateMipmap, which would delay the first frame.
Image halvedForMipmap(const Image& level);

}  // namespace qt
