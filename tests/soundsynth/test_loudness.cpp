// The speech loudness meter the vocabulary speaker normalises by: calibrated
// like broadcast loudness, deaf to silence around and inside a word, and
// weighted towards the frequencies the ear hears loudest.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/soundsynth/Loudness.h"

namespace {

constexpr int kRate = 44100;

std::vector<float> sine(double hz, double seconds, double amplitude) {
  std::vector<float> out(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<float>(amplitude * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / kRate));
  return out;
}

std::vector<float> silence(double seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f); }

std::vector<float> join(const std::vector<std::vector<float>>& parts) {
  std::vector<float> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(SpeechLoudness, CalibratedOnA1kHzSine) {
  struct Case {
    const char* name;
    std::vector<float> samples;
    double lufs;
  };
  const Case cases[] = {
      {"full scale", sine(1000, 1.0, 1.0), -3.01},
      {"-20 dBFS", sine(1000, 1.0, 0.1), -23.01},
      {"half as loud in amplitude", sine(1000, 1.0, 0.05), -29.03},
      {"a third of a second", sine(1000, 0.3, 0.1), -23.01},
      {"shorter than a frame", sine(1000, 0.015, 0.1), -23.01},
  };
  for (const Case& c : cases) EXPECT_NEAR(synth::speechLoudness(c.samples, kRate), c.lufs, 0.15) << c.name;
}

// A word padded with silence, or spoken in two parts with a pause between,
// sounds as loud as the word alone; an RMS over the whole clip would fall.
TEST(SpeechLoudness, SilenceAroundAndInsideDoesNotCount) {
  const auto word = sine(1000, 0.4, 0.1);
  const double alone = synth::speechLoudness(word, kRate);
  EXPECT_NEAR(synth::speechLoudness(join({silence(0.5), word, silence(1.0)}), kRate), alone, 0.3);
  EXPECT_NEAR(synth::speechLoudness(join({sine(1000, 0.2, 0.1), silence(0.3), sine(1000, 0.2, 0.1)}), kRate), alone,
              0.3);
  EXPECT_LT(synth::speechLoudness(silence(1.0), kRate), synth::SILENT_LUFS);
  EXPECT_LT(synth::speechLoudness({}, kRate), synth::SILENT_LUFS);
}

// Bright sounds weigh more than deep ones of the same level, as the ear hears them.
TEST(SpeechLoudness, WeightsTheFrequenciesTheEarHearsLoudest) {
  const double low = synth::speechLoudness(sine(30, 1.0, 0.1), kRate);
  const double mid = synth::speechLoudness(sine(1000, 1.0, 0.1), kRate);
  const double high = synth::speechLoudness(sine(4000, 1.0, 0.1), kRate);
  EXPECT_LT(low, mid - 1.0);
  EXPECT_NEAR(high - mid, 3.5, 0.7);
}

// Of a loud and a soft sound, the soft one is gated away once it lies more
// than 10 LU under: the loudness is the loud sound's.
TEST(SpeechLoudness, SoftTailsUnderTheRelativeGateDoNotCount) {
  const double loud = synth::speechLoudness(sine(1000, 0.5, 0.1), kRate);
  EXPECT_NEAR(synth::speechLoudness(join({sine(1000, 0.5, 0.1), sine(1000, 0.5, 0.01)}), kRate), loud, 0.3);
  // Within the gate the soft part counts and pulls the figure down.
  EXPECT_LT(synth::speechLoudness(join({sine(1000, 0.5, 0.1), sine(1000, 0.5, 0.05)}), kRate), loud - 1.0);
}

}  // namespace
