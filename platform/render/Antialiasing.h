#pragma once
// How many samples per pixel the window asks for. Multisampling is cheap on a
// GPU; on a software rasteriser every sample costs CPU (half again as much per
// frame and tens of megabytes at phone sizes), so there the edges stay plain.
// QT_MSAA_SAMPLES overrides the choice either way.
#include <optional>
#include <string_view>

namespace qt {

inline constexpr int DEFAULT_MSAA_SAMPLES = 4;

// True for the GL_RENDERER strings of drivers that draw on the CPU.
bool isSoftwareRenderer(std::string_view renderer);

// The samples QT_MSAA_SAMPLES asks for (clamped to 0..16), or nothing when it
// is unset or not a number, so the driver decides.
std::optional<int> requestedMsaaSamples(const char* value);

// The samples to draw with when nothing is requested.
int defaultMsaaSamples(std::string_view renderer);

}  // namespace qt
