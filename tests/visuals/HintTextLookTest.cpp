// Swipe hints must read on every face's material: cream on lacquer, ink on the
// paper of a story page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/Image.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

float luminance(const Image& image, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
  return 0.2126f * image.pixels[i] + 0.7152f * image.pixels[i + 1] + 0.0722f * image.pixels[i + 2];
}

TEST(HintTextLook, TheTopHintReadsOnAStoryPagesPaper) {
  const std::string folder = test::makeTempFolder("hint-look");
  const std::string command = std::string(
                                  "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true "
                                  "ASAN_OPTIONS=detect_leaks=0 ") +
                              QT_GAME_EXE + " --frames 200 --size 540x960 --seed 1 --save-dir " + folder +
                              " --element 0,0,6 --screenshot " + folder + "/page.png@190 > " + folder + "/out.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see " << folder << "/out.txt";
  Image image;
  ASSERT_TRUE(readPng(folder + "/page.png", 4, image));
  ASSERT_EQ(image.width, 540);
  // The top hint ("World") sits at the top right, left of its arrow; around it is paper.
  float paper = 0;
  int samples = 0;
  for (int x = 20; x < 300; x += 7) {
    paper += luminance(image, x, 40);
    ++samples;
  }
  paper /= static_cast<float>(samples);
  ASSERT_GT(paper, 170) << "the page is light paper";
  int ink = 0;
  for (int y = 8; y < 36; ++y)
    for (int x = 360; x < 470; ++x) ink += luminance(image, x, y) < paper - 90 ? 1 : 0;
  EXPECT_GT(ink, 40) << "the hint's letters stand out from the paper";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qt
