// An image file, decoded as the font loads its glyph atlas (grey) and as the
// textures of story pages load (RGBA).
#include "platform/render/Image.h"
#include "tests/fuzz/targets/FuzzMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = qt::fuzz::bytes(data, size);
  for (const int channels : {1, 4}) {
    qt::Image image;
    if (qt::decodePng(bytes, channels, image) && image.pixels.size() != static_cast<size_t>(image.width) *
                                                                            static_cast<size_t>(image.height) *
                                                                            static_cast<size_t>(channels))
      __builtin_trap();
  }
  return 0;
}
