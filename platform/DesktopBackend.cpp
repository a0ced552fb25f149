#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <optional>

#include "platform/Backend.h"
#include "platform/DesktopKeys.h"
#include "platform/Input.h"
#include "platform/LeakCheck.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/Antialiasing.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/RenderPlan.h"

namespace qt {

class DesktopBackend final : public Backend {
 public:
  ~DesktopBackend() override {
    LeakCheck::keepLibrariesLoaded();  // before the last GL window takes the driver with it
    if (inFlight_) glDeleteSync(inFlight_);
    renderer_.reset();  // its GL objects go while the context is alive
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  bool init(const LaunchOptions& options, const std::string& title) override {
    fixedStep_ = options.fixedStep || !options.scriptFile.empty();
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // A run that is never looked at needs no display (EGL on Mesa).
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      Log::error(std::string("[Desktop] Cannot start the video system: ") + SDL_GetError());
      return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    developerMode_ = options.mode == "developer";
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    WindowSize size{options.width, options.height};
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect display{};
    if (options.fullscreen) {
      flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
      // Without a window manager nobody resizes the window: open it at the display's size.
      if (SDL_GetDisplayBounds(0, &display) == 0 && display.w > 0 && display.h > 0) {
        size = {display.w, display.h};
        x = display.x;
        y = display.y;
      }
    } else if (!options.sizeGiven && SDL_strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0 &&
               SDL_GetDisplayUsableBounds(0, &display) == 0) {
      // The offscreen driver's display is made up: screenshots keep the size asked for.
      size = fitWindowToDisplay(size, {display.w, display.h}, TITLE_BAR_ROOM);
    }
    // Antialiased edges: a multisampled default framebuffer where the driver affords one.
    // Which driver it is shows only once a context exists: without a request the first
    // window opens hidden and plain, and is opened again multisampled on a GPU.
    const std::optional<int> requested = requestedMsaaSamples(SDL_getenv("QT_MSAA_SAMPLES"));
    if (!openWindow(title, x, y, size, flags | (requested ? 0 : SDL_WINDOW_HIDDEN), requested.value_or(0)))
      return false;
    if (!requested) {
      const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
      const int samples = defaultMsaaSamples(renderer ? renderer : "");
      if (samples > 0) {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        context_ = nullptr;
        window_ = nullptr;
        if (!openWindow(title, x, y, size, flags, samples)) return false;
      } else {
        SDL_ShowWindow(window_);
      }
    }
    int samples = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    smoothEdges_ = smoothsEdgesAfterDrawing(requested, samples);
    Log::info("[Desktop] " + std::to_string(samples) + " samples per pixel" +
              (smoothEdges_ ? ", edges smoothed after drawing" : ""));
    SDL_GL_SetSwapInterval(fixedStep_ ? 0 : 1);
    // Nothing waits for a display there, so nothing else holds the game back from queueing frames.
    frameLog_ = SDL_getenv("QT_FRAME_LOG") != nullptr;
    renderOnDemand_ = options.renderOnDemand;
    paceFrames_ = SDL_GL_GetSwapInterval() == 0 || SDL_strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0;
    Log::info(std::string("[Desktop] ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    float ddpi = 0;
    if (options.dpi > 0)
      ddpi = options.dpi;
    else if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) != 0)
      ddpi = 0;
    dpi_ = ddpi;
    updateScreen();
    last_ = SDL_GetPerformanceCounter();
    return true;
  }

  void pollEvents(std::vector<AppEvent>& events) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
          events.push_back(AppEvent::Quit);
          break;
        case SDL_APP_WILLENTERBACKGROUND:
          events.push_back(AppEvent::Pause);
          break;
        case SDL_APP_DIDENTERFOREGROUND:
          events.push_back(AppEvent::Resume);
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateScreen();
          if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) events.push_back(AppEvent::Pause);
          if (e.window.event == SDL_WINDOWEVENT_RESTORED) events.push_back(AppEvent::Resume);
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            Input::pressMouse(toScreen(e.button.x, e.button.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            Input::releaseMouse(toScreen(e.button.x, e.button.y));
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which != SDL_TOUCH_MOUSEID) Input::moveMouse(toScreen(e.motion.x, e.motion.y));
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
          handleFinger(e.tfinger);
          break;
        case SDL_KEYDOWN:
          if (!e.key.repeat && !handleWindowKey(e.key, events)) Input::pressKey(SDL_GetKeyName(e.key.keysym.sym));
          break;
        case SDL_KEYUP:
          Input::releaseKey(SDL_GetKeyName(e.key.keysym.sym));
          break;
        default:
          break;
      }
    }
  }

  void render(Scene& scene) override {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    if (!renderer_) {
      renderer_ = std::make_unique<GlRenderer>();
      // The first frame is shown plain: a player waits for it, and the pass's program
      // and target would cost it a sixth more on a software driver. A run that draws
      // only its photographs smooths them all.
      renderer_->setEdgeSmoothing(smoothEdges_ && renderOnDemand_);
    }
    planner_.build(scene, drawableWidth_, drawableHeight_, plan_);
    planTime_ = static_cast<float>(scene.time());
    renderer_->draw(plan_, 0, planTime_);
  }

  // Reads the frame just drawn, before it is shown.
  bool screenshot(const std::string& file, bool keepAlpha) override {
    Image image;
    const bool read = keepAlpha ? drawWithAlpha(image)
                                : renderer_ && renderer_->readPixels(0, drawableWidth_, drawableHeight_, image);
    if (!read) {
      Log::error("[Desktop] Could not read the frame for " + file);
      return false;
    }
    if (!keepAlpha)
      for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;  // the window has no transparency
    if (!writePng(file, image)) return false;
    Log::info("[Desktop] Screenshot " + file);
    return true;
  }

  float frameDelta() override {
    if (fixedStep_) return 1.0f / 60.0f;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    // A long stall (a dragged window, a debugger) must not jump the game ahead.
    return static_cast<float>(dt > 0.1 ? 0.1 : dt);
  }

  void endFrame(int targetFps) override {
    SDL_GL_SwapWindow(window_);
    paceFrame();
    if (!presented_) {
      presented_ = true;
      reportFirstFrame();
      if (smoothEdges_ && renderer_) renderer_->setEdgeSmoothing(true);
    } else if (warming_ && renderer_ && !renderOnDemand_) {
      // After the first frame, each frame readies one shader not drawn yet, so
      // a face that shows it later does not compile it (a run that draws only
      // its photographs has no frames between to spend).
      warming_ = renderer_->warmUpNext();
    }
    if (frameLog_) logFrame();
    if (fixedStep_ || targetFps <= 0) return;
    const double budget = 1.0 / targetFps;
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (spent < budget - 0.002) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0) - 1);
  }

  bool openURL(const std::string& url) override { return SDL_OpenURL(url.c_str()) == 0; }

  void setKeepAwake(bool awake) override {
    if (awake)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }

 private:
  static constexpr int TITLE_BAR_ROOM = 64;

  // A window and its GL ES 3.0 context with `samples` per pixel, or plain when
  // the driver has no such framebuffer.
  bool openWindow(const std::string& title, int x, int y, WindowSize size, Uint32 flags, int samples) {
    for (const int tried : {samples, 0}) {
      SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, tried > 0 ? 1 : 0);
      SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, tried);
      window_ = SDL_CreateWindow(title.c_str(), x, y, size.width, size.height, flags);
      if (!window_) continue;
      context_ = SDL_GL_CreateContext(window_);
      if (context_) break;
      SDL_DestroyWindow(window_);
      window_ = nullptr;
    }
    if (!window_) {
      Log::error(std::string("[Desktop] Cannot open a window: ") + SDL_GetError());
      return false;
    }
    if (!context_) {
      Log::error(std::string("[Desktop] Cannot create an OpenGL ES 3.0 context: ") + SDL_GetError());
      return false;
    }
    return true;
  }

  // Keys that belong to the window rather than the game; true when the key was used.
  bool handleWindowKey(const SDL_KeyboardEvent& key, std::vector<AppEvent>& events) {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    const WindowKeyContext context{(key.keysym.mod & KMOD_CTRL) != 0, fullscreen, developerMode_};
    switch (windowKeyAction(SDL_GetKeyName(key.keysym.sym), context)) {
      case WindowKeyAction::None:
        return false;
      case WindowKeyAction::LeaveFullscreen:
        setFullscreen(false);
        break;
      case WindowKeyAction::ToggleFullscreen:
        setFullscreen(!fullscreen);
        break;
      case WindowKeyAction::Quit:
        events.push_back(AppEvent::Quit);
        break;
      case WindowKeyAction::TogglePause:
        keyPaused_ = !keyPaused_;
        events.push_back(keyPaused_ ? AppEvent::Pause : AppEvent::Resume);
        break;
    }
    updateScreen();
    return true;
  }

  // Without a window manager nobody acts on the fullscreen request, yet SDL
  // reports the display's size from then on and the game draws for a window
  // it does not have. So the window is moved and sized by hand as well: a
  // window manager takes it from there, and without one the window simply is
  // that size. Leaving puts back the window as it was.
  void setFullscreen(bool on) {
    SDL_Rect display{};
    const int index = SDL_GetWindowDisplayIndex(window_);
    const bool known = SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) == 0 && display.w > 0 && display.h > 0;
    if (on) {
      SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
      if (known) {
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
      }
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
      return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    // A game started fullscreen has no window to go back to: it gets the default one.
    if (windowed_.w <= 0 || (known && windowed_.w >= display.w && windowed_.h >= display.h)) {
      const WindowSize fitted = fitWindowToDisplay({540, 960}, {display.w, display.h}, TITLE_BAR_ROOM);
      windowed_ = {display.x + (display.w - fitted.width) / 2, display.y + (display.h - fitted.height) / 2,
                   fitted.width, fitted.height};
    }
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }

  // The window's framebuffer has no alpha: the last plan is drawn again into
  // an RGBA target of the same size, with a depth buffer, and read from there.
  bool drawWithAlpha(Image& out) {
    if (!renderer_ || drawableWidth_ <= 0 || drawableHeight_ <= 0) return false;
    GLuint fbo = 0;
    GLuint buffers[2] = {0, 0};
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(2, buffers);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, drawableWidth_, drawableHeight_);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, drawableWidth_, drawableHeight_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
      renderer_->draw(plan_, fbo, planTime_);
      ok = renderer_->readPixels(fbo, drawableWidth_, drawableHeight_, out);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(2, buffers);
    glDeleteFramebuffers(1, &fbo);
    return ok;
  }

  void updateScreen() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w != Application::screenWidth() || h != Application::screenHeight())
      Log::info("[Desktop] Window " + std::to_string(w) + "x" + std::to_string(h));
    Application::setScreen(w, h, dpi_);
  }
  Vector2 toScreen(int x, int y) const {
    return {static_cast<float>(x), static_cast<float>(Application::screenHeight() - y)};
  }
  // A finger drives the same ordered pointer as the mouse, so a press is
  // picked and dragged where it went down (SDL's mouse events made from it
  // are left out above, or every touch would press twice).
  void handleFinger(const SDL_TouchFingerEvent& f) {
    const Vector2 pos{f.x * static_cast<float>(Application::screenWidth()),
                      (1.0f - f.y) * static_cast<float>(Application::screenHeight())};
    const auto finger = static_cast<int64_t>(f.fingerId);
    if (f.type == SDL_FINGERDOWN) Input::fingerDown(finger, pos);
    if (f.type == SDL_FINGERMOTION) Input::fingerMove(finger, pos);
    if (f.type == SDL_FINGERUP) Input::fingerUp(finger, pos);
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<GlRenderer> renderer_;
  RenderPlanner planner_;
  FramePlan plan_;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  float planTime_ = 0;
  Uint64 last_ = 0;
  float dpi_ = 0;
  bool fixedStep_ = false;
  bool developerMode_ = false;
  bool presented_ = false;
  bool paceFrames_ = false;
  bool smoothEdges_ = false;
  bool renderOnDemand_ = false;
  bool warming_ = true;
  GLsync inFlight_ = nullptr;

  // Unpaced, a driver queues every frame it is given and memory grows without
  // bound; waiting for the frame before this one keeps one frame drawing
  // while the next is planned.
  void paceFrame() {
    if (!paceFrames_) return;
    if (inFlight_) {
      constexpr GLuint64 ONE_SECOND_NS = 1000000000ULL;
      glClientWaitSync(inFlight_, GL_SYNC_FLUSH_COMMANDS_BIT, ONE_SECOND_NS);
      glDeleteSync(inFlight_);
    }
    inFlight_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  }

  // How long a player waits for a picture: logged once, and stamped on the
  // monotonic clock for bench/startup/measure_startup.py when asked.
  void reportFirstFrame() {
    glFinish();
    Log::info("[Desktop] First frame presented " + std::to_string(SDL_GetTicks()) + " ms after SDL started, " +
              std::to_string(renderer_ ? renderer_->programsCompiled() : 0) + " shader programs compiled");
    if (SDL_getenv("QT_STARTUP_STAMP")) {
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      std::printf("first-frame-monotonic-ns %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
      std::fflush(stdout);
    }
  }

  // QT_FRAME_LOG: every frame's time from the end of the one before, its
  // drawing finished (scripts/measure-render reads it to time a face build).
  void logFrame() {
    glFinish();
    const Uint64 now = SDL_GetPerformanceCounter();
    if (lastFrameEnd_)
      std::printf(
          "frame-ms %lld %.3f\n", static_cast<long long>(framesShown_),
          static_cast<double>(now - lastFrameEnd_) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency()));
    lastFrameEnd_ = now;
    ++framesShown_;
  }
  bool frameLog_ = false;
  Uint64 lastFrameEnd_ = 0;
  int64_t framesShown_ = 1;
  bool keyPaused_ = false;
  SDL_Rect windowed_{};  // where the window was before fullscreen
};

std::unique_ptr<Backend> makeDesktopBackend() { return std::make_unique<DesktopBackend>(); }

}  // namespace qt
