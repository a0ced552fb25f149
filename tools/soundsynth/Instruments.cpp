/*
 * Builds the dry sound of single instruments sample by sample, from decaying sine partials,
 * filtered noise and, for the plucked string, a feedback delay line. Struck voices sum tables of
 * partials and most add a short noise burst for the stroke; blown voices shape steady harmonics
 * with one shared note envelope. Every voice sizes its own buffer and draws its chance from a
 * generator seeded by the caller, so equal arguments give equal sound. Adding, dropping or
 * reordering one draw changes all draws after it. Levels are not normalised, and nothing is kept
 * between calls.
 */
#include "Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace synth {

namespace tuning {
double semitones(double hz, double semis) { return hz * std::pow(2.0, semis / 12.0); }

// Rounds the octave down for negative steps, so the degree stays within 0 to 4 and is a valid
// index. Step -1 gives octave -1 and degree 4, which is 8 - 12 = -4 semitones; step 7 gives octave
// 1 and degree 2, which is 17.
double inScale(double root, int step) {
  static constexpr std::array<int, 5> IN = {0, 1, 5, 7, 8};
  const int octave = step >= 0 ? step / 5 : -((-step + 4) / 5);
  const int degree = step - octave * 5;
  return semitones(root, IN[static_cast<size_t>(degree)] + 12.0 * octave);
}

double halftoneBase(double root) { return semitones(root, 6.0); }
}  // namespace tuning

namespace {

// Falls to about a thousandth, -60 dB, when t reaches `seconds`, since exp(-6.9) is about 0.001.
// The floor avoids a division by zero.
double t60(double t, double seconds) { return std::exp(-6.9 * t / std::max(seconds, 1e-3)); }

// `ratio` multiplies the voice's base frequency. `decay` is a -60 dB time in seconds, except in
// drum, where it is a share of the drum's own decay.
struct Mode {
  double ratio, amp, decay;
};

// Decaying partials, each a pair slightly apart so that metal beats gently.
void addModes(Buffer& out, double freq, const std::vector<Mode>& modes, double attackSeconds, double beatHz, Rng& rng) {
  const double attack = std::max(attackSeconds, 1e-4);
  for (const auto& m : modes) {
    const double f = freq * m.ratio;
    // Partials from 19845 Hz up are left out, as those past half the sample rate would fold back
    // as false tones. It skips rather than stops, so a table needs no order, but a skipped partial
    // also makes no random draws.
    if (f >= SR * 0.45) continue;
    const double beat = beatHz * rng.range(0.4, 1.4);
    const double fa = f - beat * 0.5, fb = f + beat * 0.5;
    const double pa = rng.range(0.0, TAU), pb = rng.range(0.0, TAU);
    for (size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / SR;
      const double env = t60(t, m.decay) * std::min(1.0, t / attack);
      // The envelope is zero at the first sample, so the early exit has to wait until the attack
      // is over.
      if (env < 1e-5 && t > attack) break;
      out[i] += static_cast<float>(m.amp * env * 0.5 * (std::sin(TAU * fa * t + pa) + std::sin(TAU * fb * t + pb)));
    }
  }
}

// A short band of noise: the contact of a striker, pick or mallet.
void addContact(Buffer& out, double centreHz, double q, double seconds, double amp, Rng& rng) {
  // A band-pass alone leaves a click's worth of highs; the low-pass keeps it a touch.
  Svf f, top;
  f.set(centreHz, q);
  top.set(std::min(centreHz * 1.5, 12000.0), 0.6);
  // The burst has decayed to exp(-4), about 2%, by the cut at four time constants.
  const size_t n = std::min(out.size(), static_cast<size_t>(samples(seconds * 4)));
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / SR;
    const float x = static_cast<float>(rng.bipolar() * std::exp(-t / std::max(seconds, 1e-4)));
    // Band-pass outputs are divided by their q here and in the other voices, so that a narrower
    // band does not also come out louder.
    out[i] += static_cast<float>(amp / q) * top.lp(f.bp(x)) * 2.0f;
  }
}

// Rises as a squared sine from 0 to 1 at `peakAt`, then falls as a squared cosine to 0 at x = 1.
// Keeping the peak off both ends avoids dividing by zero.
double swell(double x, double peakAt) {
  x = std::clamp(x, 0.0, 1.0);
  peakAt = std::clamp(peakAt, 0.01, 0.99);
  const double s = x < peakAt ? std::sin(0.5 * PI * x / peakAt) : std::cos(0.5 * PI * (x - peakAt) / (1.0 - peakAt));
  return s * s;
}

}  // namespace

void removeDc(Buffer& b) {
  OnePole lp;
  lp.set(20.0);
  for (float& x : b) x = lp.hp(x);
}

// A delay line one period long is read round and round, and each pass is averaged, tuned by an
// allpass and slightly reduced, so highs die before the fundamental. The frequency must be low
// enough to leave `length` at least 1.
Buffer pluck(const Pluck& p) {
  Buffer out(static_cast<size_t>(samples(p.seconds)), 0.0f);
  Rng rng(p.seed);
  const double w = std::clamp(p.damping, 0.02, 0.5);
  const double delay = SR / p.freq - w;  // the averaging filter delays by w
  // The line can only hold whole samples, so the allpass supplies the rest of the period. At
  // 293.66 Hz with damping 0.25 the delay is 150.17 - 0.25 = 149.92, giving length 149, frac 0.92
  // and a coefficient of about 0.04.
  int length = static_cast<int>(std::floor(delay));
  double frac = delay - length;
  if (frac < 0.3) {  // keeps the tuning allpass well away from its pole
    --length;
    frac += 1.0;
  }
  const float tune = static_cast<float>((1.0 - frac) / (1.0 + frac));
  // Applied once per period, so after `decay` seconds the product is 10^-3, or -60 dB. At 293.66
  // Hz and 2 s that is about 587 passes at 0.988 each.
  const float loss = static_cast<float>(std::pow(10.0, -3.0 / (p.freq * p.decay)));

  // Excitation: the string's shape at the pluck point, roughened by noise
  // for a hard plectrum, then softened by the tip.
  std::vector<float> line(static_cast<size_t>(length));
  const double pos = std::clamp(p.position, 0.02, 0.5);
  const double noiseShare = 0.1 + 0.45 * p.brightness;
  for (int i = 0; i < length; ++i) {
    const double x = static_cast<double>(i) / length;
    const double shape = x < pos ? x / pos : (1.0 - x) / (1.0 - pos);
    line[static_cast<size_t>(i)] = static_cast<float>(shape * (1.0 - noiseShare) + rng.bipolar() * noiseShare);
  }
  Svf tip, tipSofter;
  const double tipHz = 600.0 + 5400.0 * p.brightness;  // even a plectrum stays mellow
  tip.set(tipHz, 0.6);
  tipSofter.set(tipHz, 0.6);
  // The filters keep their state between passes, so the second pass begins with what the end of
  // the line left behind. That suits a line that is played as a circle.
  for (int pass = 0; pass < 2; ++pass)
    for (float& x : line) x = tipSofter.lp(tip.lp(x));
  float mean = 0.0f, top = 0.0f;
  for (const float x : line) mean += x;
  mean /= static_cast<float>(length);
  // An offset would pass the averaging filter and the allpass unchanged and fade only through
  // `loss`, so it is taken out before the loop starts. The peak is measured afterwards, because
  // the buzz threshold depends on it.
  for (float& x : line) {
    x -= mean;
    top = std::max(top, std::fabs(x));
  }
  const float buzzAt = top * 0.3f;

  size_t idx = 0;
  float prev = 0.0f, apIn = 0.0f, apOut = 0.0f;
  const float wf = static_cast<float>(w);
  for (float& o : out) {
    const float x = line[idx];
    float y = (1.0f - wf) * x + wf * prev;
    prev = x;
    // Only the positive side above 30% of the starting peak is squeezed: buzz 0.5 halves the
    // excess, buzz 1 clips it. The threshold is fixed, so the buzz stops by itself as the string
    // decays.
    if (p.buzz > 0.0 && y > buzzAt) y = buzzAt + (y - buzzAt) * static_cast<float>(1.0 - p.buzz);  // sawari
    const float tuned = tune * y + apIn - tune * apOut;
    apIn = y;
    apOut = tuned;
    line[idx] = tuned * loss;
    // The output is the value read before filtering, so the first period heard is the excitation
    // itself.
    o = x;
    if (++idx == line.size()) idx = 0;
  }

  if (p.body > 0.0) {
    Svf low, mid, high;
    low.set(185.0, 2.0);
    mid.set(460.0, 3.0);
    high.set(1250.0, 2.0);
    // Three resonances run side by side on the string's output and are added to it. They stay
    // outside the delay loop, so they change neither its pitch nor its decay.
    for (float& o : out) {
      const float b = low.bp(o) * 0.5f * 0.8f + mid.bp(o) * 0.333f * 0.55f + high.bp(o) * 0.5f * 0.3f;
      o += static_cast<float>(p.body) * b * 2.0f;
    }
  }
  addContact(out, 3200.0, 1.2, 0.0015, 0.25 * p.brightness, rng);
  removeDc(out);
  fadeEdges(out, 1.5, 0.0);  // the string starts moving, it does not jump
  return out;
}

Buffer bell(BellKind kind, const Strike& s) {
  std::vector<Mode> modes;
  double beat = 0.8;
  switch (kind) {
    case BellKind::Rin:
      modes = {{1, 1, 4.0}, {2.71, 0.5, 2.4}, {5.15, 0.26, 1.4}, {8.43, 0.12, 0.8}, {12.4, 0.06, 0.45}};
      beat = 1.1;
      break;
    case BellKind::Bowl:
      modes = {{1, 1, 6.0}, {2.78, 0.55, 3.5}, {5.2, 0.25, 2.0}, {8.6, 0.1, 1.1}};
      beat = 0.7;
      break;
    case BellKind::Chime:
      modes = {{1, 1, 1.6}, {2.32, 0.42, 0.9}, {4.25, 0.22, 0.5}, {6.63, 0.1, 0.3}};
      beat = 1.6;
      break;
    case BellKind::Glass:
      modes = {{1, 1, 1.3}, {2.0, 0.1, 0.7}, {3.0, 0.16, 0.35}, {5.4, 0.05, 0.2}};
      beat = 0.4;
      break;
    case BellKind::Kane:
      modes = {{1, 1, 1.5},     {1.48, 0.7, 1.2}, {2.03, 0.5, 0.9}, {2.44, 0.45, 0.8},
               {3.1, 0.3, 0.6}, {3.93, 0.2, 0.4}, {4.8, 0.12, 0.3}};
      beat = 2.0;
      break;
    case BellKind::Temple:
      modes = {{0.5, 0.8, 7.0}, {1, 1, 5.0},       {1.19, 0.5, 3.5}, {1.5, 0.45, 3.0},
               {2.0, 0.4, 2.4}, {2.51, 0.25, 1.6}, {3.0, 0.18, 1.2}, {4.1, 0.1, 0.8}};
      beat = 0.9;
      break;
  }
  // Hardness 0.7 leaves the table's balance as it is, and more lifts the highs. At 0.5 a partial
  // at ratio 2.71 is scaled by 2.71^-0.18, about 0.84, while one below ratio 1 gains a little.
  for (auto& m : modes) {
    m.decay *= s.decay;
    m.amp *= std::pow(m.ratio, (s.hardness - 0.7) * 0.9);  // a soft striker keeps the highs down
  }
  Buffer out(static_cast<size_t>(samples(s.seconds)), 0.0f);
  Rng rng(s.seed);
  // The attack runs from 6 ms at hardness 0 to 1.5 ms at hardness 1.
  addModes(out, s.freq, modes, 0.006 - 0.0045 * s.hardness, beat, rng);
  addContact(out, std::min(s.freq * 3.0, 9000.0), 1.0, 0.002, 0.15 * s.hardness, rng);
  return out;
}

Buffer wood(double freq, double decay, double hollow, double brightness, uint64_t seed) {
  // Only the lowest partial uses this longer decay, up to four times `decay` at hollow 1. The
  // upper ones stay short, so a hollow piece rings on a nearly pure tone.
  const double body = decay * (1.0 + 3.0 * hollow);
  Buffer out(static_cast<size_t>(samples(std::max(body, decay) * 1.2 + 0.05)), 0.0f);
  Rng rng(seed);
  const std::vector<Mode> modes = {
      {1, 1, body}, {2.76, 0.35 * brightness, decay * 0.5}, {5.4, 0.15 * brightness, decay * 0.3}};
  // A knock lands slightly sharp and settles.
  for (const auto& m : modes) {
    double phase = rng.range(0.0, TAU);
    for (size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / SR;
      const double f = freq * m.ratio * (1.0 + 0.03 * std::exp(-t / 0.01));
      // Phase is summed step by step because the frequency moves; multiplying the current
      // frequency by t would bend the pitch wrongly. The voices below whose pitch glides do the
      // same.
      phase += TAU * f / SR;
      out[i] += static_cast<float>(m.amp * t60(t, m.decay) * std::min(1.0, t / 0.0008) * std::sin(phase));
    }
  }
  addContact(out, freq * 2.0, 1.0, 0.0025, 0.3 + 0.4 * brightness, rng);
  return out;
}

Buffer waterDrop(double freq, double rise, double decay, uint64_t seed) {
  Buffer out(static_cast<size_t>(samples(decay * 1.1 + 0.02)), 0.0f);
  Rng rng(seed);
  double phase = 0.0, phase2 = rng.range(0.0, TAU);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / SR;
    // With freq 1000 and rise 0.4 the drop starts at 600 Hz and reaches about 853 Hz after 6 ms.
    const double f = freq * (1.0 - rise * std::exp(-t / 0.006));  // settles fast, so the drop has a note
    phase += TAU * f / SR;
    phase2 += TAU * f * 2.1 / SR;
    const double env = t60(t, decay) * std::min(1.0, t / 0.0008);
    // The overtone carries both decays multiplied together, so it is 60 dB down after decay / 3.5.
    out[i] = static_cast<float>(env * (std::sin(phase) + 0.08 * t60(t, decay * 0.4) * std::sin(phase2)));
  }
  return out;
}

Buffer gong(double freq, double seconds, uint64_t seed) {
  Buffer out(static_cast<size_t>(samples(seconds)), 0.0f);
  Rng rng(seed);
  for (int k = 0; k < 60; ++k) {
    const double ratio = k == 0 ? 1.0 : 1.0 + 0.55 * std::pow(k, 1.15) + rng.range(-0.2, 0.2);
    const double f = freq * ratio;
    // Ratios keep rising, since steps of at least 0.55 outweigh the random spread, so the first
    // partial over 6000 Hz ends the series.
    if (f > 6000.0) break;
    const double amp = (k == 0 ? 1.0 : 0.7 * rng.range(0.5, 1.0)) / std::sqrt(ratio);
    const double decay = std::max(0.8, seconds * 0.85 / std::pow(ratio, 0.55));
    // The time constant grows with k: 0.27 s for partial 3, 1.12 s for partial 20. Higher partials
    // therefore arrive later.
    const double bloom = k < 3 ? 0.0 : 0.12 + 0.05 * k;  // the shimmer swells after the stroke
    const double beat = k < 6 ? rng.range(0.2, 0.9) : 0.0;
    const double p0 = rng.range(0.0, TAU);
    double phaseA = p0, phaseB = p0 + 1.3;
    for (size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / SR;
      const double env = t60(t, decay) * (bloom > 0 ? 1.0 - std::exp(-t / bloom) : std::min(1.0, t / 0.004));
      // Partials start from zero and some rise slowly, so a small envelope counts as finished only
      // after half a second.
      if (env < 1e-5 && t > 0.5) break;
      const double glide = 1.0 + 0.012 * std::exp(-t / 0.4);
      phaseA += TAU * (f - beat * 0.5) * glide / SR;
      phaseB += TAU * (f + beat * 0.5) * glide / SR;
      out[i] += static_cast<float>(amp * env * 0.5 * (std::sin(phaseA) + std::sin(phaseB)));
    }
  }
  // The felt mallet's thump.
  Svf thump;
  thump.set(160.0, 0.7);
  for (size_t i = 0; i < out.size() && i < static_cast<size_t>(samples(0.4)); ++i) {
    const double t = static_cast<double>(i) / SR;
    out[i] += 0.6f * thump.lp(static_cast<float>(rng.bipolar() * std::exp(-t / 0.06)));
  }
  removeDc(out);
  return out;
}

namespace {
// `hold` is the time at which the release begins, counted from the start of the note, so it
// includes the attack. Keep the attack no longer than `hold`, or the level jumps when the attack
// ends. Zero attack or release is fine, as its branch is never entered.
double noteEnvelope(double t, double attack, double hold, double release) {
  if (t < attack) return 0.5 - 0.5 * std::cos(PI * t / attack);
  if (t < hold) return 1.0;
  if (t < hold + release) return 0.5 + 0.5 * std::cos(PI * (t - hold) / release);
  return 0.0;
}
}  // namespace

Buffer flute(const Breath& b) {
  Buffer out(static_cast<size_t>(samples(b.seconds + b.release)), 0.0f);
  Rng rng(b.seed);
  Svf edge, air, soften;
  edge.set(b.freq, 6.0);
  air.set(2500.0, 0.7);
  soften.set(6000.0, 0.7);
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / SR;
    const double vibratoRamp = std::clamp((t - 0.3) / 0.5, 0.0, 1.0);
    // The bend fades with a 90 ms time constant, while vibrato sets in at 0.3 s and is full at 0.8
    // s, so the two hardly overlap. Vibrato 0.4 means 6 cents either way.
    const double cents = b.bendCents * std::exp(-t / 0.09) + 15.0 * b.vibrato * vibratoRamp * std::sin(TAU * 5.2 * t);
    phase += TAU * b.freq * std::pow(2.0, cents / 1200.0) / SR;
    const double h = b.harmonics;
    // The harmonics are multiples of one phase, so they stay locked together through bend and
    // vibrato.
    const double tone = std::sin(phase) + h * 0.35 * std::sin(2 * phase) + h * 0.15 * std::sin(3 * phase) +
                        h * 0.06 * std::sin(4 * phase);
    const float n = static_cast<float>(rng.bipolar());
    // Breath noise starts three times as strong and settles within a few 50 ms time constants.
    const double chiff = 1.0 + 2.0 * std::exp(-t / 0.05);
    const double breath = (edge.bp(n) / 6.0 * 0.7 + air.bp(n) / 0.7 * 0.3 * 0.4) * chiff;
    const double env = noteEnvelope(t, b.attack, b.seconds, b.release) * (1.0 + 0.06 * std::sin(TAU * 0.7 * t));
    out[i] = soften.lp(static_cast<float>(env * (tone * (1.0 - b.breath) + breath * b.breath * 6.0)));
  }
  return out;
}

Buffer reed(const Breath& b) {
  Buffer out(static_cast<size_t>(samples(b.seconds + b.release)), 0.0f);
  Rng rng(b.seed);
  Svf formant, soften;
  formant.set(1100.0, 1.2);
  soften.set(3500.0, 0.7);
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / SR;
    const double vibratoRamp = std::clamp((t - 0.4) / 0.6, 0.0, 1.0);
    const double cents = b.bendCents * std::exp(-t / 0.12) + 18.0 * b.vibrato * vibratoRamp * std::sin(TAU * 4.5 * t);
    phase += TAU * b.freq * std::pow(2.0, cents / 1200.0) / SR;
    double tone = 0.0;
    for (int k = 1; k <= 10; ++k) {
      if (b.freq * k > 9000.0) break;
      // Harmonic k has level k^-(1 - 0.3 × harmonics): the tenth is at 0.1 when `harmonics` is 0
      // and about 0.2 when it is 1.
      tone += std::sin(k * phase) / std::pow(k, 1.0 - 0.3 * b.harmonics);
    }
    tone += b.breath * rng.bipolar() * 0.3;
    const float x = static_cast<float>(tone * 0.3);
    const float voiced = formant.bp(x) / 1.2f * 0.7f + x * 0.3f;
    out[i] = soften.lp(static_cast<float>(noteEnvelope(t, b.attack, b.seconds, b.release)) * voiced);
  }
  return out;
}

Buffer sho(const std::vector<double>& freqs, double seconds, double attack, uint64_t seed) {
  const double release = 0.7;
  Buffer out(static_cast<size_t>(samples(seconds + release)), 0.0f);
  Rng rng(seed);
  for (const double f0 : freqs) {
    // Each pipe is detuned by up to 1.5 cents and breathes at its own slow rate, so the chord
    // never moves as one. Levels add up, so more pipes give a louder buffer.
    const double f = f0 * std::pow(2.0, rng.range(-1.5, 1.5) / 1200.0);
    const double breathRate = rng.range(0.12, 0.25), breathPhase = rng.range(0.0, TAU);
    const double p0 = rng.range(0.0, TAU);
    for (size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / SR;
      const double env =
          noteEnvelope(t, attack, seconds, release) * (0.85 + 0.15 * std::sin(TAU * breathRate * t + breathPhase));
      double tone = 0.0;
      for (int k = 1; k <= 8; ++k) {
        if (f * k > 8000.0) break;
        tone += (k % 2 == 1 ? 1.0 : 0.6) / k * std::sin(k * (TAU * f * t + p0));
      }
      out[i] += static_cast<float>(env * tone);
    }
  }
  Svf soften;
  soften.set(2200.0, 0.6);
  for (float& x : out) x = soften.lp(x);
  return out;
}

Buffer drum(double freq, double drop, double decay, double noise, uint64_t seed) {
  Buffer out(static_cast<size_t>(samples(decay * 1.2 + 0.05)), 0.0f);
  Rng rng(seed);
  // The ratios are those of an ideal round membrane, which are not whole multiples and so give a
  // blurred pitch.
  const std::vector<Mode> modes = {{1, 1, 1},          {1.59, 0.5, 0.6},   {2.14, 0.35, 0.45},
                                   {2.30, 0.25, 0.35}, {2.65, 0.15, 0.25}, {2.92, 0.1, 0.2}};
  for (const auto& m : modes) {
    double phase = rng.range(0.0, TAU);
    for (size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / SR;
      // All partials drop together: with `drop` 0.5 they start at 1.5 times their pitch and settle
      // with a 40 ms time constant.
      phase += TAU * freq * m.ratio * (1.0 + drop * std::exp(-t / 0.04)) / SR;
      out[i] += static_cast<float>(m.amp * t60(t, m.decay * decay) * std::min(1.0, t / 0.001) * std::sin(phase));
    }
  }
  Svf skin;
  skin.set(freq * 4.0, 0.7);
  for (size_t i = 0; i < out.size() && i < static_cast<size_t>(samples(0.2)); ++i) {
    const double t = static_cast<double>(i) / SR;
    out[i] += static_cast<float>(noise) * skin.lp(static_cast<float>(rng.bipolar() * std::exp(-t / 0.025)));
  }
  removeDc(out);
  return out;
}

Buffer jingle(double seconds, int hits, uint64_t seed) {
  Buffer out(static_cast<size_t>(samples(seconds + 0.3)), 0.0f);
  Rng rng(seed);
  for (int h = 0; h < hits; ++h) {
    // The power crowds hits towards the start: a draw of 0.5 lands at about 0.25 of `seconds`. The
    // latest starts before 0.7 of it and lasts 0.25 s, so it fits the buffer.
    const double at = seconds * 0.7 * std::pow(rng.uniform(), 1.5);
    Buffer tiny(static_cast<size_t>(samples(0.25)), 0.0f);
    const std::vector<Mode> modes = {{1, 1, 0.14}, {1.62, 0.4, 0.08}, {2.4, 0.2, 0.05}};
    addModes(tiny, rng.range(3500.0, 6500.0), modes, 0.0005, 6.0, rng);
    mixInto(out, tiny, at, static_cast<float>(rng.range(0.4, 1.0) * (1.0 - 0.5 * at / seconds)));
  }
  return out;
}

Buffer swish(double seconds, double fromHz, double toHz, double q, double peakAt, uint64_t seed) {
  Buffer out(static_cast<size_t>(samples(seconds)), 0.0f);
  Rng rng(seed);
  Svf band, soften;
  soften.set(std::max(fromHz, toHz) * 2.0, 0.6);
  for (size_t i = 0; i < out.size(); ++i) {
    const double x = static_cast<double>(i) / static_cast<double>(out.size());
    // The glide is even in pitch, not in hertz: from 400 to 1600 Hz it passes 800 halfway. Both
    // ends must be above zero. Index 0 sets the filter before its first use, and later updates
    // come every 32 samples to save work.
    if (i % 32 == 0) band.set(fromHz * std::pow(toHz / fromHz, x), q);
    const float n = band.bp(static_cast<float>(rng.bipolar())) / static_cast<float>(q);
    out[i] = soften.lp(static_cast<float>(swell(x, peakAt)) * n);
  }
  return out;
}

Buffer crumble(double seconds, double density, uint64_t seed) {
  Buffer out(static_cast<size_t>(samples(seconds)), 0.0f);
  Rng rng(seed);
  // Two or three gestures of the hands, each a bump of activity.
  const int gestures = 2 + rng.below(2);
  std::vector<std::pair<double, double>> bumps;
  bumps.reserve(static_cast<size_t>(gestures));
  for (int g = 0; g < gestures; ++g)
    bumps.emplace_back(seconds * rng.range(0.15, 0.75), seconds * rng.range(0.08, 0.18));
  const auto activity = [&](double t) {
    double a = 0.0;
    for (const auto& [centre, width] : bumps) a += std::exp(-0.5 * std::pow((t - centre) / width, 2.0));
    return std::min(a, 1.2);
  };
  Svf rustle;
  rustle.set(2200.0, 0.6);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / SR;
    out[i] += 0.1f * static_cast<float>(activity(t)) * rustle.bp(static_cast<float>(rng.bipolar())) / 0.6f;
  }
  double t = 0.0;
  while (t < seconds) {
    // The floor of three candidates a second keeps the wait finite and short in quiet stretches,
    // so the walk does not leap over a coming gesture.
    const double rate = std::max(density * activity(t), 3.0);
    // Random waits of this form make events independent of each other. The draw is below 1, so the
    // logarithm never gets zero.
    t += -std::log(1.0 - rng.uniform()) / rate;
    if (t >= seconds) break;
    // Thins the candidates by activity a second time, which sharpens the gestures. At density 60
    // and activity 0.5, 30 candidates a second leave about 16; at activity 0, 3 leave 0.15.
    if (rng.uniform() > activity(t) + 0.05) continue;
    const double length = rng.range(0.0004, 0.003);
    Buffer grain(static_cast<size_t>(samples(length * 3)), 0.0f);
    Svf band;
    const double q = 1.5;
    band.set(rng.range(1200.0, 5500.0), q);
    for (size_t i = 0; i < grain.size(); ++i) {
      const double g = static_cast<double>(i) / SR;
      grain[i] = band.bp(static_cast<float>(rng.bipolar() * std::exp(-g / length))) / static_cast<float>(q);
    }
    // Cubing the draw makes most crackles quiet and a few loud: 0.5 gives a gain of 0.34.
    mixInto(out, grain, t, static_cast<float>(0.25 + 0.75 * std::pow(rng.uniform(), 3.0)));
  }
  Svf soften, softer;
  soften.set(6000.0, 0.7);
  softer.set(6000.0, 0.7);
  for (float& x : out) x = softer.lp(soften.lp(x));
  // A grain placed near the end can make mixInto grow the buffer, so it is cut back to the
  // requested length.
  out.resize(static_cast<size_t>(samples(seconds)));
  return out;
}

}  // namespace synth
