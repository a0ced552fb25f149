#pragma once
// How the edges are antialiased. Multisampling is cheap on a GPU; on a
// software rasteriser every sample costs CPU (half again as much per frame
// and tens of megabytes at phone sizes), so there the window stays plain and
// the finished frame is smoothed along its edges in one pass instead.
// QT_MSAA_SAMPLES overrides the choice either way (0: no antialiasing at all).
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

// True when the finished frame is to be smoothed: the window has no samples
// and nobody asked for plain edges.
bool smoothsEdgesAfterDrawing(std::optional<int> requested, int windowSamples);

}  // namespace qt
