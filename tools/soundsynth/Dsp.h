#pragma once
// Building blocks of the sound synthesiser: a seeded generator, filters, a
// small room reverb, mixing, loudness and fades. Mono, 44.1 kHz, floats.
#include <cstdint>
#include <string_view>
#include <vector>

namespace synth {

constexpr int SR = 44100;
constexpr double PI = 3.14159265358979323846;
constexpr double TAU = 2.0 * PI;

using Buffer = std::vector<float>;

int samples(double seconds);
double dbToGain(double db);

// Deterministic on every platform (unlike the standard distributions).
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t next();
  double uniform();  // [0, 1)
  double bipolar() { return uniform() * 2.0 - 1.0; }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  int below(int n) { return static_cast<int>(uniform() * n); }

 private:
  uint64_t state_;
};

uint64_t hashName(std::string_view text, uint64_t salt = 0);
// White noise in [-1, 1] as a pure function of (seed, index): periodic when
// the index is taken modulo the loop length.
float hashNoise(uint64_t seed, int64_t index);

// Topology-preserving state-variable filter: stays well behaved while its
// cutoff moves, which the sweeps and swells rely on.
class Svf {
 public:
  struct Out {
    float lp, bp, hp;
  };
  void set(double cutoffHz, double q);
  Out process(float x);
  float lp(float x) { return process(x).lp; }
  float bp(float x) { return process(x).bp; }
  float hp(float x) { return process(x).hp; }

 private:
  float g_ = 0.1f, k_ = 1.4f, a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
};

class OnePole {
 public:
  void set(double cutoffHz);
  float lp(float x) { return z_ += a_ * (x - z_); }
  float hp(float x) { return x - lp(x); }

 private:
  float a_ = 1, z_ = 0;
};

// A mono room after the classic eight combs and four allpasses.
class Reverb {
 public:
  Reverb(double room, double damp);
  float process(float x);

 private:
  struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0;
  };
  struct Allpass {
    std::vector<float> line;
    size_t pos = 0;
  };
  std::vector<Comb> combs_;
  std::vector<Allpass> allpasses_;
  float feedback_, damp_;
};

struct Space {
  double room = 0.55;  // 0 small .. 1 hall
  double damp = 0.45;
  double wet = 0.2;
};

// Adds `src` × gain into `dst` at `atSeconds`, growing `dst` as needed.
void mixInto(Buffer& dst, const Buffer& src, double atSeconds, float gain = 1.0f);
// Adds into a loop, wrapping past its end to its start.
void mixWrapped(Buffer& loop, const Buffer& src, double atSeconds, float gain = 1.0f);
// Dry plus room, with `tailSeconds` appended for the decay.
Buffer withSpace(const Buffer& dry, const Space& space, double tailSeconds);
// The same for a loop: the room's decay wraps into the loop's start.
void withSpaceLoop(Buffer& loop, const Space& space);

float peak(const Buffer& b);
double rms(const Buffer& b);
// Loudest 50 ms window, RMS: what a listener hears of a short sound.
double shortTermLoudness(const Buffer& b);

// Cuts the silent tail (below `floorDb` under the peak).
void trimTail(Buffer& b, double floorDb = -66.0);
// Raised-cosine fades so clips start and end without a click.
void fadeEdges(Buffer& b, double inMs, double outMs);
void normaliseOneShot(Buffer& b, double loudnessDb, double peakDb);
void normaliseLoop(Buffer& b, double rmsDb, double peakDb);

}  // namespace synth
