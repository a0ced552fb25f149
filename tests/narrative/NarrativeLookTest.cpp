// A story page as the player sees it, in Latin script, Japanese and Chinese:
// the game runs in SDL's offscreen window and the screenshot is read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/Image.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr float kPixelsPerUnit = kHeight / 16.0f;

int px(float x) { return static_cast<int>(kWidth / 2.0f + x * kPixelsPerUnit); }
int py(float y) { return static_cast<int>(kHeight / 2.0f - y * kPixelsPerUnit); }

float lightness(const Image& image, int x, int y) {
  const uint8_t* p = image.at(x, y);
  return (p[0] + p[1] + p[2]) / (3.0f * 255.0f);
}
// Ink on the paper: much darker than the pulp around it.
int inkPixelsIn(const Image& image, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += lightness(image, x, y) < 0.55f ? 1 : 0;
  return n;
}
bool isGold(const uint8_t* p) { return p[0] > 130 && p[0] - p[2] > 50 && p[1] - p[2] > 25; }

TEST(NarrativeLook, TheLongestParagraphWrapsInsideTheFaceInEveryScript) {
  // The whale page's third item reveals its third paragraph, the longest.
  const struct {
    int language;
    const char* name;
  } languages[] = {{15, "German"}, {14, "French"}, {22, "Japanese"}, {40, "Chinese"}};
  // Taps on the star, the whale's back and its eye, in window pixels.
  const auto tapAt = [](float x, float y) { return std::to_string(px(x)) + " " + std::to_string(py(y)); };
  const std::string taps = "130 down " + tapAt(-2.2f, 4.39f) + "\n131 up " + tapAt(-2.2f, 4.39f) + "\n" + "150 down " +
                           tapAt(0.5f, 0.81f) + "\n151 up " + tapAt(0.5f, 0.81f) + "\n" + "170 down " +
                           tapAt(-1.78f, 0.26f) + "\n171 up " + tapAt(-1.78f, 0.26f) + "\n";
  for (const auto& l : languages) {
    const std::string folder = test::makeTempFolder("narrative-look");
    std::ofstream(folder + "/progress.dat") << "{\"language\": " << l.language << ", \"tutorialDone_Swipe\": true}";
    std::ofstream(folder + "/taps.txt") << taps;
    const std::string log = folder + "/out.txt";
    const std::string command =
        std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true ") + QT_GAME_EXE +
        " --assets " + QT_ASSETS_DIR + " --size 540x960 --seed 3 --element 0,3,7 --save-dir " + folder +
        " --frames 300 --script " + folder + "/taps.txt --screenshot " + folder + "/page.png@290 > " + log + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (status != 0 && (output.find("Cannot start the video system") != std::string::npos ||
                        output.find("Cannot open a window") != std::string::npos ||
                        output.find("Cannot create an OpenGL") != std::string::npos))
      GTEST_SKIP() << "no offscreen window here";
    ASSERT_EQ(status, 0) << "see " << log;
    Image image;
    ASSERT_TRUE(readPng(folder + "/page.png", 4, image)) << l.name;

    // The paragraph band, between the separator line and the icons.
    const int top = py(-3.8f), bottom = py(-6.7f);
    EXPECT_GT(inkPixelsIn(image, px(-4.0f), top, px(4.0f), bottom), 400) << l.name << ": the paragraph is shown";
    const int margin = kWidth / 50;
    EXPECT_EQ(inkPixelsIn(image, 0, top, margin, bottom), 0) << l.name << ": text meets the left edge";
    EXPECT_EQ(inkPixelsIn(image, kWidth - 1 - margin, top, kWidth - 1, bottom), 0) << l.name << ": right edge";
    // The drawing is there, and the untouched lantern is still gold leaf.
    EXPECT_GT(inkPixelsIn(image, px(-3.5f), py(-1.5f), px(3.5f), py(-2.5f)), 2000) << l.name << ": the drawing";
    // Most of its middle, so a sparkle passing over it does not count.
    int gold = 0;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) gold += isGold(image.at(px(1.075f) + dx, py(2.05f) + dy)) ? 1 : 0;
    EXPECT_GT(gold, 30) << l.name << ": the lantern";
    std::filesystem::remove_all(folder);
  }
}

}  // namespace
}  // namespace qt
