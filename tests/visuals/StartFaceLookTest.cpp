// The start face as the player sees it: the game runs in a window of SDL's
// offscreen driver and the screenshots are read back pixel by pixel.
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

struct Rgb {
  float r, g, b;
};

Rgb pixel(const Image& image, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
  return {image.pixels[i] / 255.0f, image.pixels[i + 1] / 255.0f, image.pixels[i + 2] / 255.0f};
}

// Leaf gold: bright, warm, clearly more red and green than blue. The lacquer
// is dark and the texts soft white, so neither passes.
bool isGold(const Rgb& c) { return c.r > 0.5f && c.g > 0.32f && c.r - c.b > 0.25f && c.g - c.b > 0.12f; }

int goldPixelsIn(const Image& image, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += isGold(pixel(image, x, y)) ? 1 : 0;
  return n;
}

// Pixel of a face-space point on the front face at rest.
int px(float x) { return static_cast<int>(kWidth / 2.0f + x * kPixelsPerUnit); }
int py(float y) { return static_cast<int>(kHeight / 2.0f - y * kPixelsPerUnit); }

class StartFaceLook : public ::testing::Test {
 protected:
  void SetUp() override { folder = test::makeTempFolder("start-look"); }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(folder);
  }

  // Runs the game and loads the shots; skips when no offscreen window opens.
  void run(const std::string& arguments) {
    const std::string log = folder + "/out.txt";
    const std::string command =
        std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true ") + QT_GAME_EXE +
        " --assets " + QT_ASSETS_DIR + " --size " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
        " --seed 3 --save-dir " + folder + " " + arguments + " > " + log + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (status != 0 && (output.find("Cannot start the video system") != std::string::npos ||
                        output.find("Cannot open a window") != std::string::npos ||
                        output.find("Cannot create an OpenGL") != std::string::npos))
      GTEST_SKIP() << "no offscreen window here";
    ASSERT_EQ(status, 0) << "see " << log;
  }

  Image shot(const std::string& name) {
    Image image;
    EXPECT_TRUE(readPng(folder + "/" + name, 4, image)) << name;
    EXPECT_EQ(image.width, kWidth);
    EXPECT_EQ(image.height, kHeight);
    return image;
  }

  std::string folder;
};

TEST_F(StartFaceLook, EmblemTitleAndTheOpenSwipesArrowAtRest) {
  // Release mode: no developer messages over the face. An empty script gives
  // fixed 1/60 s frames, so frame 320 is the same moment on a loaded machine.
  const std::string script = folder + "/none.txt";
  std::ofstream(script) << "# no input\n";
  run("--mode release --frames 330 --script " + script + " --screenshot " + folder + "/early.png@120 --screenshot " +
      folder + "/rest.png@320");
  if (IsSkipped()) return;
  const Image rest = shot("rest.png");
  ASSERT_FALSE(rest.pixels.empty());

  // The ensō is a ring of gold around a dark middle, 3 to 3.8 units across.
  const int cx = px(0), cy = py(1.9f);
  EXPECT_GT(goldPixelsIn(rest, px(1.1f), cy - 4, px(1.75f), cy + 4), 40) << "the stroke's right side";
  EXPECT_GT(goldPixelsIn(rest, cx - 4, py(1.9f - 1.1f), cx + 4, py(1.9f - 1.75f)), 40) << "the stroke's bottom";
  EXPECT_EQ(goldPixelsIn(rest, cx - 12, cy - 12, cx + 12, cy + 12), 0) << "the middle stays lacquer";

  // The title in gold under the emblem.
  EXPECT_GT(goldPixelsIn(rest, px(-2.0f), py(-0.3f), px(2.0f), py(-0.8f)), 150) << "\"Quarterturn\"";

  // Only the right swipe is open on the start face: its arrow has slid in at
  // the right edge near the bottom, the left one stays out of sight.
  const int arrowTop = py(-6.6f), arrowBottom = py(-7.4f);
  EXPECT_GT(goldPixelsIn(rest, px(3.5f), arrowTop, kWidth - 1, arrowBottom), 15) << "right arrow";
  EXPECT_EQ(goldPixelsIn(rest, 0, arrowTop, px(-3.5f), arrowBottom), 0) << "no left arrow";

  // The emblem swells: two moments of its breath differ in size.
  const Image early = shot("early.png");
  ASSERT_FALSE(early.pixels.empty());
  const auto ringWidth = [&](const Image& image) {
    int n = 0;
    for (int x = cx; x < kWidth; ++x) n += isGold(pixel(image, x, cy)) ? 1 : 0;
    return n;
  };
  int outer = 0, outerEarly = 0;
  for (int x = kWidth - 1; x > cx; --x)
    if (isGold(pixel(rest, x, cy))) {
      outer = x;
      break;
    }
  for (int x = kWidth - 1; x > cx; --x)
    if (isGold(pixel(early, x, cy))) {
      outerEarly = x;
      break;
    }
  EXPECT_GT(ringWidth(rest), 4);
  EXPECT_NE(outer, outerEarly) << "the emblem keeps one size";
}

TEST_F(StartFaceLook, TheTurnCarriesTheEmblemAwayAndTheArrowsHide) {
  const std::string script = folder + "/script.txt";
  std::ofstream(script) << "130 key Right\n";
  run("--mode release --frames 160 --script " + script + " --screenshot " + folder + "/turn.png@150");
  if (IsSkipped()) return;
  const Image turn = shot("turn.png");
  ASSERT_FALSE(turn.pixels.empty());
  // Mid-turn the start face has swung to the left, emblem and all.
  EXPECT_EQ(goldPixelsIn(turn, px(1.1f), py(1.9f) - 4, px(1.75f), py(1.9f) + 4), 0);
  EXPECT_GT(goldPixelsIn(turn, 0, py(3.5f), kWidth / 2, py(0.3f)), 200);
  // Indicators are hidden while the box turns.
  EXPECT_EQ(goldPixelsIn(turn, px(3.5f), py(-6.6f), kWidth - 1, py(-7.4f)), 0);
}

}  // namespace
}  // namespace qt
