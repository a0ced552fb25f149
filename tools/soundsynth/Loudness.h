#pragma once
// How loud a spoken word sounds: the K-weighted, gated loudness of broadcast
// metering (LUFS), measured over 20 ms frames instead of 400 ms blocks so that
// a word of a third of a second has frames to gate: the pauses, closures and
// soft edges of a word, and the silence around it, do not count. Peak or plain
// RMS levels let short, hard words sound louder than long, soft ones; this
// measure does not.
// Header-only: the vocabulary speaker and the content tests share it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace synth {

// Below this a clip counts as silent.
constexpr double SILENT_LUFS = -70.0;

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

inline double toLufs(double meanSquare) { return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -200.0; }

}  // namespace loudness_detail

// Integrated loudness in LUFS of mono samples in [-1, 1]; -200 for silence.
// A full-scale 1 kHz sine measures about -3 LUFS.
inline double speechLoudness(const std::vector<float>& samples, int rate) {
  using namespace loudness_detail;
  if (samples.empty() || rate <= 0) return -200.0;
  Biquad a = shelf(rate), b = highPass(rate);
  std::vector<double> weighted(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    const double y = b.process(a.process(samples[i]));
    weighted[i] = y * y;
  }
  // Frame powers, 20 ms long, a quarter frame apart; a clip shorter than a
  // frame is one frame.
  const size_t frame = std::max<size_t>(1, static_cast<size_t>(rate) / 50), hop = std::max<size_t>(1, frame / 4);
  std::vector<double> powers;
  if (weighted.size() <= frame) {
    double sum = 0;
    for (const double w : weighted) sum += w;
    powers.push_back(sum / static_cast<double>(weighted.size()));
  } else {
    for (size_t start = 0; start + frame <= weighted.size(); start += hop) {
      double sum = 0;
      for (size_t i = start; i < start + frame; ++i) sum += weighted[i];
      powers.push_back(sum / static_cast<double>(frame));
    }
  }
  // Gates: an absolute one for silence, then one 10 LU under the mean of what is left.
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
  if (ungated <= 0) return -200.0;
  return toLufs(meanAbove(toLufs(ungated) - 10.0));
}

}  // namespace synth
