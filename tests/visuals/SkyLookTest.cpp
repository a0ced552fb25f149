// The sky behind the box, seen mid-turn beside the turning box: ink above, a
// warm glow at the horizon, never the flat clear colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/Image.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

struct Mean {
  double r = 0, g = 0, b = 0;
};

Mean meanOf(const Image& image, int x0, int y0, int x1, int y1) {
  Mean m;
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
      m.r += image.pixels[i];
      m.g += image.pixels[i + 1];
      m.b += image.pixels[i + 2];
      ++n;
    }
  m.r /= n;
  m.g /= n;
  m.b /= n;
  return m;
}

TEST(SkyLook, TheNightShowsBesideTheTurningBox) {
  const std::string folder = test::makeTempFolder("sky-look");
  std::ofstream(folder + "/script.txt") << "130 key Right\n";
  const std::string command =
      std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true ") + QT_GAME_EXE +
      " --frames 160 --size 540x960 --seed 1 --save-dir " + folder + " --script " + folder +
      "/script.txt --screenshot " + folder + "/turn.png@156 > " + folder + "/out.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see " << folder << "/out.txt";
  Image image;
  ASSERT_TRUE(readPng(folder + "/turn.png", 4, image));
  ASSERT_EQ(image.width, 540);
  // Half-way through the turn the box's silhouette leaves a strip at the left.
  const Mean high = meanOf(image, 4, 120, 40, 260);
  const Mean horizon = meanOf(image, 4, 455, 40, 500);
  // The camera clears to (9, 8, 10): the sky must be drawn over it.
  EXPECT_GT(high.b, 16) << "the upper sky is deep blue, not the clear colour";
  EXPECT_GT(high.b, high.r + 4) << "the upper sky is blue";
  EXPECT_GT(horizon.r, high.r + 8) << "the horizon glows warm";
  EXPECT_GT(horizon.r, horizon.b) << "the glow is warm";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qt
