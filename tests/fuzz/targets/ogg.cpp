// An Ogg Vorbis clip.
#include "platform/audio/Audio.h"
#include "tests/fuzz/targets/FuzzMain.h"

// Decodes the bytes and asks the length only if a clip comes back; undecodable input ends
// normally.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto clip = qt::AudioClip::decodeOgg(qt::fuzz::bytes(data, size), error);
  if (clip) (void)clip->length();
  return 0;
}
