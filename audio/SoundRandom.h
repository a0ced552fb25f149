#pragma once
// Random variant picks that never repeat the previous pick.

namespace qt::SoundRandom {

// A random index in [0, n) other than `last`: 0 when n < 2 or there is no
// previous pick (last < 0). Above `last` is chosen with probability 0.51.
// A `last` outside [0, n) counts as no previous pick.
int excludingLastIndex(int n, int last);

}  // namespace qt::SoundRandom
