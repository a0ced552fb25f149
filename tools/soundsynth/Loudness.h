#pragma once
// How loud a spoken word sounds: the integrated loudness of broadcast metering
// (ITU-R BS.1770-4, in LUFS). K-weighting, mean squares over 400 ms blocks a
// quarter block apart, an absolute gate at -70 LUFS and a relative one 10 LU
// under the mean of the blocks that pass it. It is the figure any outside
// loudness meter reads from a clip, so words levelled by it are equally loud
// by theirs too; a meter of our own design (shorter frames, say) would level
// the words by a figure nobody else can check. Silence around a word is
// measured as the standard measures it: inside the blocks it shares with the
// word, so the breath at the ends of the shipped file is part of the figure.
// Header-only: the vocabulary speaker and the content tests share it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace synth {

// Blocks under this are silence and do not count.
constexpr double SILENT_LUFS = -70.0;
// The figure for a clip with no block above the absolute gate.
constexpr double NO_LOUDNESS = -200.0;

namespace loudness_detail {

struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  double process(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two stages of the K-weighting curve at any sample rate: a high shelf of
// about +4 dB from 1.7 kHz (the head) and a high pass at 38 Hz.
inline Biquad shelf(int rate) {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(M_PI * f0 / rate);
  const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

inline Biquad highPass(int rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(M_PI * f0 / rate);
  const double a0 = 1.0 + k / q + k * k;
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

inline double toLufs(double meanSquare) {
  return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : NO_LOUDNESS;
}

// Mean square of the K-weighted signal over every gating block. Blocks lie
// wholly inside the clip, as outside meters take them: a tail shorter than a
// hop after the last block is not measured (the vocabulary speaker pads its
// clips to whole hops so that nothing of a word falls there). A clip shorter
// than one block counts as one block with silence after it. Outside meters
// give no figure for such a clip at all; padding keeps the figure continuous
// with the clip padded to a block, which they do measure, whereas a block of
// the clip's own length would read a short word up to several dB louder than
// the same word in a block-long file.
inline std::vector<double> blockPowers(const std::vector<float>& samples, int rate) {
  Biquad a = shelf(rate), b = highPass(rate);
  // Running sums of the weighted squares, so that each block costs two lookups.
  std::vector<double> sums(samples.size() + 1, 0.0);
  for (size_t i = 0; i < samples.size(); ++i) {
    const double y = b.process(a.process(samples[i]));
    sums[i + 1] = sums[i] + y * y;
  }
  const size_t block = static_cast<size_t>(std::lround(0.4 * rate));
  const size_t hop = static_cast<size_t>(std::lround(0.1 * rate));
  std::vector<double> powers;
  if (samples.size() < block) {
    powers.push_back(sums.back() / static_cast<double>(block));
    return powers;
  }
  for (size_t start = 0; start + block <= samples.size(); start += hop)
    powers.push_back((sums[start + block] - sums[start]) / static_cast<double>(block));
  return powers;
}

}  // namespace loudness_detail

// Integrated loudness in LUFS of mono samples in [-1, 1]; NO_LOUDNESS for
// silence. A full-scale 1 kHz sine measures -3.01 LUFS.
inline double integratedLoudness(const std::vector<float>& samples, int rate) {
  using namespace loudness_detail;
  if (samples.empty() || rate <= 0) return NO_LOUDNESS;
  const std::vector<double> powers = blockPowers(samples, rate);
  auto meanAbove = [&](double gateLufs) {
    double sum = 0;
    size_t count = 0;
    for (const double p : powers)
      if (toLufs(p) > gateLufs) {
        sum += p;
        ++count;
      }
    return count ? sum / static_cast<double>(count) : 0.0;
  };
  const double ungated = meanAbove(SILENT_LUFS);
  if (ungated <= 0) return NO_LOUDNESS;
  return toLufs(meanAbove(toLufs(ungated) - 10.0));
}

// The highest sample magnitude in dBFS; NO_LOUDNESS for silence.
inline double samplePeakDbfs(const std::vector<float>& samples) {
  float peak = 0;
  for (const float v : samples) peak = std::max(peak, std::fabs(v));
  return peak > 0 ? 20.0 * std::log10(static_cast<double>(peak)) : NO_LOUDNESS;
}

}  // namespace synth
