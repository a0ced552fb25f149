#include "Sdf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fontatlas {

namespace {

// One dimension of the exact squared Euclidean distance transform
// (Felzenszwalb and Huttenlocher): the lower envelope of parabolas.
void transform1d(const float* f, int n, float* d, int* v, float* z) {
  int k = 0;
  v[0] = 0;
  z[0] = -std::numeric_limits<float>::infinity();
  z[1] = std::numeric_limits<float>::infinity();
  for (int q = 1; q < n; ++q) {
    float s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2.0f * q - 2.0f * v[k]);
    while (s <= z[k]) {
      --k;
      s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2.0f * q - 2.0f * v[k]);
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = std::numeric_limits<float>::infinity();
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    const float dq = static_cast<float>(q - v[k]);
    d[q] = dq * dq + f[v[k]];
  }
}

// Squared distance from every pixel to the nearest pixel where `seed` is set.
std::vector<float> squaredDistance(const std::vector<bool>& seed, int w, int h) {
  // "Far" is farther than any pixel of the grid, but small enough that adding
  // squared offsets to it keeps its precision.
  const float far = static_cast<float>((w + h) * (w + h));
  std::vector<float> grid(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < grid.size(); ++i) grid[i] = seed[i] ? 0.0f : far;
  const int n = std::max(w, h);
  std::vector<float> f(static_cast<size_t>(n)), d(static_cast<size_t>(n)), z(static_cast<size_t>(n) + 1);
  std::vector<int> v(static_cast<size_t>(n));
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) f[static_cast<size_t>(y)] = grid[static_cast<size_t>(y) * w + x];
    transform1d(f.data(), h, d.data(), v.data(), z.data());
    for (int y = 0; y < h; ++y) grid[static_cast<size_t>(y) * w + x] = d[static_cast<size_t>(y)];
  }
  for (int y = 0; y < h; ++y) {
    float* row = &grid[static_cast<size_t>(y) * w];
    std::copy(row, row + w, f.begin());
    transform1d(f.data(), w, d.data(), v.data(), z.data());
    std::copy(d.begin(), d.begin() + w, row);
  }
  return grid;
}
}  // namespace

Bitmap distanceField(const Bitmap& coverage, int factor, float spread) {
  const int w = coverage.width, h = coverage.height;
  Bitmap out;
  out.width = w / factor;
  out.height = h / factor;
  out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
  if (w == 0 || h == 0) return out;
  std::vector<bool> inside(static_cast<size_t>(w) * h), outside(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < inside.size(); ++i) {
    inside[i] = coverage.pixels[i] >= 128;
    outside[i] = !inside[i];
  }
  const std::vector<float> toInside = squaredDistance(inside, w, h);
  const std::vector<float> toOutside = squaredDistance(outside, w, h);
  // Signed distance in high-resolution pixels, positive inside: the edge lies
  // half-way between a pixel and its nearest neighbour of the other kind.
  auto signedAt = [&](int x, int y) {
    const size_t i = static_cast<size_t>(y) * w + x;
    return inside[i] ? std::sqrt(toOutside[i]) - 0.5f : 0.5f - std::sqrt(toInside[i]);
  };
  const float scale = 1.0f / (static_cast<float>(factor) * spread * 2.0f);
  for (int oy = 0; oy < out.height; ++oy)
    for (int ox = 0; ox < out.width; ++ox) {
      // The centre of the output pixel: the mean of the middle samples.
      const int cx = ox * factor + factor / 2 - 1, cy = oy * factor + factor / 2 - 1;
      const float d =
          (signedAt(cx, cy) + signedAt(cx + 1, cy) + signedAt(cx, cy + 1) + signedAt(cx + 1, cy + 1)) * 0.25f;
      const float v = std::clamp(0.5f + d * scale, 0.0f, 1.0f);
      out.pixels[static_cast<size_t>(oy) * out.width + ox] = static_cast<uint8_t>(std::lround(v * 255.0f));
    }
  return out;
}

}  // namespace fontatlas
