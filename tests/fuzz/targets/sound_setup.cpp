// A sound setup file.
#include "audio/SoundSetup.h"
#include "tests/fuzz/targets/FuzzMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The result is ignored: only a crash, hang or sanitizer report fails.
  qt::readSoundSetup("fuzz", qt::fuzz::bytes(data, size));
  return 0;
}
