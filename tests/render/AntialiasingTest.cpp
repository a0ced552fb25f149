/*
 * Pins down how the number of multisampling samples is chosen and when edges are smoothed after
 * drawing instead. The renderer's name gives a default of 0 or 4, a text value can request another
 * number, and the request together with the samples the window really has decides on the
 * smoothing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/render/Antialiasing.h"

namespace qt {
namespace {

TEST(Antialiasing, SoftwareDriversDrawPlainEdgesAndGpusMultisample) {
  struct Case {
    const char* renderer;
    int samples;
  };
  // The Radeon name contains "LLVM" yet must get 4, so that word alone can't mark a software
  // driver.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 0},
      {"softpipe", 0},
      {"Google SwiftShader", 0},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", 0},
      {"Microsoft Basic Render Driver", 0},
      {"Apple Software Renderer", 0},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 4},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", 4},
      {"Mali-G78", 4},
      {"", 4},  // no name: assume a GPU, as before
  };
  for (const Case& c : cases) EXPECT_EQ(defaultMsaaSamples(c.renderer), c.samples) << c.renderer;
}

TEST(Antialiasing, TheEnvironmentOverridesOnlyWithANumber) {
  struct Case {
    const char* value;
    std::optional<int> samples;
  };
  // Leading digits are enough, so "8x" gives 8, and numbers are held to a range: 64 becomes 16 and
  // -2 becomes 0. Text without a number gives nullopt, which is not the same as asking for 0.
  const Case cases[] = {
      {nullptr, std::nullopt},
      {"", std::nullopt},
      {"many", std::nullopt},
      {"0", 0},
      {"4", 4},
      {"8x", 8},
      {"64", 16},
      {"-2", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(requestedMsaaSamples(c.value), c.samples) << (c.value ? c.value : "(unset)");
}

TEST(Antialiasing, AWindowWithoutSamplesIsSmoothedUnlessPlainEdgesWereAskedFor) {
  struct Case {
    std::optional<int> requested;
    int windowSamples;
    bool smoothed;
  };
  // The first and third rows both have a window with 0 samples; only the explicit 0 turns
  // smoothing off.
  const Case cases[] = {
      {std::nullopt, 0, true},   // a software driver, as chosen
      {std::nullopt, 4, false},  // a GPU multisamples
      {0, 0, false},             // QT_MSAA_SAMPLES=0: no antialiasing at all
      {4, 4, false},
      {4, 0, true},  // asked for samples the driver has none of
  };
  for (const Case& c : cases)
    EXPECT_EQ(smoothsEdgesAfterDrawing(c.requested, c.windowSamples), c.smoothed)
        << (c.requested ? std::to_string(*c.requested) : "(unset)") << " -> " << c.windowSamples;
}

}  // namespace
}  // namespace qt
