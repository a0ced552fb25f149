// The loudness meter the vocabulary speaker levels by: the integrated loudness
// of broadcast metering, so that it reads what outside meters read. The
// figures below follow from the meter's definition by hand: a sine of peak
// level L dBFS measures L - 3.01 LUFS at 1 kHz, blocks are 400 ms a 100 ms hop
// apart, silence shares the blocks it falls in.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "tools/soundsynth/Loudness.h"

namespace {

constexpr int kRate = 44100;

std::vector<float> sine(double dbfs, double seconds, double hz = 1000) {
  const double amplitude = std::pow(10.0, dbfs / 20.0);
  std::vector<float> out(static_cast<size_t>(std::lround(seconds * kRate)));
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<float>(amplitude * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / kRate));
  return out;
}

std::vector<float> silence(double seconds) {
  return std::vector<float>(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f);
}

// Pieces of 1 kHz sine, {level in dBFS, seconds} each, one after the other.
std::vector<float> tones(const std::vector<std::pair<double, double>>& pieces) {
  std::vector<float> out;
  for (const auto& [dbfs, seconds] : pieces) {
    const auto part = sine(dbfs, seconds);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

std::vector<float> join(const std::vector<std::vector<float>>& parts) {
  std::vector<float> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct Case {
  const char* name;
  std::vector<float> samples;
  double lufs;
};

void expectLoudness(const std::vector<Case>& cases, double tolerance) {
  for (const Case& c : cases) EXPECT_NEAR(synth::integratedLoudness(c.samples, kRate), c.lufs, tolerance) << c.name;
}

TEST(IntegratedLoudness, CalibratedOnA1kHzSine) {
  expectLoudness({{"full scale", sine(0, 1.0), -3.01},
                  {"-20 dBFS", sine(-20, 1.0), -23.01},
                  {"-26 dBFS", sine(-26, 20.0), -29.01},
                  {"exactly one block", sine(-20, 0.4), -23.01},
                  // Counted as one block with silence after it: half a block
                  // of tone is half the power.
                  {"half a block", sine(-20, 0.2), -26.02}},
                 0.05);
}

// Silence inside a block dilutes it, as every outside meter counts it. A
// block of tone followed by one of silence gives blocks holding 1, 3/4, 1/2
// and 1/4 of the tone (and one of none, gated): 10 log10(2.5/4) = -2.04 dB.
// With silence on both sides the tone is in seven blocks, 1/4 ... 1 ... 1/4:
// 10 log10(4/7) = -2.43 dB. A meter gating short frames would read the tone
// alone, -23.01.
TEST(IntegratedLoudness, SilenceSharesTheBlocksItFallsIn) {
  expectLoudness({{"tone then silence", join({sine(-20, 0.4), silence(0.4)}), -25.05},
                  {"silence then tone", join({silence(0.4), sine(-20, 0.4)}), -25.05},
                  {"long silence all round", join({silence(3.0), sine(-20, 0.4), silence(3.0)}), -25.44},
                  // Less than a hop after the last whole block is not measured.
                  {"loud tail shorter than a hop", tones({{-20, 0.4}, {0, 0.05}}), -23.01}},
                 0.02);
  EXPECT_EQ(synth::integratedLoudness({}, kRate), synth::NO_LOUDNESS);
  EXPECT_EQ(synth::integratedLoudness(silence(1.0), kRate), synth::NO_LOUDNESS);
  EXPECT_EQ(synth::integratedLoudness(sine(-80, 1.0), kRate), synth::NO_LOUDNESS) << "under the absolute gate";
}

// Long programmes of steady tones (mono forms of the usual meter conformance
// signals): soft parts more than 10 LU under are gated away, parts under
// -70 LUFS do not count even towards the relative gate, parts within the gate
// pull the figure down by their share of the power. Counted with the silence,
// a tone 16 dB down would pass the relative gate and read -25.9.
TEST(IntegratedLoudness, GatesLikeABroadcastMeter) {
  expectLoudness({{"relative gate", tones({{-36, 10}, {-23, 60}, {-36, 10}}), -26.01},
                  {"absolute gate", tones({{-72, 10}, {-36, 10}, {-23, 60}, {-36, 10}, {-72, 10}}), -26.01},
                  {"louder middle", tones({{-26, 20}, {-20, 20.1}, {-26, 20}}), -26.01},
                  {"long silence", join({tones({{-20, 10}, {-36, 10}}), silence(100)}), -23.07},
                  // (1 + 1/4) / 2 of the power: -2.04 dB.
                  {"within the gate", tones({{-20, 10}, {-26, 10}}), -25.05}},
                 0.1);
}

// Bright sounds weigh more than deep ones of the same level, as the ear hears them.
TEST(IntegratedLoudness, WeightsTheFrequenciesTheEarHearsLoudest) {
  const double low = synth::integratedLoudness(sine(-20, 1.0, 30), kRate);
  const double mid = synth::integratedLoudness(sine(-20, 1.0, 1000), kRate);
  const double high = synth::integratedLoudness(sine(-20, 1.0, 4000), kRate);
  EXPECT_LT(low, mid - 1.0);
  EXPECT_NEAR(high - mid, 3.5, 0.7);
}

}  // namespace
