// A sound setup file, read and then played as the sound manager would: the
// pitch, volume and clip of a few plays in a row.
#include "audio/SoundSettings.h"
#include "audio/SoundSetup.h"
#include "tests/fuzz/targets/FuzzMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto setup = qt::readSoundSetup("fuzz", qt::fuzz::bytes(data, size));
  if (!setup) return 0;
  qt::SoundSettings sound(*setup, nullptr);
  for (int i = 0; i < 4; ++i) (void)sound.nextPlay();
  (void)sound.nextPlay(static_cast<int>(size) - 3);  // a scale step given by the caller
  return 0;
}
