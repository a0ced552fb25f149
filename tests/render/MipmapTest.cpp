// Mipmap levels halved on the CPU: every source pixel counts once, odd sides
// fold their last row or column in, and the chain always ends at 1x1.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Image.h"

namespace qt {
namespace {

TEST(Mipmap, EachPixelIsTheMeanOfThePixelsItCovers) {
  struct Case {
    const char* name;
    Image in;
    int width, height;
    std::vector<uint8_t> expected;
  };
  const Case cases[] = {
      {"2x2 grey", {2, 2, 1, {0, 10, 20, 31}}, 1, 1, {15}},  // 61 / 4 rounds to 15
      {"4x2 grey in two blocks", {4, 2, 1, {0, 0, 100, 100, 0, 0, 200, 200}}, 2, 1, {0, 150}},
      {"3x3 grey: the odd row and column fold in", {3, 3, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8}}, 1, 1, {4}},
      {"5x1 grey: the last pixel joins the second", {5, 1, 1, {10, 20, 30, 60, 90}}, 2, 1, {15, 60}},
      {"1x1 stays", {1, 1, 1, {77}}, 1, 1, {77}},
      {"2x1 RGBA by channel", {2, 1, 4, {255, 0, 0, 255, 0, 0, 255, 0}}, 1, 1, {128, 0, 128, 128}},
      {"a short buffer gives a clear level", {4, 4, 1, {1, 2, 3}}, 2, 2, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Image out = halvedForMipmap(c.in);
    EXPECT_EQ(out.width, c.width) << c.name;
    EXPECT_EQ(out.height, c.height) << c.name;
    EXPECT_EQ(out.channels, c.in.channels) << c.name;
    EXPECT_EQ(out.pixels, c.expected) << c.name;
  }
}

TEST(Mipmap, TheChainOfAnyShapeEndsAtOnePixel) {
  for (const auto& [w, h] : {std::pair{64, 64}, std::pair{63, 37}, std::pair{1, 40}, std::pair{300, 2}}) {
    Image level{w, h, 4, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 200)};
    int levels = 1;
    while (level.width > 1 || level.height > 1) {
      const Image next = halvedForMipmap(level);
      // GL's rule for a complete chain: each side halves, rounding down, never below 1.
      ASSERT_EQ(next.width, std::max(1, level.width / 2)) << w << "x" << h;
      ASSERT_EQ(next.height, std::max(1, level.height / 2)) << w << "x" << h;
      EXPECT_EQ(next.pixels.front(), 200);
      level = next;
      ASSERT_LT(++levels, 20);
    }
  }
}

}  // namespace
}  // namespace qt
