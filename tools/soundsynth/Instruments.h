#pragma once
// The voices of the palette: plucked strings, bells and bowls, wood, water,
// a gong, breath instruments, drums and a few noises. Each returns a dry
// buffer at its own pitch; rooms, loudness and fades are applied later.
#include <cstdint>
#include <vector>

#include "Dsp.h"

namespace synth {

// Tuning: everything sits in the five-note In scale on D (D, E♭, G, A, B♭).
namespace tuning {
constexpr double D2 = 73.4162, D3 = 146.8324, D4 = 293.6648, D5 = 587.3295;
double semitones(double hz, double semis);
// Step `step` of the scale above `root` (5 steps per octave; negatives go below).
double inScale(double root, int step);
// Clip pitch for sounds the game walks over its scale: the game plays steps
// from −6 to +18 semitones around the clip's own pitch, so a clip a tritone
// above `root` spans root .. two octaves up, all inside the scale.
double halftoneBase(double root);
}  // namespace tuning

struct Pluck {
  double freq = 293.66;
  double seconds = 2.5;
  double decay = 2.0;       // seconds to −60 dB at the fundamental
  double damping = 0.25;    // 0.05 bright .. 0.5 dark loop filter
  double brightness = 0.7;  // excitation: 0 soft finger .. 1 hard plectrum
  double position = 0.15;   // pluck point along the string
  double buzz = 0.0;        // bridge buzz of shamisen and biwa
  double body = 0.35;       // wooden body resonance
  uint64_t seed = 1;
};
Buffer pluck(const Pluck& p);

enum class BellKind { Rin, Bowl, Chime, Glass, Kane, Temple };
struct Strike {
  double freq = 880;
  double seconds = 3;
  double decay = 1;       // scales every partial's decay
  double hardness = 0.5;  // 0 felt .. 1 metal striker
  uint64_t seed = 1;
};
Buffer bell(BellKind kind, const Strike& s);

// Wood and bamboo: blocks, tubes, clappers. `hollow` lengthens the body tone.
Buffer wood(double freq, double decay, double hollow, double brightness, uint64_t seed);
// A drop of water: a bubble whose pitch rises to `freq`.
Buffer waterDrop(double freq, double rise, double decay, uint64_t seed);
// A deep gong whose upper partials bloom after the stroke.
Buffer gong(double freq, double seconds, uint64_t seed);

struct Breath {
  double freq = 440;
  double seconds = 1.5;
  double breath = 0.25;    // noise share
  double harmonics = 0.3;  // 0 pure .. 1 rich
  double vibrato = 0.4;    // depth, 0 .. 1 (≈ 15 cents)
  double bendCents = -40;  // start offset, glides to pitch
  double attack = 0.1;
  double release = 0.25;
  uint64_t seed = 1;
};
Buffer flute(const Breath& b);
// Double reed: nasal, with a slide into the note.
Buffer reed(const Breath& b);
// Mouth organ cluster, slowly breathing.
Buffer sho(const std::vector<double>& freqs, double seconds, double attack, uint64_t seed);

// Membrane: taiko when low, kotsuzumi when high with a strong pitch drop.
Buffer drum(double freq, double drop, double decay, double noise, uint64_t seed);
// Shaken cluster of tiny bells.
Buffer jingle(double seconds, int hits, uint64_t seed);

// Band-passed noise whose centre glides from `fromHz` to `toHz`, in a
// smooth swell; brushes, swishes and the air of a turning box.
Buffer swish(double seconds, double fromHz, double toHz, double q, double peakAt, uint64_t seed);
// Paper crumpling gently: sparse crackles over a soft rustle.
Buffer crumble(double seconds, double density, uint64_t seed);

void removeDc(Buffer& b);

}  // namespace synth
