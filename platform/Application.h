#pragma once
// Application services and the program's run loop.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Json.h"

namespace qt {

class Scene;

enum class PlatformKind { Desktop, Web, Mobile };

struct LaunchOptions {
  bool headless = false;
  int64_t frames = -1;  // stop after this many frames; -1 runs until quit
  int width = 540;
  int height = 960;
  bool sizeGiven = false;  // --size: the window keeps it even when the display is smaller
  float dpi = 0;           // 0: ask the display
  std::string mode = "release";
  std::string saveDir;
  std::string assetsDir;
  uint64_t seed = 0;
  bool seedGiven = false;
  bool fullscreen = false;
  std::string scriptFile;
  std::string stateFile;
  std::vector<std::pair<std::string, int64_t>> screenshots;  // file, frame
  std::map<std::string, std::string> extra;                  // options the game defines ("" for a switch)
  // Set by the game before the backend starts (GameHooks::adjustOptions):
  bool offscreen = false;       // a window that is never shown (SDL's offscreen driver)
  bool fixedStep = false;       // 1/60 s frames as fast as they go, as with --script
  bool renderOnDemand = false;  // draw only the frames a screenshot is taken of
};

// What the game gives the run loop.
struct GameHooks {
  std::string title = "Quarterturn";
  // Options with a value that the game reads from LaunchOptions::extra, with their help text.
  std::vector<std::pair<std::string, std::string>> extraOptions;
  // Options without a value (present in LaunchOptions::extra as ""), with their help text.
  std::vector<std::pair<std::string, std::string>> extraSwitches;
  // More lines for --help, after the window's keys.
  std::string extraHelp;
  // Called after parsing, before the backend starts: the game may set the run's rendering options.
  std::function<void(LaunchOptions&)> adjustOptions;
  std::function<void(Scene&)> buildScene;
  // Adds the game's keys to the --state snapshot.
  std::function<void(Json&)> writeState;
};

class Application {
 public:
  static const LaunchOptions& options();
  static bool isHeadless();

  static int screenWidth();
  static int screenHeight();
  static float dpi();

  static void setTargetFrameRate(int fps);
  static int targetFrameRate();
  // -1 keeps the display awake while the game runs.
  static void setSleepTimeout(int timeout);
  static int sleepTimeout();

  static PlatformKind platform();
  static bool isMobilePlatform();
  // The device language as a system-language number (English 10, German 15, ...).
  static int systemLanguage();
  static const std::string& persistentDataPath();
  // False when another running game holds the data folder: this one must not
  // write its files there.
  static bool ownsDataFolder();
  // Why it does not ("another running game owns the data folder", ...).
  static const std::string& dataFolderRefusal();
  // Opens an http(s) link in the system browser, without a shell.
  static bool openURL(const std::string& url);
  static void quit();
  // Writes a PNG of the frame being made now, once it is drawn; `keepAlpha`
  // keeps the cameras' background alpha (the window itself is opaque).
  static void requestScreenshot(const std::string& file, bool keepAlpha = false);

  // Parses the command line; false with a message for the user on bad input.
  static bool parseOptions(const std::vector<std::string>& args, const GameHooks& hooks, LaunchOptions& out,
                           std::string& message);
  static std::string usage(const GameHooks& hooks);
  // Maps a locale such as "de_DE.UTF-8" or "zh-Hans" to a system-language number.
  static int languageFromLocale(const std::string& locale);

  // The --state snapshot of the running game, as compact JSON; nothing when no game runs.
  static std::optional<std::string> stateSnapshot();
  // The text of the --state file for `scene`, as written at exit.
  static std::string stateText(const GameHooks& hooks, const Scene& scene);

  // Test and tool support: services without running the loop.
  static void setupForTests(const LaunchOptions& options);

 private:
  friend int runApplication(int argc, char** argv, const GameHooks& hooks);
  friend class DesktopBackend;
  friend class HeadlessBackend;
  friend class WebBackend;
  static void setScreen(int width, int height, float dpi);
};

int runApplication(int argc, char** argv, const GameHooks& hooks);

}  // namespace qt
