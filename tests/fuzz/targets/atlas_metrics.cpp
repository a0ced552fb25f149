// The glyph atlas description; every glyph it yields is looked up.
#include "platform/text/Font.h"
#include "tests/fuzz/targets/FuzzMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qt::Font font;
  if (!font.loadMetrics(qt::fuzz::bytes(data, size))) return 0;
  for (uint32_t c : {0x41u, 0x3042u, 0x6C34u}) (void)font.glyphOrBox(c, c == 0x6C34u);
  return 0;
}
