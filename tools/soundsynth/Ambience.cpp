#include "Ambience.h"

#include <cmath>

#include "Instruments.h"

namespace synth {

namespace {

using namespace tuning;

// A frequency nudged so that it completes whole cycles in the loop.
double looped(double hz, int seconds) { return std::round(hz * seconds) / seconds; }

double raisedCos(double phase) { return 0.5 - 0.5 * std::cos(phase); }

// Runs `sample(i, x)` over the loop twice and keeps the second pass, so every
// filter inside `sample` is already in its steady, periodic state.
template <typename Sample>
Buffer twoPass(int seconds, Sample sample) {
  const int length = samples(seconds);
  Buffer out(static_cast<size_t>(length), 0.0f);
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < length; ++i) {
      const double x = static_cast<double>(i) / length;
      const float v = sample(i, x);
      if (pass == 1) out[static_cast<size_t>(i)] = v;
    }
  }
  return out;
}

// A tone of `hz` (nudged to loop) with a few harmonics, at sample `i`.
double loopTone(double hz, int seconds, int i, const double* harmonics, int count, double phase = 0.0) {
  const double p = TAU * looped(hz, seconds) * static_cast<double>(i) / SR + phase;
  // sin(kp) by the Chebyshev recurrence: two trig calls whatever the count.
  const double c = 2.0 * std::cos(p);
  double previous = 0.0, current = std::sin(p), v = 0.0;
  for (int k = 0; k < count; ++k) {
    v += harmonics[k] * current;
    const double next = c * current - previous;
    previous = current;
    current = next;
  }
  return v;
}

// Adds `layer` into `loop` at an RMS of `db`: layers are balanced by level,
// whatever their raw scale.
void addLayer(Buffer& loop, const Buffer& layer, double db) {
  const double level = rms(layer);
  if (level <= 1e-9) return;
  const float gain = static_cast<float>(dbToGain(db) / level);
  for (size_t i = 0; i < loop.size() && i < layer.size(); ++i) loop[i] += layer[i] * gain;
}

Buffer silentLoop(int seconds) { return Buffer(static_cast<size_t>(samples(seconds)), 0.0f); }

}  // namespace

void removeDcLoop(Buffer& loop) {
  OnePole lp;
  lp.set(20.0);
  for (const float x : loop) lp.lp(x);
  for (float& x : loop) x = lp.hp(x);
}

Buffer oceanLoop(int seconds, uint64_t seed) {
  Svf surf, rumble, foamHigh, foamLow;
  rumble.set(110.0, 0.5);
  foamHigh.set(3500.0, 0.6);
  foamLow.set(9000.0, 0.6);
  Buffer loop = twoPass(seconds, [&](int i, double x) {
    // Two trains of waves, every 6 s and every 8 s in a 24 s loop.
    const double w1 = std::pow(raisedCos(TAU * 4 * x + 0.3), 2.2);
    const double w2 = std::pow(raisedCos(TAU * 3 * x + 1.7), 2.6);
    const double wave = 0.6 * w1 + 0.5 * w2;
    const double foam =
        std::pow(raisedCos(TAU * 4 * x - 0.35), 4.0) + 0.6 * std::pow(raisedCos(TAU * 3 * x + 1.2), 4.0);
    if (i % 64 == 0) surf.set(280.0 + 1300.0 * wave, 0.6);
    const double s = surf.lp(hashNoise(seed, i)) * (0.2 + 0.9 * wave) * 3.0;
    const double r = rumble.lp(hashNoise(seed + 1, i)) * (0.75 + 0.25 * raisedCos(TAU * x)) * 5.0;
    const double f = foamLow.lp(foamHigh.hp(hashNoise(seed + 2, i))) * foam * 0.09;
    return static_cast<float>(s + r + f);
  });
  // A few drops on the shore.
  Buffer drops = silentLoop(seconds);
  Rng rng(seed + 3);
  for (int d = 0; d < 7; ++d) {
    const Buffer drop = waterDrop(inScale(D5, rng.below(6)), 0.4, 0.12, rng.next());
    mixWrapped(drops, drop, rng.range(0.0, seconds), static_cast<float>(rng.range(0.5, 1.0)));
  }
  Buffer out = silentLoop(seconds);
  addLayer(out, loop, -20.0);
  addLayer(out, drops, -44.0);
  return out;
}

Buffer worldLoop(int seconds, uint64_t seed) {
  Svf wind, windSoft;
  windSoft.set(1400.0, 0.6);
  const Buffer air = twoPass(seconds, [&](int i, double x) {
    const double gust = 0.5 + 0.3 * std::sin(TAU * 2 * x + 1.0) + 0.2 * std::sin(TAU * 3 * x + 2.0);
    if (i % 64 == 0) wind.set(380.0 + 500.0 * gust, 0.9);
    return windSoft.lp(wind.bp(hashNoise(seed, i)) * static_cast<float>(0.3 + 0.7 * gust));
  });
  // A faint open fifth under the map, its notes breathing at different rates.
  static constexpr double SOFT[] = {1.0, 0.12, 0.04};
  const Buffer drone = twoPass(seconds, [&](int i, double x) {
    return static_cast<float>(raisedCos(TAU * x + 0.4) * loopTone(D3, seconds, i, SOFT, 3) +
                              0.8 * raisedCos(TAU * 2 * x + 2.1) * loopTone(semitones(D3, 7), seconds, i, SOFT, 3) +
                              0.5 * raisedCos(TAU * 3 * x + 4.0) * loopTone(D4, seconds, i, SOFT, 3));
  });
  // Wind chimes on a veranda, and now and then a distant koto.
  Buffer chimes = silentLoop(seconds), koto = silentLoop(seconds);
  Rng rng(seed + 1);
  for (int c = 0; c < 11; ++c) {
    Strike s;
    s.freq = inScale(D5, rng.below(8));
    s.seconds = 2.0;
    s.decay = 0.9;
    s.hardness = 0.35;
    s.seed = rng.next();
    mixWrapped(chimes, bell(BellKind::Chime, s), rng.range(0.0, seconds), static_cast<float>(rng.range(0.5, 1.0)));
  }
  for (int k = 0; k < 3; ++k) {
    Pluck p;
    p.freq = inScale(D4, rng.below(6));
    p.damping = 0.35;
    p.brightness = 0.4;
    p.decay = 1.8;
    p.seconds = 2.5;
    p.seed = rng.next();
    mixWrapped(koto, pluck(p), seconds * (k + rng.range(0.1, 0.8)) / 3.0);
  }
  Buffer out = silentLoop(seconds);
  addLayer(out, air, -24.0);
  addLayer(out, drone, -36.0);
  addLayer(out, chimes, -31.0);
  addLayer(out, koto, -35.0);
  return out;
}

Buffer overviewLoop(int seconds, uint64_t seed) {
  // A mouth-organ chord that slowly changes colour as its reeds swell in turn.
  struct Reed {
    double hz;
    int cycles;
    double phase;
    double level;
  };
  const Reed reeds[] = {{D3, 1, 0.0, 1.0},
                        {semitones(D3, 7), 2, 1.3, 0.8},
                        {D4, 1, 2.9, 0.7},
                        {semitones(D4, 5), 3, 0.7, 0.45},
                        {semitones(D4, 7), 2, 4.1, 0.45},
                        {D5, 1, 5.0, 0.25}};
  static constexpr double FREE_REED[] = {1.0, 0.3, 0.33, 0.15, 0.2, 0.1};
  Svf soften, airHigh, airLow;
  soften.set(1800.0, 0.6);
  airHigh.set(3000.0, 0.6);
  airLow.set(8000.0, 0.6);
  const Buffer pad = twoPass(seconds, [&](int i, double x) {
    double v = 0.0;
    for (const auto& r : reeds)
      v += r.level * (0.25 + 0.75 * raisedCos(TAU * r.cycles * x + r.phase)) *
           loopTone(r.hz, seconds, i, FREE_REED, 6, r.phase);
    return soften.lp(static_cast<float>(v));
  });
  const Buffer air = twoPass(seconds, [&](int i, double x) {
    return airLow.lp(airHigh.hp(hashNoise(seed, i))) * static_cast<float>(0.7 + 0.3 * std::sin(TAU * 2 * x));
  });
  Buffer bowls = silentLoop(seconds);
  Rng rng(seed + 1);
  for (const double hz : {D4, semitones(D3, 7)}) {
    Strike s;
    s.freq = hz;
    s.seconds = 8.0;
    s.decay = 1.0;
    s.hardness = 0.25;
    s.seed = rng.next();
    mixWrapped(bowls, bell(BellKind::Bowl, s), rng.range(0.0, seconds));
  }
  Buffer out = silentLoop(seconds);
  addLayer(out, pad, -22.0);
  addLayer(out, air, -44.0);
  addLayer(out, bowls, -28.0);
  return out;
}

Buffer particlesLoop(int seconds, uint64_t seed) {
  Svf shimmerHigh, shimmerLow, shimmerLower;
  shimmerHigh.set(5000.0, 0.6);
  shimmerLow.set(9000.0, 0.6);
  shimmerLower.set(9000.0, 0.6);
  const Buffer shimmer = twoPass(seconds, [&](int i, double x) {
    return shimmerLower.lp(shimmerLow.lp(shimmerHigh.hp(hashNoise(seed, i)))) *
           static_cast<float>(0.6 + 0.4 * std::sin(TAU * 3 * x));
  });
  Buffer sparkles = silentLoop(seconds);
  // Sparkles of glass, thick enough to twinkle without a pattern.
  Rng rng(seed + 1);
  const int count = seconds * 6;
  for (int k = 0; k < count; ++k) {
    Strike s;
    s.freq = inScale(semitones(D5, 12), rng.below(7));
    s.seconds = 1.2;
    s.decay = rng.range(0.4, 0.8);
    s.hardness = 0.5;
    s.seed = rng.next();
    mixWrapped(sparkles, bell(BellKind::Glass, s), rng.range(0.0, seconds), static_cast<float>(rng.range(0.25, 1.0)));
  }
  Buffer out = silentLoop(seconds);
  addLayer(out, shimmer, -40.0);
  addLayer(out, sparkles, -22.0);
  return out;
}

Buffer crossingLinesLoop(int seconds, uint64_t seed) {
  // A low minor second that beats against itself, trembling; a thin high pair above.
  static constexpr double REEDY[] = {1.0, 0.45, 0.3, 0.18, 0.12, 0.08};
  static constexpr double PURE[] = {1.0};
  Svf soften, breath;
  soften.set(1200.0, 0.7);
  breath.set(600.0, 1.0);
  return twoPass(seconds, [&](int i, double x) {
    const double tremble = 0.75 + 0.25 * std::sin(TAU * 5 * seconds * x);
    const double low = loopTone(D3, seconds, i, REEDY, 6) + loopTone(semitones(D3, 1), seconds, i, REEDY, 6, 1.0);
    const double high =
        (loopTone(semitones(D5, 7), seconds, i, PURE, 1) + loopTone(semitones(D5, 8), seconds, i, PURE, 1, 2.0)) *
        (0.5 + 0.5 * std::sin(TAU * 2 * x));
    const double air = breath.bp(hashNoise(seed, i)) * 0.2;
    return static_cast<float>(soften.lp(static_cast<float>(low * 0.2 * tremble)) + high * 0.02 + air * 0.3);
  });
}

}  // namespace synth
