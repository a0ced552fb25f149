// The game's window backend under SDL's offscreen driver: --screenshot writes
// the frame it names as a PNG of the window's size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/Image.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

TEST(Screenshot, TheWindowBackendWritesTheRequestedFrame) {
  const std::string folder = test::makeTempFolder("screenshot");
  const std::string shot = folder + "/frame2.png";
  // Mesa's driver leaves allocations behind when the game closes its window;
  // they are not the game's, so the child's leak check is off.
  const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true "
                                          "ASAN_OPTIONS=detect_leaks=0 ") +
                              QT_GAME_EXE + " --frames 3 --size 90x160 --seed 1 --save-dir " + folder +
                              " --screenshot " + shot + "@2 > " + folder + "/out.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see " << folder << "/out.txt";
  Image image;
  ASSERT_TRUE(readPng(shot, 4, image));
  EXPECT_EQ(image.width, 90);
  EXPECT_EQ(image.height, 160);
  // Opaque everywhere: the window has no transparency.
  for (size_t i = 3; i < image.pixels.size(); i += 4) ASSERT_EQ(image.pixels[i], 255);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qt
