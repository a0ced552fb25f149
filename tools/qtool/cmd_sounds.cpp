// qtool sounds: every sound key with its definition and the length of its clips.
// Exit code 1 when a key has no definition or a definition names no playable clip.
#include <cstdio>
#include <iostream>
#include <sstream>

#include "audio/SoundKeys.h"
#include "audio/SoundSetup.h"
#include "platform/Resources.h"
#include "platform/audio/Audio.h"
#include "tools/qtool/Command.h"

namespace qt {
namespace {

// Walks all sound keys, loads the setup of each and tries to decode every clip it names, printing
// one line per key. A key fails at most once, however many of its clips are unreadable, and the
// loop carries on so that the closing total covers them all.
int runSounds(const std::vector<std::string>&) {
  int failures = 0;
  for (const auto& info : SoundKeys::ALL) {
    const std::string key(info.key);
    const auto text = Resources::loadText("Sound/Setups/" + key);
    // An absent file and one that readSoundSetup turns down both end as an empty setup and share
    // one message.
    const auto setup = text ? readSoundSetup(key, *text) : std::nullopt;
    if (!setup) {
      std::cout << key << "  MISSING: no definition under Sound/Setups\n";
      ++failures;
      continue;
    }
    std::ostringstream line;
    line << key << "  " << setup->channel << ", " << toString(setup->pitchMode) << " pitch, "
         << toString(setup->volumeMode) << " volume" << (setup->isAmbientLoop ? ", ambience loop" : "") << ", clips:";
    bool playable = false;
    for (const std::string& clip : setup->clips) {
      const auto decoded = AudioClip::load(clip);
      char length[32];
      std::snprintf(length, sizeof length, "%.2f s", decoded ? decoded->length() : 0.0f);
      // For a clip name without a slash, find_last_of gives npos, and adding 1 wraps to 0, so the
      // whole name is printed.
      line << " " << clip.substr(clip.find_last_of('/') + 1) << " " << (decoded ? length : "UNREADABLE");
      // One decodable clip is enough; unreadable ones beside it are shown but do not fail the key.
      playable = playable || decoded;
    }
    // Clearing the flag makes a mismatch count as a failure below, even when the clips decode.
    if (info.ambience != setup->isAmbientLoop) {
      line << "  MISMATCH: the key is " << (info.ambience ? "" : "not ") << "an ambience";
      playable = false;
    }
    if (!playable) {
      line << "  MISSING: no playable clip";
      ++failures;
    }
    std::cout << line.str() << "\n";
  }
  std::cout << SoundKeys::ALL.size() << " keys, " << failures << " without sound\n";
  return failures > 0 ? 1 : 0;
}

const bool registered =
    tool::registerCommand("sounds", "list every sound key with its setup and clip lengths", &runSounds);

}  // namespace
}  // namespace qt
