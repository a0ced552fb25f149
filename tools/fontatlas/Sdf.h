#pragma once
// Signed distance fields from high-resolution coverage bitmaps.
#include <cstdint>
#include <vector>

namespace fontatlas {

struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // coverage 0..255, rows top first
};

// A field `factor` times smaller than `coverage`: each output pixel holds 0.5
// on the outline, more inside, less outside, reaching 0 and 1 at `spread`
// output pixels from it.
Bitmap distanceField(const Bitmap& coverage, int factor, float spread);

}  // namespace fontatlas
