#pragma once
// The game's one random generator. Real ranges include both ends, integer
// ranges exclude the upper end.
#include <cstdint>
#include <random>

namespace qt {

class Random {
 public:
  static void seed(uint64_t s);
  static uint64_t currentSeed();
  // In [0, 1], both ends included.
  static float value();
  // In [lo, hi], both ends included.
  static float range(float lo, float hi);
  // In [lo, hi); answers lo when the range is empty.
  static int range(int lo, int hi);

 private:
  static std::mt19937_64& engine();
};

}  // namespace qt
