#pragma once
// Ambience loops. Each is exactly `seconds` long and periodic by
// construction: its noise is a function of the position in the loop, every
// tone and swell completes a whole number of cycles, filters run through the
// loop twice so that the end leads into the start, and events near the end
// ring on into the start.
#include <cstdint>

#include "Dsp.h"

namespace synth {

Buffer oceanLoop(int seconds, uint64_t seed);
Buffer worldLoop(int seconds, uint64_t seed);
Buffer overviewLoop(int seconds, uint64_t seed);
Buffer particlesLoop(int seconds, uint64_t seed);
Buffer crossingLinesLoop(int seconds, uint64_t seed);

// High-pass the loop without a seam.
void removeDcLoop(Buffer& loop);

}  // namespace synth
