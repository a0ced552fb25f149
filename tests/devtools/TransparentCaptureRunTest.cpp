// The transparent screenshot in the running game: the T key mid-turn writes a
// picture in which only the box is opaque, with no read-outs drawn over it,
// and the frames around it look as always.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

struct Region {
  int x0, y0, x1, y1;
};

struct Count {
  int transparent = 0, opaque = 0, white = 0, pixels = 0;
};

Count countIn(const Image& image, const Region& r) {
  Count c;
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) {
      const uint8_t* p = image.at(x, y);
      ++c.pixels;
      c.transparent += p[3] == 0 ? 1 : 0;
      c.opaque += p[3] == 255 ? 1 : 0;
      c.white += p[0] > 220 && p[1] > 220 && p[2] > 220 ? 1 : 0;
    }
  return c;
}

TEST(CaptureTransparentRun, TheBoxAloneIsOpaqueAndTheFramesAroundAreAsAlways) {
  namespace fs = std::filesystem;
  const std::string folder = test::makeTempFolder("transparent-run");
  // A turn to the right from frame 130 leaves the night visible in a strip at
  // the right edge; T is pressed mid-turn.
  std::ofstream(folder + "/script.txt") << "130 key Right\n146 key T\n";
  const std::string command =
      "cd " + folder + " && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true " +
      QT_GAME_EXE + " --mode developer --frames 150 --size 540x960 --seed 1 --save-dir " + folder +
      "/save --script script.txt --screenshot before.png@145 --screenshot after.png@147" + " > out.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see " << folder << "/out.txt";

  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder + "/ScreenshotsTransparent"))
    files.push_back(entry.path().filename().string());
  ASSERT_EQ(files.size(), 1u) << "one picture for one press";
  EXPECT_TRUE(std::regex_match(files[0], std::regex(R"(\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d_cam00_\.png)"))) << files[0];

  Image transparent, before, after;
  ASSERT_TRUE(readPng(folder + "/ScreenshotsTransparent/" + files[0], 4, transparent));
  ASSERT_TRUE(readPng(folder + "/before.png", 4, before));
  ASSERT_TRUE(readPng(folder + "/after.png", 4, after));
  ASSERT_EQ(transparent.width, 540);
  ASSERT_EQ(transparent.height, 960);

  const Region strip{515, 120, 535, 840};  // beside the turning box
  const Region box{120, 300, 300, 700};    // the start face's middle
  const Region overlay{5, 5, 330, 280};    // the developer log and read-outs
  const Count stripShot = countIn(transparent, strip);
  EXPECT_EQ(stripShot.transparent, stripShot.pixels) << "nothing but the box is drawn";
  const Count boxShot = countIn(transparent, box);
  EXPECT_EQ(boxShot.opaque, boxShot.pixels) << "the box is fully opaque";
  EXPECT_EQ(countIn(transparent, overlay).white, 0) << "no read-out or log text over the picture";

  for (const auto& [name, frame] : {std::pair<const char*, const Image&>{"before", before}, {"after", after}}) {
    const Count s = countIn(frame, strip);
    EXPECT_EQ(s.opaque, s.pixels) << name;
    // The night is drawn there, brighter than the camera's clear colour.
    int blue = 0;
    for (int y = strip.y0; y <= strip.y1; ++y) blue += frame.at(525, y)[2] > 16 ? 1 : 0;
    EXPECT_GT(blue, (strip.y1 - strip.y0) / 2) << name << ": the sky is shown";
    EXPECT_GT(countIn(frame, overlay).white, 200) << name << ": the developer log is on screen";
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace qt
