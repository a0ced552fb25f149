// Swipe indicators must read as arrows at every screen size: wholly on screen
// (the top one sits just under the top edge, nearer the camera than the face,
// so perspective pushes it outwards), with a shaft that neither vanishes on a
// small screen nor thins to a hairline on a large one; closed swipes show none.
// Measured on real frames: a story page, whose only open swipe is the top one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/Image.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

// The arrows are gold leaf; the page is grey-white paper and its picture sits mid-face.
bool gold(const Image& image, int x, int y) {
  const uint8_t* p = image.at(x, y);
  return p[0] > 150 && p[0] - p[2] > 60;
}

struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  int count = 0;
  void add(int x, int y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
    ++count;
  }
};

Box goldIn(const Image& image, int x0, int y0, int x1, int y1) {
  Box box;
  for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x)
      if (gold(image, x, y)) box.add(x, y);
  return box;
}

class IndicatorLook : public ::testing::TestWithParam<int> {};

TEST_P(IndicatorLook, TheTopArrowIsWhollyOnScreenWithAShaftAndClosedOnesShowNothing) {
  const int width = GetParam(), height = width * 16 / 9;
  const std::string folder = test::makeTempFolder("indicator-look");
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  const std::string command =
      std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true ") + QT_GAME_EXE +
      " --frames 200 --size " + size + " --seed 1 --save-dir " + folder + " --element 0,3,7 --screenshot " + folder +
      "/page.png@190 > " + folder + "/out.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see " << folder << "/out.txt";
  Image image;
  ASSERT_TRUE(readPng(folder + "/page.png", 4, image));
  ASSERT_EQ(image.width, width);
  const float unit = static_cast<float>(width) / 9;  // pixels per face unit

  // The top arrow stands 1 unit in from the right edge, its tip just under the top.
  const int centre = static_cast<int>(static_cast<float>(width) - unit);
  const Box arrow = goldIn(image, centre - static_cast<int>(unit / 2), 0, centre + static_cast<int>(unit / 2),
                           static_cast<int>(unit));
  ASSERT_GT(arrow.count, 0) << "no top arrow";
  EXPECT_GT(arrow.y0, 0) << "the tip is cut by the top edge";
  EXPECT_GE(static_cast<float>(arrow.y1 - arrow.y0 + 1), 0.3f * unit) << "a sparkle, not an arrow";
  // Across the shaft, a quarter of the arrow's length above its tail.
  const int row = arrow.y1 - (arrow.y1 - arrow.y0) / 4;
  const Box shaft = goldIn(image, arrow.x0, row, arrow.x1 + 1, row + 1);
  const int shaftWidth = shaft.x1 - shaft.x0 + 1;
  EXPECT_GE(shaftWidth, 3) << "the shaft vanishes";
  EXPECT_GE(static_cast<float>(shaftWidth), width / 150.0f) << "the shaft is a hairline";
  EXPECT_LE(static_cast<float>(shaftWidth), 0.5f * static_cast<float>(arrow.x1 - arrow.x0 + 1))
      << "a blob, not a shaft under a chevron";

  // The closed side swipes would sit at the screen edges, 1 unit above the bottom.
  const int sideRow = height * 15 / 16;
  for (const int x : {0, width - static_cast<int>(unit)}) {
    const Box stub = goldIn(image, x, sideRow - static_cast<int>(unit / 2), x + static_cast<int>(unit),
                            sideRow + static_cast<int>(unit / 2));
    EXPECT_EQ(stub.count, 0) << "a closed swipe shows its indicator at x " << x;
  }
  if (!HasFailure()) std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Widths, IndicatorLook, ::testing::Values(540, 1080, 2160),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace qt
