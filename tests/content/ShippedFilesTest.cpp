// What the build ships in its assets folder: nothing the game and its tools
// never read, and the clips in the forms chosen for them (mono; the spoken
// words at a speech rate, not a music one). The authors' notes stay: the
// check tools read the worlds' difficulty curves from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/audio/Audio.h"

namespace qt {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> shippedFiles() {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(QT_ASSETS_DIR))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), QT_ASSETS_DIR).generic_string());
  return files;
}

bool endsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

TEST(ShippedFiles, HoldNothingTheGameNeverReads) {
  const auto files = shippedFiles();
  ASSERT_FALSE(files.empty());
  const bool undecodedAtlas = fs::exists(std::string(QT_ASSETS_DIR) + "/Fonts/quarterturn-sdf.a8");
  for (const std::string& f : files) {
    // The generators' WAVs and the encoders' leftovers.
    for (const char* unread : {".wav", ".part"}) EXPECT_FALSE(endsWith(f, unread)) << f;
    // The game reads the undecoded atlas; a PNG beside it is never opened.
    if (undecodedAtlas) EXPECT_NE(f, "Fonts/quarterturn-sdf.png");
  }
}

TEST(ShippedFiles, ClipsAreMonoAndSpokenWordsAtASpeechRate) {
  int spoken = 0, others = 0;
  for (const std::string& f : shippedFiles()) {
    if (!endsWith(f, ".ogg")) continue;
    const auto bytes = FileSystem::readFile(std::string(QT_ASSETS_DIR) + "/" + f);
    ASSERT_TRUE(bytes) << f;
    std::string error;
    const auto clip = AudioClip::decodeOgg(*bytes, error);
    ASSERT_TRUE(clip) << f << ": " << error;
    EXPECT_EQ(clip->channels, 1) << f;
    if (f.rfind("Sound/Vocabulary/", 0) == 0) {
      ++spoken;
      EXPECT_LE(clip->sampleRate, 22050) << f << ": a synthetic voice needs no music rate";
    } else {
      ++others;
      EXPECT_EQ(clip->sampleRate, 44100) << f << ": effects keep the full band";
    }
  }
  if (QT_SPEECH_BUILT) EXPECT_GT(spoken, 0);
  EXPECT_GT(others, 0);
}

}  // namespace
}  // namespace qt
