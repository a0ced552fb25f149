/*
 * Generates repeatable random numbers, filters and reverberates mono sample buffers, mixes them
 * and sets their levels. Memory between samples lives in the Rng, filter and Reverb objects, so
 * one object serves one stream and is fed in time order. An Svf needs set() before its first
 * sample, since its zeroed gains keep the low-pass and band-pass silent until then. Loop variants
 * wrap round the buffer, while one-shot variants lengthen it to hold the tail. The normalisers
 * measure first, then scale the whole buffer by one gain.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

int samples(double seconds) { return std::max(0, static_cast<int>(std::lround(seconds * SR))); }

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

uint64_t Rng::next() {
  // splitmix64
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53. The largest
// result is just under 1, so log(1 - uniform()) stays finite.
double Rng::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

uint64_t hashName(std::string_view text, uint64_t salt) {
  uint64_t h = 1469598103934665603ull ^ salt;
  for (const char c : text) {
    // The cast stops bytes above 127 from sign-extending where char is signed, so a text hashes
    // alike on every platform.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

float hashNoise(uint64_t seed, int64_t index) {
  Rng r(seed ^ (static_cast<uint64_t>(index) * 0xD6E8FEB86659FD93ull));
  return static_cast<float>(r.bipolar());
}

void Svf::set(double cutoffHz, double q) {
  // The ceiling of 19845 Hz keeps tan() short of its pole at half the sample rate.
  const double fc = std::clamp(cutoffHz, 10.0, SR * 0.45);
  g_ = static_cast<float>(std::tan(PI * fc / SR));
  k_ = static_cast<float>(1.0 / std::max(q, 0.05));
  a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

Svf::Out Svf::process(float x) {
  const float v3 = x - ic2_;
  const float v1 = a1_ * ic1_ + a2_ * v3;
  const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0f * v1 - ic1_;
  ic2_ = 2.0f * v2 - ic2_;
  return {v2, v1, x - k_ * v1 - v2};
}

void OnePole::set(double cutoffHz) {
  a_ = static_cast<float>(1.0 - std::exp(-TAU * std::clamp(cutoffHz, 1.0, SR * 0.45) / SR));
}

// Feedback runs from 0.7 to 0.98, below 1 so that the combs die away; a room of 0.55 gives 0.854.
Reverb::Reverb(double room, double damp)
    : feedback_(static_cast<float>(0.7 + 0.28 * std::clamp(room, 0.0, 1.0))),
      damp_(static_cast<float>(std::clamp(damp, 0.0, 1.0) * 0.4)) {
  // The unequal lengths, about 25 to 37 ms, keep the combs' echoes from falling together.
  for (const int length : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617}) {
    Comb c;
    c.line.assign(static_cast<size_t>(length), 0.0f);
    combs_.push_back(std::move(c));
  }
  for (const int length : {556, 441, 341, 225}) {
    Allpass a;
    a.line.assign(static_cast<size_t>(length), 0.0f);
    allpasses_.push_back(std::move(a));
  }
}

float Reverb::process(float x) {
  const float in = x * 0.015f;
  float out = 0.0f;
  for (auto& c : combs_) {
    const float y = c.line[c.pos];
    // The low-pass sits inside the feedback path, so highs fade faster with each trip round the
    // line.
    c.store = y * (1.0f - damp_) + c.store * damp_;
    c.line[c.pos] = in + c.store * feedback_;
    if (++c.pos == c.line.size()) c.pos = 0;
    out += y;
  }
  for (auto& a : allpasses_) {
    const float buffered = a.line[a.pos];
    a.line[a.pos] = out + buffered * 0.5f;
    out = buffered - out;
    if (++a.pos == a.line.size()) a.pos = 0;
  }
  return out;
}

void mixInto(Buffer& dst, const Buffer& src, double atSeconds, float gain) {
  const size_t start = static_cast<size_t>(samples(atSeconds));
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

void mixWrapped(Buffer& loop, const Buffer& src, double atSeconds, float gain) {
  if (loop.empty()) return;
  const size_t n = loop.size();
  const size_t start = static_cast<size_t>(samples(atSeconds)) % n;
  for (size_t i = 0; i < src.size(); ++i) loop[(start + i) % n] += src[i] * gain;
}

Buffer withSpace(const Buffer& dry, const Space& space, double tailSeconds) {
  Buffer out(dry.size() + static_cast<size_t>(samples(tailSeconds)), 0.0f);
  Reverb reverb(space.room, space.damp);
  const float wet = static_cast<float>(space.wet);
  // A wet of 0.2 leaves 0.9 of the dry signal and adds the reverb at 0.6.
  const float keep = 1.0f - 0.5f * wet;
  for (size_t i = 0; i < out.size(); ++i) {
    const float x = i < dry.size() ? dry[i] : 0.0f;
    out[i] = x * keep + reverb.process(x) * wet * 3.0f;
  }
  return out;
}

void withSpaceLoop(Buffer& loop, const Space& space) {
  // Run the loop through the room twice; the second pass already carries the
  // decay of the first, exactly as when the loop repeats.
  Reverb reverb(space.room, space.damp);
  for (const float x : loop) reverb.process(x);
  const float wet = static_cast<float>(space.wet);
  const float keep = 1.0f - 0.5f * wet;
  for (float& x : loop) x = x * keep + reverb.process(x) * wet * 3.0f;
}

float peak(const Buffer& b) {
  float p = 0.0f;
  for (const float x : b) p = std::max(p, std::fabs(x));
  return p;
}

double rms(const Buffer& b) {
  if (b.empty()) return 0.0;
  double sum = 0.0;
  for (const float x : b) sum += static_cast<double>(x) * x;
  return std::sqrt(sum / static_cast<double>(b.size()));
}

double shortTermLoudness(const Buffer& b) {
  const size_t window = static_cast<size_t>(samples(0.05));
  // At 44.1 kHz the window is 2205 samples and the hop 551, so neighbouring windows overlap by
  // three quarters.
  const size_t hop = window / 4;
  if (b.size() <= window) return rms(b);
  double best = 0.0;
  for (size_t start = 0; start + window <= b.size(); start += hop) {
    double sum = 0.0;
    for (size_t i = start; i < start + window; ++i) sum += static_cast<double>(b[i]) * b[i];
    best = std::max(best, sum);
  }
  return std::sqrt(best / static_cast<double>(window));
}

void trimTail(Buffer& b, double floorDb) {
  // Silence gives a threshold of 0, which no sample is below, so a silent buffer keeps its length.
  const float threshold = peak(b) * static_cast<float>(dbToGain(floorDb));
  size_t end = b.size();
  while (end > 0 && std::fabs(b[end - 1]) < threshold) --end;
  b.resize(std::min(b.size(), end + static_cast<size_t>(samples(0.02))));
}

void fadeEdges(Buffer& b, double inMs, double outMs) {
  const size_t fadeIn = std::min(b.size(), static_cast<size_t>(samples(inMs / 1000.0)));
  const size_t fadeOut = std::min(b.size(), static_cast<size_t>(samples(outMs / 1000.0)));
  for (size_t i = 0; i < fadeIn; ++i)
    b[i] *= static_cast<float>(0.5 - 0.5 * std::cos(PI * static_cast<double>(i) / static_cast<double>(fadeIn)));
  for (size_t i = 0; i < fadeOut; ++i) {
    // Counting from i + 1 brings the last sample to exactly zero.
    const double t = static_cast<double>(i + 1) / static_cast<double>(fadeOut);
    b[b.size() - fadeOut + i] *= static_cast<float>(0.5 + 0.5 * std::cos(PI * t));
  }
}

namespace {
void scaleTo(Buffer& b, double measured, double targetDb, double peakDb) {
  const double p = peak(b);
  if (measured <= 1e-9 || p <= 1e-9) return;
  // The smaller gain wins, so the peak ceiling beats the loudness target. With 0.05 measured, a
  // peak of 0.5 and targets of -20 and -6 dB, the gains are 2 and about 1.002, and 1.002 is used.
  const double gain = std::min(dbToGain(targetDb) / measured, dbToGain(peakDb) / p);
  for (float& x : b) x = static_cast<float>(x * gain);
}
}  // namespace

void normaliseOneShot(Buffer& b, double loudnessDb, double peakDb) {
  scaleTo(b, shortTermLoudness(b), loudnessDb, peakDb);
}

void normaliseLoop(Buffer& b, double rmsDb, double peakDb) { scaleTo(b, rms(b), rmsDb, peakDb); }

}  // namespace synth
