// An image file, decoded as the font loads its glyph atlas (grey) and as the
// textures of story pages load (RGBA, PNG or JPEG).
#include <cstring>

#include "platform/render/Image.h"
#include "tests/fuzz/targets/FuzzMain.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

uint32_t readBigEndian(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

uint32_t crc32(const uint8_t* p, size_t n) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace

// libpng refuses a chunk whose checksum does not match, so nearly every plain
// mutation would end there: after mutating, each whole chunk gets its
// checksum put right and the decoder reads what the mutation changed.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int) {
  size = LLVMFuzzerMutate(data, size, maxSize);
  for (size_t at = 8; at + 12 <= size;) {
    const uint32_t length = readBigEndian(data + at);
    if (length > size - at - 12) break;
    const uint32_t crc = crc32(data + at + 4, 4 + static_cast<size_t>(length));
    const uint8_t bytes[4] = {static_cast<uint8_t>(crc >> 24), static_cast<uint8_t>(crc >> 16),
                              static_cast<uint8_t>(crc >> 8), static_cast<uint8_t>(crc)};
    std::memcpy(data + at + 8 + length, bytes, 4);
    at += 12 + static_cast<size_t>(length);
  }
  return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = qt::fuzz::bytes(data, size);
  for (const int channels : {1, 4}) {
    for (const auto decode : {&qt::decodePng, &qt::decodeImage}) {
      qt::Image image;
      if (decode(bytes, channels, image) && image.pixels.size() != static_cast<size_t>(image.width) *
                                                                       static_cast<size_t>(image.height) *
                                                                       static_cast<size_t>(channels))
        __builtin_trap();
    }
  }
  return 0;
}
