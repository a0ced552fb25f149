// Runs the vocabulary speaker on a small list: good lines become clips in the
// game's format, bad lines are reported and fail the run without stopping it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/soundsynth/WavFile.h"
#include "tools/soundsynth/Loudness.h"

namespace fs = std::filesystem;

namespace {

const fs::path SCRIPT = fs::path(QT_SOURCE_DIR) / "tools" / "soundsynth" / "speak_vocabulary.sh";
// The synthesiser's own binary, which run() hands to the script as its third argument.
const fs::path METER = fs::path(QT_BINARY_DIR) / "tools" / "soundsynth" / "soundsynth";

using qt::test::le;
using qt::test::readFile;

// The shell's && makes the status 0 only when both programs are found.
bool haveTools() { return std::system("command -v espeak-ng >/dev/null && command -v sox >/dev/null") == 0; }

class SpeakVocabulary : public ::testing::Test {
 protected:
  // The process id keeps test processes that run side by side out of each other's folder, and
  // clearing it first drops leftovers from an earlier process with the same id. On a skip, dir
  // stays empty and TearDown() removes nothing.
  void SetUp() override {
    if (!haveTools()) GTEST_SKIP() << "espeak-ng or sox missing";
    dir = fs::temp_directory_path() / ("qt_speak_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  // Replaces the list and the log on each call but keeps the out folder, so a second run in the
  // same test meets the clips of the first.
  int run(const std::string& list) {
    std::ofstream(dir / "list.txt", std::ios::binary) << list;
    const std::string command = "bash \"" + SCRIPT.string() + "\" \"" + (dir / "list.txt").string() + "\" \"" +
                                (dir / "out").string() + "\" \"" + METER.string() + "\" > \"" +
                                (dir / "log.txt").string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    // system() returns a wait status, not the exit code: a script that exits with 1 gives 256 on
    // Linux, which WEXITSTATUS turns back into 1. A script ended by a signal gives -1, which
    // matches no expected code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path clip(const std::string& key) const { return dir / "out" / "Sound" / "Vocabulary" / (key + ".wav"); }
  fs::path dir;
};

TEST_F(SpeakVocabulary, SpeaksEachWordIntoAFadedClip) {
  // Besides plain words, the list holds a comment, an empty line, a Windows line ending, kana that
  // starts with a hyphen and could be taken for an option, and a last line without a newline.
  ASSERT_EQ(run("mizu\tみず\n# a comment\n\nkitsune\tきつね\r\nminus\t-テスト"), 0) << readFile(dir / "log.txt");
  for (const char* key : {"mizu", "kitsune", "minus"}) {
    const std::string b = readFile(clip(key));
    ASSERT_GT(b.size(), 44u + 8820u) << key;  // at least 0.1 s
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    EXPECT_EQ(le(b, 22, 2), 1u) << key << " mono";
    EXPECT_EQ(le(b, 24, 4), 44100u) << key;
    EXPECT_EQ(le(b, 34, 2), 16u) << key;
    // Quiet edges, peaks below full scale.
    const size_t data = b.find("data") + 8;
    // Samples are two bytes each, so sample i starts 2 * i bytes into the data; the cast to
    // int16_t restores the sign that le() drops.
    const auto sample = [&](size_t i) { return static_cast<int16_t>(le(b, data + 2 * i, 2)); };
    const size_t count = (b.size() - data) / 2;
    int peak = 0;
    for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(sample(i))));
    EXPECT_LT(peak, 32767) << key;
    // Two steps of 32768 is about 0.00006 of full scale, so the clip starts and ends without an
    // audible click.
    EXPECT_LE(std::abs(sample(0)), 2) << key;
    EXPECT_LE(std::abs(sample(count - 1)), 2) << key;
  }
  // Guards against a script that writes the same sound for every key.
  EXPECT_NE(readFile(clip("mizu")), readFile(clip("kitsune")));
}

// An unreadable clip counts as -200, far from the expected -20, so it fails the comparison instead
// of dereferencing an empty optional.
double spokenLoudness(const fs::path& path) {
  const auto wav = qt::test::readWav(path);
  return wav ? synth::speechLoudness(wav->samples, wav->rate) : -200.0;
}

TEST_F(SpeakVocabulary, EveryWordIsEquallyLoud) {
  // Short and long words, soft and hard sounds: peak normalising left these
  // up to 9 dB apart, an RMS over the whole clip 2.5 dB.
  const char* words[][2] = {{"a", "あ"},
                            {"ki", "き"},
                            {"mizu", "みず"},
                            {"kitsune", "きつね"},
                            {"nagareboshi", "ながれぼし"},
                            {"shizuku", "しずく"},
                            {"hotaru", "ほたる"}};
  std::string list;
  for (const auto& w : words) list += std::string(w[0]) + "\t" + w[1] + "\n";
  ASSERT_EQ(run(list), 0) << readFile(dir / "log.txt");
  for (const auto& w : words) EXPECT_NEAR(spokenLoudness(clip(w[0])), -20.0, 0.05) << w[0];
}

TEST_F(SpeakVocabulary, BadLinesAreReportedAndTheRestIsSpoken) {
  // Three bad lines, each for a different reason, come before the good one, so yama is spoken only
  // if the script carries on after a failure.
  EXPECT_EQ(run("../up\tやま\nnokana\t\nnotab みず\nyama\tやま\n"), 1);
  const std::string log = readFile(dir / "log.txt");
  EXPECT_NE(log.find("[speak_vocabulary] line 1: unusable key '../up'"), std::string::npos) << log;
  EXPECT_NE(log.find("line 2: no kana for nokana"), std::string::npos) << log;
  EXPECT_NE(log.find("line 3: expected key<TAB>kana"), std::string::npos) << log;
  EXPECT_NE(log.find("1 clips, 3 failed"), std::string::npos) << log;
  EXPECT_TRUE(fs::exists(clip("yama")));
  // Joined to the Vocabulary folder, the key ../up would have landed one level higher, at this
  // path.
  EXPECT_FALSE(fs::exists(dir / "out" / "Sound" / "up.wav"));
}

// A word dropped from the list takes its clip with it, in either format.
TEST_F(SpeakVocabulary, ClipsOfDroppedWordsGo) {
  ASSERT_EQ(run("hoshi\tほし\nyama\tやま\n"), 0);
  // Leaves yama with only an .ogg, so the second run must clear it without a .wav beside it to
  // point the way.
  std::ofstream(clip("yama").replace_extension(".ogg")) << "an encoded clip";
  fs::remove(clip("yama"));
  ASSERT_EQ(run("hoshi\tほし\n"), 0);
  EXPECT_TRUE(fs::exists(clip("hoshi")));
  EXPECT_FALSE(fs::exists(clip("yama")));
  EXPECT_FALSE(fs::exists(clip("yama").replace_extension(".ogg")));
}

TEST_F(SpeakVocabulary, SameListSameBytes) {
  ASSERT_EQ(run("hoshi\tほし\n"), 0);
  // Both runs write to the same path, so the first bytes are kept in memory before the second run.
  const std::string first = readFile(clip("hoshi"));
  ASSERT_EQ(run("hoshi\tほし\n"), 0);
  EXPECT_EQ(readFile(clip("hoshi")), first);
}

}  // namespace
