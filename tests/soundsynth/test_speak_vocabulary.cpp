// Runs the vocabulary speaker on a small list: good lines become clips in the
// game's format, bad lines are reported and fail the run without stopping it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/soundsynth/WavFile.h"
#include "tools/soundsynth/Loudness.h"

namespace fs = std::filesystem;

namespace {

const fs::path SCRIPT = fs::path(QT_SOURCE_DIR) / "tools" / "soundsynth" / "speak_vocabulary.sh";
// The synthesiser's own binary, which run() hands to the script as its third argument.
const fs::path METER = fs::path(QT_BINARY_DIR) / "tools" / "soundsynth" / "soundsynth";

using qt::test::le;
using qt::test::readFile;

constexpr int kCeiling = 29205;                                // -1 dBFS
constexpr size_t kBlock = 17640, kHop = 4410, kMargin = 1102;  // 400 ms, 100 ms, 25 ms

// The shell's && makes the status 0 only when both programs are found.
bool haveTools() { return std::system("command -v espeak-ng >/dev/null && command -v sox >/dev/null") == 0; }

class SpeakVocabulary : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!haveTools()) GTEST_SKIP() << "espeak-ng or sox missing";
    dir = fs::temp_directory_path() / ("qt_speak_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  int run(const std::string& list, const std::string& targetLufs = "") {
    std::ofstream(dir / "list.txt", std::ios::binary) << list;
    const std::string command = "bash \"" + SCRIPT.string() + "\" \"" + (dir / "list.txt").string() + "\" \"" +
                                (dir / "out").string() + "\" \"" + METER.string() + "\" " + targetLufs + " > \"" +
                                (dir / "log.txt").string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path clip(const std::string& key) const { return dir / "out" / "Sound" / "Vocabulary" / (key + ".wav"); }
  fs::path dir;
};

TEST_F(SpeakVocabulary, SpeaksEachWordIntoAFadedClip) {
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
    const auto sample = [&](size_t i) { return static_cast<int16_t>(le(b, data + 2 * i, 2)); };
    const size_t count = (b.size() - data) / 2;
    int peak = 0;
    for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(sample(i))));
    EXPECT_LE(peak, kCeiling) << key;
    EXPECT_LE(std::abs(sample(0)), 2) << key;
    EXPECT_LE(std::abs(sample(count - 1)), 2) << key;
    // At least one loudness block long and ending a little after a block
    // boundary, so that outside meters measure all of it even if a decoder
    // loses a few samples at the end.
    ASSERT_GE(count, kBlock + kMargin) << key;
    EXPECT_EQ((count - kBlock - kMargin) % kHop, 0u) << key << ": " << count << " samples";
  }
  EXPECT_NE(readFile(clip("mizu")), readFile(clip("kitsune")));
}

double spokenLoudness(const fs::path& path) {
  const auto wav = qt::test::readWav(path);
  return wav ? synth::integratedLoudness(wav->samples, wav->rate) : synth::NO_LOUDNESS;
}

double spokenPeak(const fs::path& path) {
  const auto wav = qt::test::readWav(path);
  return wav ? synth::samplePeakDbfs(wav->samples) : synth::NO_LOUDNESS;
}

// The common level of a run from its summary line, "... at -21.00 LUFS".
double levelOfRun(const std::string& log) {
  const size_t at = log.rfind(" at ");
  return at == std::string::npos ? 0.0 : std::atof(log.c_str() + at + 4);
}

// Short and long words, soft and hard sounds: peak normalising left these
// up to 9 dB apart, an RMS over the whole clip 2.5 dB.
const char* const kWords[][2] = {
    {"a", "あ"},           {"ki", "き"},        {"mizu", "みず"}, {"kitsune", "きつね"}, {"nagareboshi", "ながれぼし"},
    {"shizuku", "しずく"}, {"hotaru", "ほたる"}};

std::string wordList() {
  std::string list;
  for (const auto& w : kWords) list += std::string(w[0]) + "\t" + w[1] + "\n";
  return list;
}

TEST_F(SpeakVocabulary, EveryWordIsEquallyLoud) {
  ASSERT_EQ(run(wordList()), 0) << readFile(dir / "log.txt");
  EXPECT_NE(readFile(dir / "log.txt").find("at -21.00 LUFS"), std::string::npos) << readFile(dir / "log.txt");
  for (const auto& w : kWords) EXPECT_NEAR(spokenLoudness(clip(w[0])), -21.0, 0.05) << w[0];
}

// A target the loudest peaks cannot reach under the ceiling lowers every word
// alike, just far enough; levelling only the word that would clip would leave
// it the quiet one. Beyond a few decibels a word fails instead of taking the
// whole vocabulary down.
TEST_F(SpeakVocabulary, APeakCeilingLowersEveryWordAlike) {
  ASSERT_EQ(run(wordList(), "-16"), 0) << readFile(dir / "log.txt");
  const std::string log = readFile(dir / "log.txt");
  EXPECT_NE(log.find("every word is levelled at"), std::string::npos) << log;
  const double level = levelOfRun(log);
  EXPECT_LT(level, -16.0) << log;
  double loudestPeak = -200;
  for (const auto& w : kWords) {
    EXPECT_NEAR(spokenLoudness(clip(w[0])), level, 0.05) << w[0];
    loudestPeak = std::max(loudestPeak, spokenPeak(clip(w[0])));
  }
  EXPECT_NEAR(loudestPeak, -1.0, 0.05);

  EXPECT_EQ(run("mizu\tみず\n", "-1"), 1);
  EXPECT_NE(readFile(dir / "log.txt").find("mizu peaks above -1 dBFS"), std::string::npos) << readFile(dir / "log.txt");
  EXPECT_FALSE(fs::exists(clip("mizu")));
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

// Seconds from the first to the last 5 ms window of a clip louder than 40 dB
// under its loudest.
double speechSeconds(const fs::path& path) {
  const auto wav = qt::test::readWav(path);
  if (!wav || wav->rate <= 0) return 0;
  const size_t window = static_cast<size_t>(wav->rate / 200);
  std::vector<double> rms;
  for (size_t i = 0; i + window <= wav->samples.size(); i += window) {
    double sum = 0;
    for (size_t j = i; j < i + window; ++j) sum += static_cast<double>(wav->samples[j]) * wav->samples[j];
    rms.push_back(std::sqrt(sum / static_cast<double>(window)));
  }
  if (rms.empty()) return 0;
  const double floor = *std::max_element(rms.begin(), rms.end()) * 0.01;
  size_t first = rms.size(), last = 0;
  for (size_t i = 0; i < rms.size(); ++i) {
    if (rms[i] < floor) continue;
    first = std::min(first, i);
    last = i;
  }
  return first > last ? 0 : static_cast<double>(last - first + 1) * static_cast<double>(window) / wav->rate;
}

// A single kana said at the voice's own pace is over in a quarter second:
// short words are said slower until a learner can hear them, long words keep
// their pace. Phoneme input is spoken like kana.
TEST_F(SpeakVocabulary, ShortWordsAreGivenRoom) {
  ASSERT_EQ(run("ki\tき\nho\tほ\nuni\t[[uni]]\nnagareboshi\tながれぼし\n"), 0) << readFile(dir / "log.txt");
  for (const char* key : {"ki", "ho", "uni"}) EXPECT_GE(speechSeconds(clip(key)), 0.5) << key;
  const double longWord = speechSeconds(clip("nagareboshi"));
  EXPECT_GT(longWord, 0.5);
  EXPECT_LT(longWord, 1.0) << "a long word is slowed down";
}

TEST_F(SpeakVocabulary, SameListSameBytes) {
  ASSERT_EQ(run("hoshi\tほし\n"), 0);
  // Both runs write to the same path, so the first bytes are kept in memory before the second run.
  const std::string first = readFile(clip("hoshi"));
  ASSERT_EQ(run("hoshi\tほし\n"), 0);
  EXPECT_EQ(readFile(clip("hoshi")), first);
}

}  // namespace
