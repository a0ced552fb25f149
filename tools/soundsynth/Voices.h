#pragma once
// Shorthands the recipes share: instrument presets and a mixer that sets each
// part to a loudness in dB before adding it.
#include <cstdint>

#include "Dsp.h"
#include "Instruments.h"

namespace synth {

Buffer koto(double hz, uint64_t seed, double brightness = 0.75, double position = 0.12, double decay = 1.6,
            double seconds = 2.2);
Buffer softPluck(double hz, uint64_t seed, double decay = 1.2, double seconds = 1.8);
Buffer shamisen(double hz, uint64_t seed, double decay = 0.9);
Buffer ring(BellKind kind, double hz, uint64_t seed, double seconds, double decay = 1.0, double hardness = 0.5);
Buffer shakuhachi(double hz, double seconds, uint64_t seed, double bendCents = -50);

class Mix {
 public:
  // Adds `part` at `atSeconds`, scaled to `loudnessDb` (loudest 50 ms).
  Mix& add(const Buffer& part, double atSeconds, double loudnessDb);
  Buffer done() const { return out_; }

 private:
  Buffer out_;
};

}  // namespace synth
