/*
 * Draws every number from one shared engine, so the same seed followed by the same calls repeats
 * the sequence.
 */
#include "platform/Random.h"

namespace qt {

namespace {
uint64_t gSeed = 12345;
}

std::mt19937_64& Random::engine() {
  static std::mt19937_64 e(gSeed);
  return e;
}

void Random::seed(uint64_t s) {
  gSeed = s;
  engine().seed(s);
}

uint64_t Random::currentSeed() { return gSeed; }

float Random::value() {
  // 24 bits give every float step in [0, 1] and let 1 itself come up.
  const uint64_t bits = engine()() >> 40;
  return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened to 64 bits because hi - lo can overflow an int. For range(2, 5) the span is 3, giving
  // 2, 3 or 4.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<int64_t>(engine()() % span));
}

}  // namespace qt
