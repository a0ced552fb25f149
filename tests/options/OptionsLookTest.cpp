// The options face in two languages, rendered by SDL's offscreen driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "faces/options/OptionsContent.h"
#include "platform/render/Image.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

constexpr int kWidth = 540, kHeight = 960;

// Face y runs upwards over 16 units with 0 in the middle, while pixel rows run downwards, so one
// unit is 60 rows: y = 4 gives 480 - 240 = 240.
int py(float y) { return static_cast<int>(kHeight / 2.0f - y * kHeight / 16.0f); }

// Soft white label pixels: bright and nearly grey.
bool isLabel(const Image& image, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
  const int r = image.pixels[i], g = image.pixels[i + 1], b = image.pixels[i + 2];
  // The r - b limit drops warm colours: (250, 200, 150) is bright enough in each channel but
  // differs by 100.
  return r > 170 && g > 160 && b > 140 && r - b < 60;
}

// Label pixels of one row of the face, column by column.
std::vector<bool> rowInk(const Image& image, float faceY) {
  std::vector<bool> ink(static_cast<size_t>(kWidth), false);
  // The higher face y is the smaller pixel row, so the loop starts there; the band is half a unit,
  // about 30 rows.
  for (int y = py(faceY + 0.25f); y <= py(faceY - 0.25f); ++y)
    for (int x = 0; x < kWidth; ++x)
      if (isLabel(image, x, y)) ink[static_cast<size_t>(x)] = true;
  return ink;
}

int count(const std::vector<bool>& v) { return static_cast<int>(std::count(v.begin(), v.end(), true)); }

class OptionsLook : public ::testing::Test {
 protected:
  // Two swipes from the start face reach the options; the shot is taken at rest.
  Image shotIn(int language) {
    const std::string folder = test::makeTempFolder("options-look");
    folders.push_back(folder);
    std::ofstream(folder + "/progress.dat") << "{\"language\": " << language << ", \"tutorialDone_Swipe\": true}";
    std::ofstream script(folder + "/swipes.txt");
    for (int start : {60, 140})
      script << start << " down 400 480\n"
             << start + 2 << " move 350 480\n"
             << start + 4 << " move 250 480\n"
             << start + 6 << " move 150 480\n"
             << start + 8 << " up 150 480\n";
    script.close();
    const std::string log = folder + "/out.txt";
    const std::string command =
        std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true ") + QT_GAME_EXE +
        " --assets " + QT_ASSETS_DIR + " --size 540x960 --seed 3 --frames 330 --save-dir " + folder + " --script " +
        folder + "/swipes.txt --screenshot " + folder + "/options.png@320 > " + log + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Image image;
    if (status != 0 && output.find("Cannot") != std::string::npos) {
      skipped = true;
      return image;
    }
    EXPECT_EQ(status, 0) << "see " << log;
    EXPECT_TRUE(readPng(folder + "/options.png", 4, image));
    return image;
  }
  void TearDown() override {
    if (HasFailure()) return;
    for (const auto& f : folders) std::filesystem::remove_all(f);
  }
  std::vector<std::string> folders;
  bool skipped = false;
};

TEST_F(OptionsLook, JapaneseAndGermanLabelsAreDrawnInTheirOwnShapes) {
  const Image japanese = shotIn(22);
  const Image german = shotIn(15);
  if (skipped) GTEST_SKIP() << "no offscreen window here";
  ASSERT_EQ(japanese.width, kWidth);
  ASSERT_EQ(german.width, kWidth);
  // The sound and reset rows: white labels in both, drawn differently (no gyroscope here: no tilt row).
  for (const float row : {OptionsContent::kSoundRowAloneY, -1.3f}) {
    const auto ja = rowInk(japanese, row), de = rowInk(german, row);
    EXPECT_GT(count(ja), 20) << "row " << row;
    EXPECT_GT(count(de), 20) << "row " << row;
    int differ = 0;
    for (size_t x = 0; x < ja.size(); ++x) differ += ja[x] != de[x];
    EXPECT_GT(differ, 10) << "row " << row << " reads the same in both languages";
    // No label runs off the face.
    EXPECT_FALSE(ja.front() || ja.back() || de.front() || de.back()) << "row " << row;
  }
}

}  // namespace
}  // namespace qt
