#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Application.h"
#include "platform/DesktopKeys.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

TEST(DesktopKeys, WindowKeysAsPlayersExpect) {
  struct Case {
    const char* key;
    WindowKeyContext context;
    WindowKeyAction expected;
  };
  const Case cases[] = {
      {"Escape", {false, true, false}, WindowKeyAction::LeaveFullscreen},
      {"Escape", {false, false, false}, WindowKeyAction::None},  // a window stays a window
      {"F11", {false, false, false}, WindowKeyAction::ToggleFullscreen},
      {"F11", {false, true, false}, WindowKeyAction::ToggleFullscreen},
      {"Q", {true, false, false}, WindowKeyAction::Quit},
      {"Q", {false, false, false}, WindowKeyAction::None},
      {"P", {false, false, false}, WindowKeyAction::TogglePause},
      {"P", {false, false, true}, WindowKeyAction::None},  // a cheat key in developer mode
      {"Right", {false, false, false}, WindowKeyAction::None},
      {"Up", {false, true, false}, WindowKeyAction::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(windowKeyAction(c.key, c.context), c.expected)
        << c.key << " ctrl " << c.context.ctrl << " fullscreen " << c.context.fullscreen;
}

TEST(DesktopKeys, DefaultWindowFitsTheDisplayKeepingItsShape) {
  struct Case {
    WindowSize usable;
    WindowSize expected;
  };
  const Case cases[] = {
      {{1920, 1200}, {540, 960}},  // fits as it is
      {{1280, 1024}, {540, 960}},  // 1024 high less the title bar: just fits
      {{1280, 1000}, {526, 936}},  // a little less: shrinks, 9:16 kept
      {{1280, 768}, {396, 704}},   // a small laptop: 9:16 kept
      {{300, 1200}, {300, 533}},   // narrow: width decides
      {{0, 0}, {540, 960}},        // nothing known: keep the preferred size
  };
  for (const Case& c : cases) {
    const WindowSize got = fitWindowToDisplay({540, 960}, c.usable, 64);
    EXPECT_EQ(got.width, c.expected.width) << c.usable.width << "x" << c.usable.height;
    EXPECT_EQ(got.height, c.expected.height) << c.usable.width << "x" << c.usable.height;
  }
}

TEST(Usage, EveryOptionsHelpStartsInOneColumn) {
  GameHooks hooks;
  hooks.extraOptions = {{"--element", "start on universe,world,element"}, {"--document-everything", "long name"}};
  std::istringstream text(Application::usage(hooks));
  std::string line;
  size_t column = std::string::npos;
  int options = 0;
  while (std::getline(text, line) && !line.empty()) {
    if (line.rfind("  --", 0) != 0) continue;
    // The help starts after the first run of two or more spaces following the option.
    const size_t gap = line.find("  ", 2);
    ASSERT_NE(gap, std::string::npos) << line;
    const size_t start = line.find_first_not_of(' ', gap);
    if (column == std::string::npos) column = start;
    EXPECT_EQ(start, column) << line;
    ++options;
  }
  EXPECT_GE(options, 14);
  EXPECT_NE(Application::usage(hooks).find("Ctrl+Q"), std::string::npos);
}

// OpenAL Soft's wave backend writes the real data length into the header only
// when the device is closed: a placeholder length means the game never closed it.
TEST(DesktopRun, ClosesTheSoundDeviceAtExit) {
  const std::string folder = test::makeTempFolder("close-audio");
  const std::string output = folder + "/out.wav";
  const std::string ini = folder + "/alsoft.ini";
  std::ofstream(ini) << "[general]\ndrivers=wave\n[wave]\nfile=" << output << "\n";
  const std::string command = std::string("ALSOFT_CONF='") + ini + "' SDL_VIDEODRIVER=offscreen '" + QT_GAME_EXE +
                              "' --frames 30 --save-dir '" + folder + "' 2>'" + folder + "/stderr.txt'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream err(folder + "/stderr.txt");
  std::ostringstream errors;
  errors << err.rdbuf();
  EXPECT_EQ(errors.str().find("not closed"), std::string::npos) << errors.str();
  if (!std::filesystem::exists(output)) GTEST_SKIP() << "OpenAL Soft did not open its wave backend";
  std::ifstream in(output, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string wav = bytes.str();
  ASSERT_GE(wav.size(), 44u);
  const auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(wav[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(wav[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(wav[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(wav[at + 3])) << 24;
  };
  EXPECT_EQ(u32(4), wav.size() - 8) << "the RIFF length is still a placeholder";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qt
