// Runs the sound synthesiser and checks what it wrote: a readable definition
// for every key, clips that start and end in silence at a common loudness,
// loops without a seam, walked sounds tuned to the scale, and the same bytes
// on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "audio/SoundKeys.h"
#include "audio/SoundSetup.h"
#include "tests/soundsynth/WavFile.h"

namespace fs = std::filesystem;

namespace qt {
namespace {

const fs::path SYNTH = fs::path(QT_BINARY_DIR) / "tools" / "soundsynth" / "soundsynth";

using test::le;
using test::readFile;
using test::readWav;
using test::Wav;

double db(double v) { return 20.0 * std::log10(std::max(v, 1e-9)); }

float peak(const std::vector<float>& x) {
  float p = 0;
  for (const float v : x) p = std::max(p, std::fabs(v));
  return p;
}

double loudest50ms(const std::vector<float>& x) {
  const size_t window = 2205;
  double best = 0;
  for (size_t start = 0; start + window <= x.size(); start += window / 4) {
    double sum = 0;
    for (size_t i = start; i < start + window; ++i) sum += static_cast<double>(x[i]) * x[i];
    best = std::max(best, sum / window);
  }
  return std::sqrt(best);
}

// The strongest frequency between lo and hi, by a fine Goertzel sweep.
double strongestHz(const std::vector<float>& x, double fromSeconds, double lo, double hi) {
  const size_t start = static_cast<size_t>(fromSeconds * 44100), length = std::min<size_t>(8192, x.size() - start);
  double bestPower = 0, bestHz = 0;
  for (double f = lo; f < hi; f *= 1.002) {
    const double c = 2.0 * std::cos(2.0 * M_PI * f / 44100.0);
    double s1 = 0, s2 = 0;
    for (size_t i = 0; i < length; ++i) {
      const double w = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / static_cast<double>(length));
      const double s0 = x[start + i] * w + c * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    if (power > bestPower) {
      bestPower = power;
      bestHz = f;
    }
  }
  return bestHz;
}

class SoundSynthOutput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!fs::exists(SYNTH)) return;
    out = fs::temp_directory_path() / ("qt_soundsynth_" + std::to_string(::getpid()));
    fs::remove_all(out);
    const std::string command = "\"" + SYNTH.string() + "\" \"" + out.string() + "\" > /dev/null";
    exitCode = std::system(command.c_str());
  }
  static void TearDownTestSuite() {
    if (!out.empty()) fs::remove_all(out);
  }
  void SetUp() override {
    if (!fs::exists(SYNTH)) GTEST_SKIP() << "soundsynth not built at " << SYNTH;
    ASSERT_EQ(exitCode, 0);
  }
  static std::optional<SoundSetup> setupOf(std::string_view key) {
    const std::string name(key);
    return readSoundSetup(name, readFile(out / "Sound" / "Setups" / (name + ".json")));
  }
  static Wav clip(const std::string& resourcePath) {
    const auto wav = readWav(out / (resourcePath + ".wav"));
    EXPECT_TRUE(wav) << resourcePath;
    return wav.value_or(Wav{});
  }
  static fs::path out;
  static int exitCode;
};

fs::path SoundSynthOutput::out;
int SoundSynthOutput::exitCode = -1;

TEST_F(SoundSynthOutput, EveryKeyHasADefinitionWithItsClips) {
  const std::set<std::string> channels = {SoundChannels::SFX, SoundChannels::GAME_AMBIENT,
                                          SoundChannels::ELEMENT_AMBIENT};
  for (const auto& info : SoundKeys::ALL) {
    const auto setup = setupOf(info.key);
    ASSERT_TRUE(setup) << info.key;
    EXPECT_EQ(setup->isAmbientLoop, info.ambience) << info.key;
    EXPECT_TRUE(channels.count(setup->channel)) << info.key << " on " << setup->channel;
    EXPECT_EQ(setup->channel == SoundChannels::SFX, !info.ambience) << info.key;
    ASSERT_FALSE(setup->clips.empty()) << info.key;
    for (size_t i = 0; i < setup->clips.size(); ++i)
      EXPECT_EQ(setup->clips[i], "Sound/Clips/" + std::string(info.key) + "_" + std::to_string(i));
    if (setup->volumeMode == VolumeMode::Range) {
      EXPECT_LE(setup->volumeRange.x, setup->volumeRange.y) << info.key;
    }
    EXPECT_GT(setup->volumeFixed, 0.0f) << info.key;
    EXPECT_LE(setup->volumeFixed, 1.0f) << info.key;
  }
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(out / "Sound" / "Setups")) files += entry.is_regular_file();
  EXPECT_EQ(files, SoundKeys::ALL.size());
}

TEST_F(SoundSynthOutput, OneShotsAreQuietAtTheEdgesAndEquallyLoud) {
  for (const auto& info : SoundKeys::ALL) {
    if (info.ambience) continue;
    const auto setup = setupOf(info.key);
    ASSERT_TRUE(setup) << info.key;
    for (const auto& path : setup->clips) {
      const Wav w = clip(path);
      ASSERT_EQ(w.rate, 44100) << path;
      ASSERT_EQ(w.channels, 1) << path;
      ASSERT_EQ(w.bits, 16) << path;
      ASSERT_GT(w.samples.size(), 4410u) << path;
      EXPECT_LT(std::fabs(w.samples.front()), 1e-3f) << path;
      EXPECT_LT(std::fabs(w.samples.back()), 1e-3f) << path;
      EXPECT_LE(peak(w.samples), 0.9f) << path;
      // Loudness is matched unless the peak limit holds a very spiky sound back.
      const double loud = db(loudest50ms(w.samples));
      EXPECT_LE(loud, -15.0) << path;
      EXPECT_GE(loud, -24.0) << path;
    }
  }
}

TEST_F(SoundSynthOutput, AmbienceLoopsHaveNoSeam) {
  for (const auto& info : SoundKeys::ALL) {
    if (!info.ambience) continue;
    const auto setup = setupOf(info.key);
    ASSERT_EQ(setup->clips.size(), 1u) << info.key;
    const Wav w = clip(setup->clips[0]);
    const auto& x = w.samples;
    ASSERT_GT(x.size(), 44100u * 4) << info.key;
    EXPECT_EQ(x.size() % 44100, 0u) << info.key << ": whole seconds";
    // The step from the last sample back to the first is an ordinary step.
    std::vector<float> steps;
    for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
    const auto p99 = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
    std::nth_element(steps.begin(), p99, steps.end());
    const float seam = std::fabs(x.front() - x.back());
    EXPECT_LE(seam, *p99) << info.key;
    // Nor does the level jump: the first and last 100 ms are alike.
    double head = 0, tail = 0;
    for (size_t i = 0; i < 4410; ++i) {
      head += x[i] * x[i];
      tail += x[x.size() - 1 - i] * x[x.size() - 1 - i];
    }
    EXPECT_LT(std::fabs(db(std::sqrt(head / 4410)) - db(std::sqrt(tail / 4410))), 6.0) << info.key;
  }
}

// Walked sounds are played 6 semitones below to 18 above their own pitch;
// tuned a tritone above D, every step lands on the In scale of D.
TEST_F(SoundSynthOutput, WalkedSoundsSitATritoneAboveD) {
  int walked = 0;
  for (const auto& info : SoundKeys::ALL) {
    const auto setup = setupOf(info.key);
    ASSERT_TRUE(setup) << info.key;
    if (setup->pitchMode != PitchMode::Halftones) continue;
    ++walked;
    for (const auto& path : setup->clips) {
      const Wav w = clip(path);
      const double hz = strongestHz(w.samples, 0.03, 200.0, 1000.0);
      const double fromD = std::fmod(12.0 * std::log2(hz / 146.8324) + 120.0, 12.0);
      EXPECT_NEAR(fromD, 6.0, 0.3) << path << " at " << hz << " Hz";
    }
  }
  EXPECT_GE(walked, 6);
}

TEST_F(SoundSynthOutput, TwentyFiveSkyInstruments) {
  for (int i = 0; i < 25; ++i) {
    const Wav w = clip("Sound/Instruments/Instrument_" + std::to_string(i));
    ASSERT_GT(w.samples.size(), 4410u) << i;
    EXPECT_LT(std::fabs(w.samples.front()), 1e-3f) << i;
    EXPECT_LT(std::fabs(w.samples.back()), 1e-3f) << i;
    EXPECT_GE(db(loudest50ms(w.samples)), -24.0) << i;
  }
  EXPECT_FALSE(fs::exists(out / "Sound" / "Instruments" / "Instrument_25.wav"));
}

// The sky's instruments sound together in instrumental mode, in any chord:
// every pitched one sits on the Yo scale of D (D E G A B), which has no
// half-tone step and no tritone between any two of its notes.
TEST_F(SoundSynthOutput, SkyInstrumentsSitOnTheYoScaleOfD) {
  const std::set<int> yo = {0, 2, 5, 7, 9};  // semitones above D
  const std::set<int> unpitched = {15};      // the suzu's jingle
  for (int i = 0; i < 25; ++i) {
    if (unpitched.count(i)) continue;
    const Wav w = clip("Sound/Instruments/Instrument_" + std::to_string(i));
    const double hz = strongestHz(w.samples, 0.05, 60.0, 2000.0);
    const double fromD = std::fmod(12.0 * std::log2(hz / 146.8324) + 120.0, 12.0);
    const int nearest = static_cast<int>(std::lround(fromD)) % 12;
    EXPECT_TRUE(yo.count(nearest)) << "instrument " << i << " at " << hz << " Hz is " << fromD << " above D";
    // Breath bends and the drums' glide start a little off the note.
    EXPECT_NEAR(fromD, std::round(fromD), 0.4) << "instrument " << i << " at " << hz << " Hz is out of tune";
  }
}

TEST_F(SoundSynthOutput, WritesTheSameBytesEveryRun) {
  const fs::path again = out.string() + "_again";
  const std::string command = "\"" + SYNTH.string() + "\" \"" + again.string() + "\" > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  size_t compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    const fs::path twin = again / fs::relative(entry.path(), out);
    EXPECT_EQ(readFile(entry.path()), readFile(twin)) << twin;
    ++compared;
  }
  fs::remove_all(again);
  EXPECT_GT(compared, 100u);
}

}  // namespace
}  // namespace qt
