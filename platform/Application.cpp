/*
 * Takes the game from its command line to its last frame. The launch options and the state these
 * steps share live in one AppState, which Application's static methods read and change.
 * runApplication claims the data folder, sets assets and seed, and opens a backend; a RunLoop on
 * the heap then takes input, steps the scene, draws it and saves due screenshots, one frame at a
 * time. A plain loop drives it on the desktop and the page's frame callback in the browser. Both
 * end in endRun, where the order of closing matters.
 */
#include "platform/Application.h"

#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <SDL.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "platform/Backend.h"
#include "platform/FileSystem.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SaveNotice.h"
#include "platform/Scene.h"
#include "platform/Script.h"
#include "platform/audio/Audio.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebStorage.h"
#endif

namespace qt {

namespace {
struct AppState {
  LaunchOptions options;
  int width = 540, height = 960;
  float dpi = 0;
  int targetFps = 60;
  int sleepTimeout = 0;
  std::string dataPath = ".";
  // Borrowed from currentBackend, which owns it. It is null until init has succeeded and again
  // once the run ends, so callers outside the run test it.
  Backend* backend = nullptr;
  bool quitRequested = false;
  bool ownsDataFolder = true;
  std::string folderRefusal;  // why this game does not write into its data folder
  // Both locks are held as long as these objects live; endRun lets them go.
  std::unique_ptr<FileLock> dataLock;
  std::unique_ptr<FileLock> secondLock;
  std::vector<std::pair<std::string, bool>> requestedShots;  // file, keep alpha
};
// Built at the first call, so it is ready even for code that runs before main.
AppState& app() {
  static AppState s;
  return s;
}

// Far above any scripted session (a million events is about 20 MB).
constexpr size_t kMaxScriptBytes = 64u << 20;

// Takes the whole string or fails: "12x" stops after two of three characters and gives false,
// though out already holds 12. Empty text and numbers too large for 64 bits throw inside stoll and
// give false too.
bool parseInt64(const std::string& s, int64_t& out) {
  try {
    size_t used = 0;
    out = std::stoll(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

std::string executableFolder() {
  // The link exists on Linux; where it cannot be read, the current folder stands in.
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : self.parent_path().string();
}

std::string findAssets(const std::string& given) {
  if (!given.empty()) return given;
  const std::string exe = executableFolder();
  // The first folder that exists wins: beside the program, one level up, then an installed layout.
  // A folder given by the user is returned above without this check.
  for (const std::string& candidate : {exe + "/assets", exe + "/../assets", exe + "/../share/quarterturn/assets"}) {
    std::error_code ec;
    if (std::filesystem::is_directory(candidate, ec)) return std::filesystem::weakly_canonical(candidate, ec).string();
  }
  // With no candidate found this still names a path, so callers must not take the result as proof
  // that the folder exists.
  return exe + "/assets";
}

#ifdef __EMSCRIPTEN__
// The page mounts the browser's persistent storage here before the game starts.
std::string defaultDataFolder() { return "/persistent"; }

EM_JS(void, qt_browser_language, (char* out, int size), {
  var lang = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
  stringToUTF8(lang, out, size);
});

int detectSystemLanguage() {
  char lang[64] = {};
  qt_browser_language(lang, sizeof lang);
  return Application::languageFromLocale(lang[0] ? lang : "en");
}

// The clock counts milliseconds with a fraction; scaling before the cast keeps the finer digits,
// so that runs started close together differ.
uint64_t clockSeed() { return static_cast<uint64_t>(emscripten_get_now() * 1000.0) ^ 0x9e3779b97f4a7c15ull; }
#else
std::string defaultDataFolder() {
  // An empty XDG_DATA_HOME counts as unset (~/.local/share), not as the root folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) ::unsetenv("XDG_DATA_HOME");
  // SDL hands over a string the caller must free, ending in a separator. The trailing slashes are
  // cut so that later joins with "/" do not double them.
  char* pref = SDL_GetPrefPath("Quarterturn", "quarterturn");
  if (!pref) return ".";
  std::string path(pref);
  SDL_free(pref);
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

int detectSystemLanguage() {
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    int code = -1;
    if (locales[0].language) {
      // Joined as in a locale name: "pt" and "BR" become "pt_BR", which gives 28. The country
      // matters for Chinese, where it picks the script.
      std::string loc = locales[0].language;
      if (locales[0].country) loc += std::string("_") + locales[0].country;
      code = Application::languageFromLocale(loc);
    }
    SDL_free(locales);
    // A language outside the table comes back as 42 and is returned as well; the environment is
    // asked when SDL names no language.
    if (code >= 0) return code;
  }
  // In the order in which POSIX lets these variables override one another; the first that is not
  // empty decides.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return Application::languageFromLocale(v);
  }
  return 10;
}

uint64_t clockSeed() { return static_cast<uint64_t>(SDL_GetPerformanceCounter()); }
#endif
}  // namespace

const LaunchOptions& Application::options() { return app().options; }
bool Application::isHeadless() { return app().options.headless; }
int Application::screenWidth() { return app().width; }
int Application::screenHeight() { return app().height; }
float Application::dpi() { return app().dpi; }
void Application::setTargetFrameRate(int fps) { app().targetFps = fps; }
int Application::targetFrameRate() { return app().targetFps; }

void Application::setSleepTimeout(int timeout) {
  app().sleepTimeout = timeout;
  // A timeout of -1 means the screen stays on. Before a backend exists the value is just stored,
  // and RunLoop applies it when it starts.
  if (app().backend) app().backend->setKeepAwake(timeout == -1);
}
int Application::sleepTimeout() { return app().sleepTimeout; }

PlatformKind Application::platform() {
#if defined(__EMSCRIPTEN__)
  return PlatformKind::Web;
#elif defined(__ANDROID__) || defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
  return PlatformKind::Mobile;
#else
  return PlatformKind::Desktop;
#endif
}
bool Application::isMobilePlatform() { return platform() == PlatformKind::Mobile; }

int Application::systemLanguage() {
  // Asked once and kept, so a language changed in the system during the run is not noticed.
  static const int language = detectSystemLanguage();
  return language;
}

const std::string& Application::persistentDataPath() { return app().dataPath; }
bool Application::ownsDataFolder() { return app().ownsDataFolder; }
const std::string& Application::dataFolderRefusal() { return app().folderRefusal; }

bool Application::openURL(const std::string& url) {
  // Only web links and the stores' application links: a link is never a way
  // to run something on the machine.
  const auto starts = [&url](const char* scheme) { return url.rfind(scheme, 0) == 0; };
  const bool web = starts("https://") || starts("http://") || starts("market://") || starts("itms-apps://") ||
                   starts("appstream://");
  // A line break or another control character refuses the link even when its scheme is on the
  // list.
  const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
  if (!web || !clean) {
    Log::warning("[Application] Refused to open a link that is not a web address: " + url);
    return false;
  }
  Log::info("[Application] Opening " + url);
  return app().backend ? app().backend->openURL(url) : false;
}

// Sets a flag that RunLoop reads at the end of a frame, so the current frame is still finished and
// drawn.
void Application::quit() { app().quitRequested = true; }

void Application::requestScreenshot(const std::string& file, bool keepAlpha) {
  // Waits in the list until the scene has stepped, so a request made during a step shows the frame
  // of that same step.
  app().requestedShots.emplace_back(file, keepAlpha);
}

void Application::setScreen(int width, int height, float dpi) {
  app().width = width;
  app().height = height;
  app().dpi = dpi;
}

int Application::languageFromLocale(const std::string& locale) {
  std::string lang;
  // Cuts the language off at the first separator: "pt_BR.UTF-8" leaves "pt".
  for (char c : locale) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  std::string lower;
  for (char c : locale) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lang == "zh") {
    // The region or script is looked up in the whole name, since the cut above lost it: "zh_TW"
    // and "zh-Hant" give 41, "zh_CN" gives 40.
    const bool traditional = lower.find("hant") != std::string::npos || lower.find("_tw") != std::string::npos ||
                             lower.find("-tw") != std::string::npos || lower.find("_hk") != std::string::npos ||
                             lower.find("-hk") != std::string::npos;
    return traditional ? 41 : 40;
  }
  // The platform's system-language numbering.
  static const std::map<std::string, int> codes = {
      {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"cs", 7},  {"da", 8},  {"nl", 9},
      {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14}, {"de", 15}, {"el", 16}, {"he", 17}, {"hu", 18},
      {"is", 19}, {"id", 20}, {"it", 21}, {"ja", 22}, {"ko", 23}, {"lv", 24}, {"lt", 25}, {"nb", 26}, {"no", 26},
      {"nn", 26}, {"pl", 27}, {"pt", 28}, {"ro", 29}, {"ru", 30}, {"hr", 31}, {"sr", 31}, {"sk", 32}, {"sl", 33},
      {"es", 34}, {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39}};
  const auto it = codes.find(lang);
  // "C" and "POSIX" are the locales of a system with no language set, and "C.UTF-8" is cut to "c"
  // as well; they count as English. Other names missing from the table give 42.
  if (lang == "c" || lang == "posix" || lang.empty()) return 10;
  return it == codes.end() ? 42 : it->second;
}

std::string Application::usage(const GameHooks& hooks) {
  std::vector<std::pair<std::string, std::string>> rows = {
      {"--headless", "run without a window, sound or GL (fixed 1/60 s frames)"},
      {"--frames N", "stop after N frames"},
      {"--size WxH", "window size in pixels (default: 540x960, smaller on small displays)"},
      {"--dpi N", "dots per inch to report"},
      {"--mode M", "release | developer | store-previews | exhibition"},
      {"--save-dir DIR", "folder of the save file and log"},
      {"--assets DIR", "assets folder"},
      {"--seed N", "seed of the random generator"},
      {"--fullscreen", "fill the screen"},
      {"--script FILE", "scripted input (FRAME down|move|up X Y, FRAME key NAME, FRAME pause|resume)"},
      {"--state FILE", "write a JSON snapshot of the game at exit"},
      {"--screenshot FILE@FRAME", "write a PNG of that frame (repeatable)"},
  };
  // The game's own options join before the column is measured, so a long name among them moves the
  // help texts of all rows together.
  for (const auto& [name, help] : hooks.extraOptions) rows.emplace_back(name + " VALUE", help);
  for (const auto& [name, help] : hooks.extraSwitches) rows.emplace_back(name, help);
  rows.emplace_back("--help", "this text");
  size_t column = 0;
  for (const auto& row : rows) column = std::max(column, row.first.size());
  std::string u = "Usage: quarterturn [options]\n";
  // Pads to two blanks beyond the longest name: if that has 23 characters, "--help" with 6 gets 19
  // blanks.
  for (const auto& [name, help] : rows) u += "  " + name + std::string(column + 2 - name.size(), ' ') + help + "\n";
  u += "\nKeys in the window:\n"
       "  drag (mouse or finger)  turn the box, draw lines and paths\n"
       "  arrow keys              turn the box where a swipe is open\n"
       "  P                       pause and resume (saves the progress)\n"
       "  F11                     fullscreen on and off\n"
       "  Escape                  leave fullscreen\n"
       "  Ctrl+Q                  save and quit (as the window's close button)\n";
  u += hooks.extraHelp;
  return u;
}

// On false, message holds the reason, or the word "help" when the user asked for it;
// runApplication tells the two apart to choose the exit code. Options read before a mistake stay
// set in o.
bool Application::parseOptions(const std::vector<std::string>& args, const GameHooks& hooks, LaunchOptions& o,
                               std::string& message) {
  // Moves i onto the value, so the loop does not read it again as an option. Whatever follows is
  // taken, even a word that starts with dashes.
  auto need = [&](size_t& i, std::string& value) {
    if (i + 1 >= args.size()) {
      message = args[i] + " needs a value";
      return false;
    }
    value = args[++i];
    return true;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    if (a == "--help" || a == "-h") {
      message = "help";
      return false;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--frames") {
      if (!need(i, v)) return false;
      // The comma sets the message and returns false in one statement. A negative count is refused
      // because it means "no limit" to RunLoop; 0 still runs one frame, as the count is checked
      // after the step.
      if (!parseInt64(v, o.frames) || o.frames < 0) return message = "--frames takes a whole number", false;
    } else if (a == "--size") {
      if (!need(i, v)) return false;
      const auto x = v.find('x');
      int64_t w = 0, h = 0;
      // The missing "x" is tested first, so the parts are not cut at a position that does not
      // exist. The limits also make the casts to int below lossless.
      if (x == std::string::npos || !parseInt64(v.substr(0, x), w) || !parseInt64(v.substr(x + 1), h) || w < 16 ||
          h < 16 || w > 16384 || h > 16384)
        return message = "--size takes WIDTHxHEIGHT, e.g. 1080x1920", false;
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
      o.sizeGiven = true;
    } else if (a == "--dpi") {
      if (!need(i, v)) return false;
      int64_t d = 0;
      if (!parseInt64(v, d) || d < 0) return message = "--dpi takes a whole number", false;
      o.dpi = static_cast<float>(d);
    } else if (a == "--mode") {
      if (!need(i, v)) return false;
      if (v != "release" && v != "developer" && v != "store-previews" && v != "exhibition")
        return message = "--mode is release, developer, store-previews or exhibition", false;
      o.mode = v;
    } else if (a == "--save-dir") {
      if (!need(i, o.saveDir)) return false;
    } else if (a == "--assets") {
      if (!need(i, o.assetsDir)) return false;
    } else if (a == "--seed") {
      if (!need(i, v)) return false;
      int64_t s = 0;
      if (!parseInt64(v, s)) return message = "--seed takes a whole number", false;
      // A negative seed wraps around: -1 becomes the largest 64-bit value. The flag beside it lets
      // 0 count as a seed of its own.
      o.seed = static_cast<uint64_t>(s);
      o.seedGiven = true;
    } else if (a == "--script") {
      if (!need(i, o.scriptFile)) return false;
    } else if (a == "--state") {
      if (!need(i, o.stateFile)) return false;
    } else if (a == "--screenshot") {
      if (!need(i, v)) return false;
      const auto at = v.rfind('@');
      int64_t frame = 0;
      if (at == std::string::npos || at == 0 || !parseInt64(v.substr(at + 1), frame) || frame < 1)
        return message = "--screenshot takes FILE@FRAME", false;
      o.screenshots.emplace_back(v.substr(0, at), frame);
    } else if (std::any_of(hooks.extraSwitches.begin(), hooks.extraSwitches.end(),
                           [&](const auto& e) { return e.first == a; })) {
      // A switch has no value; its key being present is the signal. The game's own names are
      // looked at after the built-in ones, so they cannot replace them.
      o.extra[a] = "";
    } else {
      const auto extra = std::find_if(hooks.extraOptions.begin(), hooks.extraOptions.end(),
                                      [&](const auto& e) { return e.first == a; });
      if (extra == hooks.extraOptions.end()) return message = "unknown option " + a, false;
      if (!need(i, v)) return false;
      o.extra[a] = v;
    }
  }
  return true;
}

void Application::setupForTests(const LaunchOptions& options) {
  // The state is one object for the whole process, so what an earlier test left must be put back
  // here. The data path and the assets root stay as they were when the options name none.
  AppState& s = app();
  s.options = options;
  s.width = options.width;
  s.height = options.height;
  s.dpi = options.dpi;
  s.targetFps = 60;
  s.sleepTimeout = 0;
  s.quitRequested = false;
  s.ownsDataFolder = true;
  s.folderRefusal.clear();
  s.backend = nullptr;
  s.requestedShots.clear();
  SaveNotice::clear();
  if (!options.saveDir.empty()) s.dataPath = options.saveDir;
  if (!options.assetsDir.empty()) Resources::setAssetsRoot(options.assetsDir);
}

namespace {
void applyScriptEvent(const ScriptEvent& e, Scene& scene) {
  // Scripts count y down from the top, the input up from the bottom: at a height of 960, y 100
  // becomes 860. The height is the current one, so a resize earlier in the same frame already
  // counts.
  const Vector2 pos{e.x, static_cast<float>(Application::screenHeight()) - e.y};
  switch (e.kind) {
    case ScriptEvent::Kind::Down:
      Input::pressMouse(pos);
      break;
    case ScriptEvent::Kind::Move:
      Input::moveMouse(pos);
      break;
    case ScriptEvent::Kind::Up:
      Input::releaseMouse(pos);
      break;
    case ScriptEvent::Kind::Key:
      Input::pressKey(e.key);
      break;
    case ScriptEvent::Kind::Pause:
      // Tells the scene alone. RunLoop's own paused flag does not change, so frames go on being
      // stepped after a scripted pause.
      scene.notifyPause(true);
      break;
    case ScriptEvent::Kind::Resume:
      scene.notifyPause(false);
      break;
    case ScriptEvent::Kind::Resize:
      // As a window resized or a phone turned: the game sees the new size from this frame on.
      app().width = static_cast<int>(e.x);
      app().height = static_cast<int>(e.y);
      break;
  }
}

Json buildState(const GameHooks& hooks, const Scene& scene) {
  Json state;
  state["frame"] = scene.frameCount();
  // The game writes first; the keys set below replace whatever it put under the same names.
  if (hooks.writeState) hooks.writeState(state);
#ifdef __EMSCRIPTEN__
  // Whether the browser keeps this session's progress at all.
  const std::string problem = web::storageProblem();
  state["storage"] = {{"kept", problem.empty()}, {"problem", problem.empty() ? Json() : Json(problem)}};
#endif
  state["log"] = Log::recent(100);
  return state;
}

void writeState(const GameHooks& hooks, const Scene& scene) {
  const std::string& file = app().options.stateFile;
  if (file.empty()) return;
  if (!FileSystem::writeFileAtomic(file, Application::stateText(hooks, scene)))
    Log::error("[Application] Could not write the state file " + file);
}

// One running game owns a data folder; a second one appends to the log and
// never writes the save (two writers would interleave their saves).
void claimDataFolder(AppState& s) {
  const std::string& folder = s.dataPath;
  // Two lock names, both taken where they can be opened: a lock file that one
  // game cannot open (another user's, a folder in its place) must not stop it
  // from saving, and a game that can open only the second still meets every
  // other copy there.
  s.dataLock = std::make_unique<FileLock>(folder + "/quarterturn.lock");
  s.secondLock = std::make_unique<FileLock>(folder + "/quarterturn.2.lock");
  using Outcome = FileLock::Outcome;
  // Asks whether either of the two locks ended in the given outcome.
  const auto any = [&](Outcome o) { return s.dataLock->outcome() == o || s.secondLock->outcome() == o; };
  // Busy outweighs held: a second copy may get one lock and still meet the first copy at the
  // other. If one file cannot be opened but the other is held, the game saves as usual.
  const bool busy = any(Outcome::Busy);
  const bool held = any(Outcome::Held);
  const int lockError = s.dataLock->openError();
  // A lock that was opened, by this game or another, already shows that files can be made here;
  // the folder is tried directly when neither was.
  const bool writable = held || busy || FileSystem::canCreateIn(folder);
  s.ownsDataFolder = !busy && writable;
  // Opened before the messages below, so that they land in the file.
  Log::openFile(folder + "/quarterturn.log", busy);
  if (busy) {
    Log::warning("[Application] Another Quarterturn is using the data folder " + folder +
                 "; this one runs without saving.");
    s.folderRefusal = "another running game owns the data folder";
    SaveNotice::raise(SaveNotice::kOtherCopyRunning, folder);
  } else if (!writable) {
    Log::error("[Application] The data folder " + folder + " cannot be written (" + std::strerror(lockError) +
               "); this game runs without saving.");
    s.folderRefusal = "the data folder cannot be written";
    SaveNotice::raise(SaveNotice::kFolderNotWritable, folder);
  } else if (!held) {
    Log::warning("[Application] No lock file can be opened in " + folder + " (" + std::strerror(lockError) +
                 "); saving without one.");
  }
}

// One run of the game, frame by frame. It lives on the heap: the browser's
// frame loop calls it after runApplication has returned to the page.
class RunLoop {
 public:
  // Needs an initialised backend in app(). The scene is built first, so a sleep timeout it sets
  // while being built is the one applied here.
  RunLoop(const GameHooks& hooks, InputScript script) : hooks_(hooks), script_(std::move(script)) {
    if (hooks_.buildScene) hooks_.buildScene(scene_);
    shots_ = app().options.screenshots;
    app().backend->setKeepAwake(app().sleepTimeout == -1);
    // Events that cannot wait for the next frame (a browser tab being hidden
    // stops its frames) reach the scene at once.
    app().backend->setImmediateEvents([this](AppEvent e) { deliver(e); });
  }
  // The callback holds this object's address, so it must be gone before the object is; the backend
  // therefore has to outlive the run.
  ~RunLoop() { app().backend->setImmediateEvents(nullptr); }

  // One frame; false once the run is over.
  bool frame() {
    AppState& s = app();
    const LaunchOptions& o = s.options;
    Input::beginFrame();
    events_.clear();
    s.backend->pollEvents(events_);
    // The scene still holds the number of the last frame here, so the one about to run is one
    // higher.
    const int64_t number = scene_.frameCount() + 1;
    std::vector<std::string> scriptedKeys;
    for (const ScriptEvent& e : script_.eventsAt(number)) {
      applyScriptEvent(e, scene_);
      if (e.kind == ScriptEvent::Kind::Key) scriptedKeys.push_back(e.key);
    }
    bool running = true;
    for (AppEvent e : events_) {
      // Quitting does not break off: the frame is stepped and drawn to its end, and the caller
      // then closes the run.
      if (e == AppEvent::Quit) running = false;
      deliver(e);
    }
    const float delta = s.backend->frameDelta();
    if (!paused_) scene_.step(delta);
    // A scripted key is a tap: down this frame, up the next.
    for (const auto& k : scriptedKeys) Input::releaseKey(k);
    std::vector<std::pair<std::string, bool>> due;
    // Swapping empties the shared list at once. A request that comes in while these are being
    // drawn waits for the next frame.
    due.swap(s.requestedShots);
    for (auto it = shots_.begin(); it != shots_.end();) {
      // Erased as soon as it is due: while the game is paused the frame number stands still, and
      // the same shot would be taken again and again.
      if (it->second == scene_.frameCount()) {
        due.emplace_back(it->first, false);
        it = shots_.erase(it);
      } else {
        ++it;
      }
    }
    // A run that only collects screenshots skips drawing the frames between them.
    const bool draw = !o.renderOnDemand || !due.empty();
    if (draw) s.backend->render(scene_);
    // Taken between drawing and endFrame, so the files show the frame just drawn.
    for (const auto& [file, keepAlpha] : due) s.backend->screenshot(file, keepAlpha);
    // A frame that was not drawn has nothing to show.
    if (draw) s.backend->endFrame(s.targetFps);
    if (o.frames >= 0 && scene_.frameCount() >= o.frames) running = false;
    if (s.quitRequested) running = false;
    return running;
  }

  void finish() {
    // The scene hears of the end first, so the state file includes what it does on quitting.
    scene_.notifyQuit();
    writeState(hooks_, scene_);
  }

  Json state() const { return buildState(hooks_, scene_); }

 private:
  // Pause and Resume can arrive twice, at once and through the polled events. The flag lets the
  // scene hear of a change one time: a second Pause in a row is ignored. Quit has no effect here,
  // as frame handles it.
  void deliver(AppEvent e) {
    if (e == AppEvent::Pause && !paused_) {
      Log::info("[Application] Paused");
      scene_.notifyPause(true);
    }
    if (e == AppEvent::Resume && paused_) {
      Log::info("[Application] Resumed");
      scene_.notifyPause(false);
    }
    // A paused window keeps drawing but the game's time stands still.
    if (e == AppEvent::Pause) paused_ = true;
    if (e == AppEvent::Resume) paused_ = false;
  }

  // A reference, not a copy: the caller's hooks must live until endRun, in the browser well beyond
  // the call that started the run.
  const GameHooks& hooks_;
  InputScript script_;
  Scene scene_;
  std::vector<std::pair<std::string, int64_t>> shots_;
  std::vector<AppEvent> events_;
  bool paused_ = false;
};

// A plain pointer, so that the run is deleted by endRun at a chosen moment and not at program
// exit, when the backend might already be gone.
RunLoop*& currentRun() {
  static RunLoop* run = nullptr;
  return run;
}
std::unique_ptr<Backend>& currentBackend() {
  static std::unique_ptr<Backend> backend;
  return backend;
}

void endRun() {
  // The order below matters. finish needs the living scene, and the run's destructor still calls
  // the backend, so the backend goes after it. The shared pointer is cleared before the object it
  // points to. The locks come last, so another copy cannot claim the folder while this one still
  // writes its state or log.
  currentRun()->finish();
  delete currentRun();
  currentRun() = nullptr;
  app().backend = nullptr;
  currentBackend().reset();
  // Every player went with the scene; closing the device finishes what it was writing.
  AudioDevice::close();
  Log::closeFile();
  app().dataLock.reset();
  app().secondLock.reset();
}

#ifdef __EMSCRIPTEN__
void browserFrame() {
  if (!currentRun()->frame()) {
    // The loop is stopped before the run is deleted; another callback would find no run to step.
    emscripten_cancel_main_loop();
    endRun();
  }
}
#endif
}  // namespace

std::optional<std::string> Application::stateSnapshot() {
  // There is a run from the start of the frame loop until endRun; outside that time the caller
  // gets nothing instead of an empty state.
  if (!currentRun()) return std::nullopt;
  return json::compact(currentRun()->state());
}

std::string Application::stateText(const GameHooks& hooks, const Scene& scene) {
  return json::pretty(buildState(hooks, scene)) + "\n";
}

// Returns 0 after a normal run or the help text, 2 for a mistake in the options, and 1 when the
// data folder, the window or the script file fails.
int runApplication(int argc, char** argv, const GameHooks& hooks) {
  AppState& s = app();
  std::string message;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!Application::parseOptions(args, hooks, s.options, message)) {
    if (message == "help") {
      std::cout << Application::usage(hooks);
      return 0;
    }
    std::cerr << "quarterturn: " << message << "\n\n" << Application::usage(hooks);
    return 2;
  }
  // The game may change the options after parsing; o refers to the same object, so the steps below
  // see its changes.
  if (hooks.adjustOptions) hooks.adjustOptions(s.options);
  const LaunchOptions& o = s.options;

  // An empty --save-dir is no folder at all: the player's own data folder, as without it.
  s.dataPath = o.saveDir.empty() ? defaultDataFolder() : o.saveDir;
  while (s.dataPath.size() > 1 && s.dataPath.back() == '/') s.dataPath.pop_back();
  // The folder must exist before the claim, since the lock files and the log are made inside it.
  if (!FileSystem::makeDirectories(s.dataPath)) {
    std::cerr << "quarterturn: cannot use the data folder " << s.dataPath << "\n";
    return 1;
  }
#ifndef __EMSCRIPTEN__
  claimDataFolder(s);
#else
  // In the browser the log goes to the console; the page lets one tab at a time own the save.
  s.ownsDataFolder = true;
  if (const std::string problem = web::storageProblem(); !problem.empty()) {
    Log::warning("[Application] This browser keeps no site data (" + problem +
                 "): the game plays, but its progress is not kept.");
    SaveNotice::raise(SaveNotice::kBrowserKeepsNothing);
  }
#endif
  Resources::setAssetsRoot(findAssets(o.assetsDir));
  // The seed in use goes into the log line below, also when the clock chose it.
  Random::seed(o.seedGiven ? o.seed : clockSeed());
  Log::info("[Application] Assets: " + Resources::assetsRoot() + ", data: " + s.dataPath +
            ", seed: " + std::to_string(Random::currentSeed()));

#ifdef __EMSCRIPTEN__
  currentBackend() = o.headless ? makeHeadlessBackend() : makeWebBackend();
#else
  currentBackend() = o.headless ? makeHeadlessBackend() : makeDesktopBackend();
#endif
  if (!currentBackend()->init(o, hooks.title)) {
    Log::error("[Application] The window could not be opened; try --headless.");
    // No run exists yet, so endRun is not the way out; the backend is the one thing to undo.
    currentBackend().reset();
    return 1;
  }
  s.backend = currentBackend().get();

  InputScript script;
  if (!o.scriptFile.empty()) {
    // Read before the run is created, so a bad script ends the program without a scene having been
    // built. The limit is 67,108,864 bytes.
    const FileRead file = FileSystem::readRegularFile(o.scriptFile, kMaxScriptBytes);
    if (!file.read()) {
      Log::error("[Application] Cannot read the script " + o.scriptFile + " (" + file.reason() + ")");
      // The borrowed pointer is cleared before its owner lets the backend go, as in endRun.
      s.backend = nullptr;
      currentBackend().reset();
      return 1;
    }
    script = InputScript::parse(file.text);
  }

  // Owned through currentRun from here on; endRun deletes it.
  currentRun() = new RunLoop(hooks, std::move(script));
#ifdef __EMSCRIPTEN__
  // The browser owns the frame loop: it calls back once per display frame.
  // Nothing on this stack may be used after this call.
  emscripten_set_main_loop(browserFrame, 0, true);
#else
  // The body is empty because frame does the whole work, including the wait for the target frame
  // rate that it leaves to the backend's endFrame.
  while (currentRun()->frame()) {
  }
  endRun();
#endif
  return 0;
}

}  // namespace qt
