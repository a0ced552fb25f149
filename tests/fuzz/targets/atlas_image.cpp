// The glyph atlas image, decoded as the font loads it.
#include "platform/render/Image.h"
#include "tests/fuzz/targets/FuzzMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qt::Image image;
  if (qt::decodePng(qt::fuzz::bytes(data, size), 1, image) &&
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
    __builtin_trap();
  return 0;
}
