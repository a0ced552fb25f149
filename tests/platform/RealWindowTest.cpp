// The window keys in a real window, on a bare X server without a window
// manager (the hardest desktop for fullscreen): keys go in through XTest as a
// keyboard would send them and the window's size is read back from the server,
// not from what SDL believes. Skipped where no Xvfb or XTest is installed.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Json.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

using namespace std::chrono_literals;

// The few Xlib and XTest calls the test needs, looked up at run time so the
// test builds where the X development files are missing.
struct Xlib {
  using XID = unsigned long;
  void* x11 = nullptr;
  void* xtst = nullptr;
  void* (*openDisplay)(const char*) = nullptr;
  int (*closeDisplay)(void*) = nullptr;
  XID (*defaultRoot)(void*) = nullptr;
  int (*queryTree)(void*, XID, XID*, XID*, XID**, unsigned*) = nullptr;
  int (*fetchName)(void*, XID, char**) = nullptr;
  int (*free)(void*) = nullptr;
  int (*getGeometry)(void*, XID, XID*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*) = nullptr;
  XID (*stringToKeysym)(const char*) = nullptr;
  unsigned char (*keysymToKeycode)(void*, XID) = nullptr;
  int (*sync)(void*, int) = nullptr;
  int (*fakeKey)(void*, unsigned, int, unsigned long) = nullptr;
  using ErrorHandler = int (*)(void*, void*);
  ErrorHandler (*setErrorHandler)(ErrorHandler) = nullptr;

  bool load() {
    x11 = dlopen("libX11.so.6", RTLD_NOW);
    xtst = dlopen("libXtst.so.6", RTLD_NOW);
    if (!x11 || !xtst) return false;
    const auto get = [](void* lib, auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      return fn != nullptr;
    };
    return get(x11, openDisplay, "XOpenDisplay") && get(x11, closeDisplay, "XCloseDisplay") &&
           get(x11, defaultRoot, "XDefaultRootWindow") && get(x11, queryTree, "XQueryTree") &&
           get(x11, fetchName, "XFetchName") && get(x11, free, "XFree") && get(x11, getGeometry, "XGetGeometry") &&
           get(x11, stringToKeysym, "XStringToKeysym") && get(x11, keysymToKeycode, "XKeysymToKeycode") &&
           get(x11, sync, "XSync") && get(x11, setErrorHandler, "XSetErrorHandler") &&
           get(xtst, fakeKey, "XTestFakeKeyEvent");
  }
};

struct Geometry {
  int x = 0, y = 0;
  unsigned width = 0, height = 0;
  bool operator==(const Geometry&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Geometry& g) {
  return o << g.width << "x" << g.height << "+" << g.x << "+" << g.y;
}

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return done();
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int stdoutFd = -1) {
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // A test that dies (a timeout, a crash) takes its server and game along:
  // left running, they would hold ctest's output pipe open and stall the run.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);
  for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
  if (stdoutFd >= 0) dup2(stdoutFd, 1);
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class RealWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
    if (!x_.load()) GTEST_SKIP() << "no libX11 / libXtst";
    // The game opens and closes windows (a probe first), so a window listed a
    // moment ago may be gone when its name is asked: that is a failed call to
    // retry, not a reason for Xlib's default handler to end the test program.
    x_.setErrorHandler([](void*, void*) { return 0; });
    // Xvfb picks a free display number and writes it to the pipe.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    server_ =
        spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {});
    close(fds[1]);
    char number[16] = {};
    // A server that neither starts nor fails must not hang the test.
    pollfd ready{fds[0], POLLIN, 0};
    const ssize_t got = poll(&ready, 1, 20000) == 1 ? read(fds[0], number, sizeof number - 1) : -1;
    close(fds[0]);
    ASSERT_GT(got, 0) << "Xvfb did not start";
    display_ = ":" + std::string(number, std::strcspn(number, "\n"));
    dpy_ = x_.openDisplay(display_.c_str());
    ASSERT_NE(dpy_, nullptr) << display_;
    folder_ = test::makeTempFolder("real-window");
  }
  void TearDown() override {
    if (game_ > 0 && waitpid(game_, nullptr, WNOHANG) == 0) {
      kill(game_, SIGKILL);
      waitpid(game_, nullptr, 0);
    }
    if (dpy_) x_.closeDisplay(dpy_);
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
    if (!folder_.empty() && !HasFailure()) std::filesystem::remove_all(folder_);
  }

  void startGame(const std::vector<std::string>& extra) {
    std::vector<std::string> args = {QT_GAME_EXE, "--save-dir", folder_, "--state", folder_ + "/state.json"};
    args.insert(args.end(), extra.begin(), extra.end());
    game_ = spawn(args, {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy"});
  }

  // The game's top-level window as the X server has it (no window manager: its parent is the root).
  std::optional<Geometry> window() {
    Xlib::XID root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!x_.queryTree(dpy_, x_.defaultRoot(dpy_), &root, &parent, &children, &count)) return std::nullopt;
    std::optional<Geometry> found;
    for (unsigned i = 0; i < count && !found; ++i) {
      char* name = nullptr;
      if (x_.fetchName(dpy_, children[i], &name) && name) {
        if (std::string(name) == "Quarterturn") {
          Geometry g;
          Xlib::XID r = 0;
          unsigned border = 0, depth = 0;
          if (x_.getGeometry(dpy_, children[i], &r, &g.x, &g.y, &g.width, &g.height, &border, &depth)) found = g;
        }
        x_.free(name);
      }
    }
    if (children) x_.free(children);
    return found;
  }
  bool windowIs(const Geometry& wanted) {
    return waitFor([&] { return window() == wanted; }, 5s);
  }

  // "F11", "Escape", "p", "Ctrl+q".
  void press(const std::string& key) {
    const bool ctrl = key.rfind("Ctrl+", 0) == 0;
    const std::string name = ctrl ? key.substr(5) : key;
    const unsigned control = x_.keysymToKeycode(dpy_, x_.stringToKeysym("Control_L"));
    const unsigned code = x_.keysymToKeycode(dpy_, x_.stringToKeysym(name.c_str()));
    // Held and let go as a finger does: a release followed at once by a press
    // of the same key reads as auto-repeat.
    if (ctrl) x_.fakeKey(dpy_, control, 1, 0);
    x_.fakeKey(dpy_, code, 1, 0);
    x_.sync(dpy_, 0);
    std::this_thread::sleep_for(60ms);
    x_.fakeKey(dpy_, code, 0, 0);
    if (ctrl) x_.fakeKey(dpy_, control, 0, 0);
    x_.sync(dpy_, 0);
    std::this_thread::sleep_for(150ms);
  }

  std::string log() { return readFile(folder_ + "/quarterturn.log"); }
  bool logHas(const std::string& line) {
    return waitFor([&] { return log().find(line) != std::string::npos; }, 5s);
  }
  // The exit status, or -1 when the game did not quit in time.
  int exitStatus() {
    int status = 0;
    if (!waitFor([&] { return waitpid(game_, &status, WNOHANG) == game_; }, 10s)) return -1;
    game_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  Xlib x_;
  pid_t server_ = 0, game_ = 0;
  std::string display_, folder_;
  void* dpy_ = nullptr;
};

TEST_F(RealWindow, WindowKeysWorkWithoutAWindowManager) {
  startGame({});
  ASSERT_TRUE(waitFor([&] { return window().has_value() && logHas("First frame presented"); }, 30s)) << log();
  // 1024 pixels high less room for a title bar still holds the 540x960 window, centred.
  const Geometry windowed = *window();
  EXPECT_EQ(windowed.width, 540u);
  EXPECT_EQ(windowed.height, 960u);

  press("F11");
  EXPECT_TRUE(windowIs({0, 0, 1280, 1024})) << "fullscreen fills the display: " << *window();
  press("Escape");
  EXPECT_TRUE(windowIs(windowed)) << "Escape gives the window back: " << *window();
  press("F11");
  EXPECT_TRUE(windowIs({0, 0, 1280, 1024})) << *window();
  press("F11");
  EXPECT_TRUE(windowIs(windowed)) << "F11 toggles: " << *window();

  press("p");
  EXPECT_TRUE(logHas("[Application] Paused"));
  press("p");
  EXPECT_TRUE(logHas("[Application] Resumed"));

  EXPECT_TRUE(logHas("[Desktop] Window 540x960"));
  std::this_thread::sleep_for(300ms);
  std::filesystem::remove(folder_ + "/progress.dat");
  press("Ctrl+q");
  EXPECT_EQ(exitStatus(), 0) << "Ctrl+Q quits";
  EXPECT_TRUE(std::filesystem::exists(folder_ + "/progress.dat")) << "after saving";
  const Json state = Json::parse(readFile(folder_ + "/state.json"));
  EXPECT_NEAR(state["displayWidth"].get<float>(), 9.0f, 1e-3f) << "the game drew for the window it had";
}

TEST_F(RealWindow, StartedFullscreenWithoutAWindowManagerDrawsTheDisplayAndLeavesToAWindow) {
  startGame({"--fullscreen"});
  ASSERT_TRUE(waitFor([&] { return window().has_value() && logHas("First frame presented"); }, 30s)) << log();
  EXPECT_EQ(*window(), (Geometry{0, 0, 1280, 1024}));
  std::this_thread::sleep_for(2500ms);  // the start face has turned in: the box refits at rest
  press("Escape");
  ASSERT_TRUE(waitFor([&] { return window() && window()->height == 960u; }, 5s)) << *window();
  EXPECT_EQ(window()->width, 540u) << "a 9:16 window, not the display's shape";
  EXPECT_TRUE(logHas("[Desktop] Window 540x960")) << "the game is told";
  // The refit waits for the box to rest; under a sanitizer on a busy machine
  // that can take seconds, so wait for it rather than for a fixed time.
  EXPECT_TRUE(waitFor([&] { return log().find("The screen changed shape: 540x960") != std::string::npos; }, 30s))
      << log();
  press("Ctrl+q");
  EXPECT_EQ(exitStatus(), 0);
  const Json state = Json::parse(readFile(folder_ + "/state.json"));
  EXPECT_NEAR(state["displayWidth"].get<float>(), 9.0f, 1e-3f);
}

}  // namespace
}  // namespace qt
