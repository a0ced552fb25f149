// The canvas's pixels per CSS pixel: capped, lowered by sustained slow
// frames down to the floor, deaf to stalls.
#include <gtest/gtest.h>

#include "platform/web/DrawScale.h"

namespace qt {
namespace {

// Plays `seconds` of frames at `fps` and returns the scale after them.
float play(DrawScale& scale, float fps, float seconds) {
  for (float t = 0; t < seconds; t += 1.0f / fps) scale.addFrame(1.0f / fps);
  return scale.scale();
}

TEST(DrawScale, StartsAtTheScreensRatioUpToTheCap) {
  const struct {
    float device, expected;
  } cases[] = {{1.0f, 1.0f}, {1.5f, 1.5f}, {1.75f, 1.75f}, {2.0f, 2.0f}, {2.625f, 2.0f}, {3.5f, 2.0f}, {0.1f, 0.5f}};
  for (const auto& c : cases) {
    DrawScale scale;
    scale.setDeviceRatio(c.device);
    EXPECT_FLOAT_EQ(scale.scale(), c.expected) << "device ratio " << c.device;
  }
}

TEST(DrawScale, SustainedSlowFramesLowerItStepByStepToTheFloor) {
  const struct {
    const char* what;
    float device, fps, seconds, expected;
  } cases[] = {
      {"smooth frames keep the cap", 2.625f, 60, 20, 2.0f},
      {"frames just above the bar keep it", 2.625f, 42, 20, 2.0f},
      {"one slow second is not enough", 2.625f, 20, 1.5f, 2.0f},
      {"two slow seconds lower one step", 2.625f, 20, 2.5f, 1.75f},
      {"a slow phone ends at the floor", 2.625f, 10, 30, 1.5f},
      {"a screen below the floor is never drawn coarser", 1.25f, 10, 30, 1.25f},
      {"a ratio-1 screen stays at 1", 1.0f, 10, 30, 1.0f},
  };
  for (const auto& c : cases) {
    DrawScale scale;
    scale.setDeviceRatio(c.device);
    EXPECT_FLOAT_EQ(play(scale, c.fps, c.seconds), c.expected) << c.what;
  }
}

TEST(DrawScale, StallsAreNotSlowFramesAndItNeverRisesAgain) {
  DrawScale scale;
  scale.setDeviceRatio(2.625f);
  // Faces being built: half-second frames between smooth ones.
  for (int i = 0; i < 40; ++i) {
    scale.addFrame(0.5f);
    play(scale, 60, 0.2f);
  }
  EXPECT_FLOAT_EQ(scale.scale(), 2.0f);
  play(scale, 20, 3);
  EXPECT_FLOAT_EQ(scale.scale(), 1.75f);
  play(scale, 60, 30);
  EXPECT_FLOAT_EQ(scale.scale(), 1.75f) << "smooth again, the scale stays where it settled";
  // Another screen (or a browser zoom) starts afresh from its own ratio.
  scale.setDeviceRatio(3.0f);
  EXPECT_FLOAT_EQ(scale.scale(), 2.0f);
}

}  // namespace
}  // namespace qt
