// Swipe hints must read on whatever lies behind them: cream on lacquer and on
// the night sky, ink on the paper of a story page. The hint is found through
// the state snapshot's texts and measured against its own surroundings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "platform/render/Image.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

float luminance(const Image& image, int x, int y) {
  const uint8_t* p = image.at(x, y);
  return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
}

struct Case {
  const char* name;
  int width, height;
  const char* element;  // a story page of a black, green or red world
};

class HintTextLook : public ::testing::TestWithParam<Case> {};

// A story page fills a 9:16 window, so its hint stands on paper; on a
// landscape desktop the page is narrower than the screen and the hint stands
// beside it, on the sky.
TEST_P(HintTextLook, TheTopHintOfAStoryPageStandsOutFromWhatIsBehindIt) {
  const Case c = GetParam();
  const std::string folder = test::makeTempFolder("hint-look");
  const std::string command =
      std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true ") + QT_GAME_EXE +
      " --frames 200 --size " + std::to_string(c.width) + "x" + std::to_string(c.height) + " --seed 1 --save-dir " +
      folder + " --element " + c.element + " --state " + folder + "/state.json --screenshot " + folder +
      "/page.png@199 > " + folder + "/out.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see " << folder << "/out.txt";
  Image image;
  ASSERT_TRUE(readPng(folder + "/page.png", 4, image));
  ASSERT_EQ(image.width, c.width);
  const Json state = Json::parse(FileSystem::readFile(folder + "/state.json").value_or("{}"), nullptr, false);
  ASSERT_TRUE(state.contains("texts")) << "see " << folder;
  const Json* hint = nullptr;
  for (const Json& t : state["texts"])
    if (t["object"].get<std::string>().find("TopSwipeText") != std::string::npos) hint = &t;
  ASSERT_NE(hint, nullptr) << state["texts"].dump();

  // The text plane is where the face would be for the screen's height: 16 units high.
  const float unit = static_cast<float>(c.height) / 16;
  const auto px = [&](float x) { return static_cast<int>(static_cast<float>(c.width) / 2 + x * unit); };
  const auto py = [&](float y) { return static_cast<int>(static_cast<float>(c.height) / 2 - y * unit); };
  const int x0 = px((*hint)["min"][0].get<float>()), x1 = px((*hint)["max"][0].get<float>());
  const int y0 = py((*hint)["max"][1].get<float>()), y1 = py((*hint)["min"][1].get<float>());
  ASSERT_GT(x1 - x0, 4);
  // What is behind it: a band left of the word at its height (stars make the median the fair measure).
  std::vector<float> around;
  for (int y = y0; y <= y1; ++y)
    for (int x = std::max(0, x0 - (x1 - x0)); x < x0 - 2; ++x) around.push_back(luminance(image, x, y));
  ASSERT_FALSE(around.empty());
  std::nth_element(around.begin(), around.begin() + static_cast<long>(around.size() / 2), around.end());
  const float background = around[around.size() / 2];
  int letters = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) letters += std::abs(luminance(image, x, y) - background) > 90 ? 1 : 0;
  EXPECT_GT(letters, (x1 - x0) * (y1 - y0) / 12)
      << "the hint does not stand out from a background of luminance " << background << ", see " << folder;
  if (!HasFailure()) std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Screens, HintTextLook,
                         ::testing::Values(Case{"onPaper", 540, 960, "0,3,7"}, Case{"onGreenPaper", 540, 960, "0,1,5"},
                                           Case{"onRedPaper", 540, 960, "0,2,7"},
                                           Case{"besideThePage", 1280, 1024, "0,3,7"}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qt
