/*
 * Chooses between multisampling and smoothing the finished frame: the renderer's name sets the
 * default sample count, and a number given as text can ask for another.
 */
#include "platform/render/Antialiasing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>

namespace qt {

bool isSoftwareRenderer(std::string_view renderer) {
  std::string lower(renderer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Mesa's llvmpipe and softpipe, Google's SwiftShader (Chromium without a GPU),
  // Microsoft's WARP, Apple's software renderer.
  constexpr std::array<std::string_view, 6> kSoftware = {
      "llvmpipe", "softpipe", "swiftshader", "software rasterizer", "basic render", "apple software"};
  return std::any_of(kSoftware.begin(), kSoftware.end(),
                     [&lower](std::string_view name) { return lower.find(name) != std::string::npos; });
}

std::optional<int> requestedMsaaSamples(const char* value) {
  if (!value) return std::nullopt;
  const std::string_view text(value);
  int samples = 0;
  // Reads leading digits only: "8x" gives 8, "99" is clamped to 16 and "-3" to 0. Text without a
  // number, or one too big for an int, gives nothing.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), samples);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return std::clamp(samples, 0, 16);
}

int defaultMsaaSamples(std::string_view renderer) { return isSoftwareRenderer(renderer) ? 0 : DEFAULT_MSAA_SAMPLES; }

bool smoothsEdgesAfterDrawing(std::optional<int> requested, int windowSamples) {
  // No request counts as 1, so only an explicit 0 keeps a window without samples unsmoothed.
  return windowSamples <= 0 && requested.value_or(1) != 0;
}

}  // namespace qt
