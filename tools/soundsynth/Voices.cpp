/*
 * Maps a few musical parameters onto the Pluck, Strike and Breath structs and hands them to pluck,
 * bell and flute, which render the sound. Fields a preset leaves unset keep the struct's defaults.
 * Mix then layers finished buffers: add levels a part, mixes it into one running buffer and
 * returns the Mix so calls can be chained.
 */
#include "Voices.h"

namespace synth {

Buffer koto(double hz, uint64_t seed, double brightness, double position, double decay, double seconds) {
  Pluck p;
  p.freq = hz;
  p.seed = seed;
  p.brightness = brightness;
  p.position = position;
  p.decay = decay;
  p.seconds = seconds;
  p.damping = 0.22;
  p.body = 0.4;
  return pluck(p);
}

Buffer softPluck(double hz, uint64_t seed, double decay, double seconds) {
  Pluck p;
  p.freq = hz;
  p.seed = seed;
  p.brightness = 0.3;
  p.position = 0.4;
  p.decay = decay;
  p.seconds = seconds;
  p.damping = 0.4;
  p.body = 0.3;
  return pluck(p);
}

Buffer shamisen(double hz, uint64_t seed, double decay) {
  Pluck p;
  p.freq = hz;
  p.seed = seed;
  p.brightness = 0.9;
  p.position = 0.06;
  p.decay = decay;
  // Length follows decay, so the default 0.9 gives 0.9 * 1.3 = 1.17 s.
  p.seconds = decay * 1.3;
  p.damping = 0.1;
  p.buzz = 0.6;
  p.body = 0.5;
  return pluck(p);
}

Buffer ring(BellKind kind, double hz, uint64_t seed, double seconds, double decay, double hardness) {
  Strike s;
  s.freq = hz;
  s.seed = seed;
  s.seconds = seconds;
  s.decay = decay;
  s.hardness = hardness;
  return bell(kind, s);
}

Buffer shakuhachi(double hz, double seconds, uint64_t seed, double bendCents) {
  Breath b;
  b.freq = hz;
  b.seconds = seconds;
  b.seed = seed;
  b.breath = 0.3;
  b.harmonics = 0.3;
  b.vibrato = 0.5;
  b.bendCents = bendCents;
  b.attack = 0.12;
  b.release = 0.3;
  return flute(b);
}

Mix& Mix::add(const Buffer& part, double atSeconds, double loudnessDb) {
  // Levelling changes the buffer in place, so it works on a copy and the caller can add the same
  // part again.
  Buffer scaled = part;
  normaliseOneShot(scaled, loudnessDb, 40.0);  // loudness only; the final pass limits peaks
  mixInto(out_, scaled, atSeconds);
  return *this;
}

}  // namespace synth
