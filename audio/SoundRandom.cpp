/*
 * Picks a random index other than the last by first choosing a side of it, then drawing within
 * that side.
 */
#include "audio/SoundRandom.h"

#include "platform/Random.h"

namespace qt::SoundRandom {

int excludingLastIndex(int n, int last) {
  if (n < 2 || last < 0 || last >= n) return 0;
  if (last == 0) return Random::range(1, n);
  if (last == n - 1) return Random::range(0, last);
  if (Random::range(0, 100) < 51) return Random::range(last + 1, n);
  return Random::range(0, last);
}

}  // namespace qt::SoundRandom
