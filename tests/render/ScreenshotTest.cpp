// The game's window backend under SDL's offscreen driver: --screenshot writes
// the frame it names as a PNG of the window's size.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/Image.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

TEST(Screenshot, TheWindowBackendWritesTheRequestedFrame) {
  const std::string folder = test::makeTempFolder("screenshot");
  const std::string shot = folder + "/frame2.png";
  const std::string command =
      std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true ") + QT_GAME_EXE +
      " --frames 3 --size 90x160 --seed 1 --save-dir " + folder + " --screenshot " + shot + "@2 > " + folder +
      "/out.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see " << folder << "/out.txt";
  Image image;
  ASSERT_TRUE(readPng(shot, 4, image));
  EXPECT_EQ(image.width, 90);
  EXPECT_EQ(image.height, 160);
  // Opaque everywhere: the window has no transparency.
  for (size_t i = 3; i < image.pixels.size(); i += 4) ASSERT_EQ(image.pixels[i], 255);
  std::filesystem::remove_all(folder);
}

// Mid-turn the box's edges are slanted: with multisampling they blend into the
// background instead of stepping from one colour to the other.
TEST(Screenshot, EdgesAreAntialiased) {
  const std::string folder = test::makeTempFolder("antialias");
  std::ofstream(folder + "/script.txt") << "130 key Right\n";
  // `samples` empty: the driver decides (smoothing after drawing on a software driver, multisampling on a GPU).
  auto shoot = [&](const std::string& samples, const std::string& name) {
    const std::string setting = samples.empty() ? "env -u QT_MSAA_SAMPLES" : "QT_MSAA_SAMPLES=" + samples;
    const std::string command =
        setting + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true " + QT_GAME_EXE +
        " --frames 150 --size 270x480 --seed 1 --save-dir " + folder + " --script " + folder +
        "/script.txt --screenshot " + folder + "/" + name + "@145 > " + folder + "/out-" + name + ".txt 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "see " << folder << "/out-" << name << ".txt";
    Image image;
    EXPECT_TRUE(readPng(folder + "/" + name, 4, image));
    return image;
  };
  const Image plain = shoot("0", "plain.png");
  ASSERT_FALSE(plain.pixels.empty());
  const int total = plain.width * plain.height;
  for (const char* samples : {"", "4"}) {
    SCOPED_TRACE(*samples ? std::string("QT_MSAA_SAMPLES=") + samples : std::string("driver's choice"));
    const Image smooth = shoot(samples, std::string("smooth") + samples + ".png");
    ASSERT_EQ(plain.pixels.size(), smooth.pixels.size());
    // Antialiasing changes only pixels that a geometric edge crosses, and there are many of them.
    int changed = 0;
    for (size_t i = 0; i + 3 < plain.pixels.size(); i += 4) {
      int d = 0;
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(plain.pixels[i + c] - smooth.pixels[i + c]));
      changed += d > 3;
    }
    EXPECT_GT(changed, 100) << "no antialiasing: " << changed << " pixels changed";
    EXPECT_LT(changed, total / 5) << "more than edges changed";
  }
  std::filesystem::remove_all(folder);
}

// Offscreen nothing waits for a display: unpaced, the driver queued frame
// after frame and a run of a few hundred turning frames grew by hundreds of
// megabytes. Four times the frames must cost about the same memory.
TEST(Screenshot, OffscreenMemoryStaysFlatOverManyFrames) {
  const std::string folder = test::makeTempFolder("pacing");
  {
    // A finger holds the box mid-turn and sways, so every frame draws anew.
    std::ofstream script(folder + "/sway.txt");
    script << "130 down 216 240\n";
    for (int frame = 131; frame < 700; ++frame)
      script << frame << " move " << static_cast<int>(270 * (0.35 - 0.2 * std::sin((frame - 131) / 30.0))) << " 240\n";
  }
  // The peak resident size of the largest game run so far, in megabytes.
  auto runPeak = [&](int frames) {
    const std::string command = "QT_MSAA_SAMPLES=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                std::string(QT_GAME_EXE) + " --frames " + std::to_string(frames) +
                                " --size 270x480 --seed 1 --save-dir " + folder + " --script " + folder +
                                "/sway.txt > " + folder + "/out.txt 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "see " << folder << "/out.txt";
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
  };
  const double few = runPeak(150);
  const double many = runPeak(600);
  EXPECT_LT(many - few, 40.0) << "150 frames peaked at " << few << " MB, 600 at " << many << " MB";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qt
