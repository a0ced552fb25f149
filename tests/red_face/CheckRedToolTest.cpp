#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/SkyLevels.h"

namespace qt {
namespace {

// The content check CI relies on: every shipped red level is proven at its
// ideal score and its stored solution, dragged in the game, perfects it.
TEST(CheckRedTool, EveryShippedLevelIsProvenAndItsSolutionPerfectsItInTheGame) {
  const std::string cmd = std::string("SDL_AUDIODRIVER=dummy \"") + QT_BINARY_DIR "/tools/qtool/qtool\" --assets \"" +
                          QT_ASSETS_DIR + "\" check-red 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
  const int status = pclose(pipe);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find(" passed, 0 failed"), std::string::npos) << out;
  EXPECT_EQ(out.find("FAIL"), std::string::npos) << out;
  // The sky mixes the kinds: its red levels are checked here too.
  const std::vector<std::string> sky = test::skyLocationsIn("/Red/");
  EXPECT_FALSE(sky.empty()) << "the sky has red levels";
  for (const std::string& location : sky)
    EXPECT_NE(out.find("ok   " + location), std::string::npos) << location << " is not checked\n" << out;
}

}  // namespace
}  // namespace qt
