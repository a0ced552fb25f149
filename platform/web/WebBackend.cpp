#ifdef __EMSCRIPTEN__
// The browser backend: WebGL 2 on the page's canvas, touch, mouse and keys from
// the page's events, pause and resume from the tab's visibility, and the
// gyroscope from device motion.
#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/Backend.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderPlan.h"
#include "platform/web/DrawScale.h"

namespace qt {

namespace {
constexpr const char* kCanvas = "#canvas";
constexpr double kNoMultisamplingFromRatio = 2.0;

// The bodies of EM_JS are JavaScript, which clang-format would lay out as C++.
// clang-format off
// The canvas's top-left corner in the page's client coordinates.
EM_JS(void, qt_canvas_origin, (double* x, double* y), {
  var c = document.getElementById("canvas");
  var r = c ? c.getBoundingClientRect() : {left : 0, top : 0};
  HEAPF64[x >> 3] = r.left;
  HEAPF64[y >> 3] = r.top;
});

// The page's counters: first frame, frame rate, CPU time per frame and the
// canvas's pixels per CSS pixel.
EM_JS(void, qt_frame_done, (double cpuMs, double drawScale), {
  if (Module["qtFrame"]) Module["qtFrame"](cpuMs, drawScale);
});

// Tab closed, reloaded or put in the back-forward cache: save at once, and
// copy the folder synchronously, since nothing asynchronous outlives the page.
EM_JS(void, qt_hook_page_hide, (), {
  var hide = function() {
    Module["_qt_web_page_hidden"](1);
    if (Module["qtKeepCopy"]) Module["qtKeepCopy"]();
  };
  window.addEventListener("pagehide", hide);
  window.addEventListener("pageshow", function(e) {
    if (e.persisted) Module["_qt_web_page_hidden"](0);
  });
});

EM_JS(int, qt_open_link, (const char* url), {
  var w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
  return w === null ? 0 : 1;
});

EM_JS(void, qt_keep_awake, (int awake), {
  if (!navigator.wakeLock) return;
  if (awake) {
    var request = function() {
      if (document.visibilityState !== "visible" || Module.qtWakeLock) return;
      navigator.wakeLock.request("screen").then(function(lock) {
        Module.qtWakeLock = lock;
        lock.addEventListener("release", function() { Module.qtWakeLock = null; });
      }).catch(function() {});
    };
    Module.qtWakeRequest = request;
    document.addEventListener("visibilitychange", request);
    request();
  } else {
    if (Module.qtWakeRequest) document.removeEventListener("visibilitychange", Module.qtWakeRequest);
    Module.qtWakeRequest = null;
    if (Module.qtWakeLock) Module.qtWakeLock.release();
  }
});
// clang-format on

// The browser's key names as the game knows them (SDL's names).
std::string keyName(const char* key) {
  static const std::map<std::string, std::string> named = {
      {"ArrowLeft", "Left"}, {"ArrowRight", "Right"},  {"ArrowUp", "Up"},       {"ArrowDown", "Down"},
      {"Enter", "Return"},   {" ", "Space"},           {"Escape", "Escape"},    {"Backspace", "Backspace"},
      {"Tab", "Tab"},        {"Delete", "Delete"},     {"Home", "Home"},        {"End", "End"},
      {"PageUp", "PageUp"},  {"PageDown", "PageDown"}, {"Shift", "Left Shift"}, {"Control", "Left Ctrl"},
      {"Alt", "Left Alt"},   {"Meta", "Left GUI"}};
  const std::string k(key);
  if (const auto it = named.find(k); it != named.end()) return it->second;
  if (k.size() == 1) {
    const auto c = static_cast<unsigned char>(k[0]);
    return std::string(1, static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
  }
  return k;  // F1 ... F12 and the rest share their names
}

}  // namespace

class WebBackend final : public Backend {
 public:
  ~WebBackend() override {
    renderer_.reset();
    if (context_) emscripten_webgl_destroy_context(context_);
    if (instance() == this) instance() = nullptr;
  }

  static WebBackend*& instance() {
    static WebBackend* backend = nullptr;
    return backend;
  }

  bool init(const LaunchOptions& options, const std::string&) override {
    instance() = this;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = false;
    // Multisampling is for screens whose pixels can be seen; on a phone's
    // two or more device pixels per CSS pixel an edge's steps are too fine to
    // see, and the fill rate it costs is what a phone lacks.
    attributes.antialias = emscripten_get_device_pixel_ratio() < kNoMultisamplingFromRatio;
    attributes.premultipliedAlpha = false;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context_ <= 0) {
      Log::error("[Web] This browser offers no WebGL 2");
      context_ = 0;
      return false;
    }
    emscripten_webgl_make_context_current(context_);
    Log::info(std::string("[Web] ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
              (attributes.antialias ? ", multisampled" : ", not multisampled"));
    dpiOverride_ = options.dpi;
    updateScreen();

    emscripten_set_touchstart_callback(kCanvas, this, true, &WebBackend::onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, true, &WebBackend::onTouch);
    emscripten_set_touchend_callback(kCanvas, this, true, &WebBackend::onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, true, &WebBackend::onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, true, &WebBackend::onMouse);
    // Moves and the release are followed outside the canvas too, as a held
    // mouse button is on the desktop.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &WebBackend::onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &WebBackend::onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebBackend::onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebBackend::onKey);
    emscripten_set_visibilitychange_callback(this, true, &WebBackend::onVisibility);
    emscripten_set_devicemotion_callback(this, true, &WebBackend::onMotion);
    qt_hook_page_hide();
    last_ = emscripten_get_now();
    return true;
  }

  // The browser's events arrive between frames; they reach Input after the
  // frame has begun, so that "went down this frame" holds for this frame.
  void pollEvents(std::vector<AppEvent>& events) override {
    const double now = emscripten_get_now();
    if (frameStart_ > 0) drawScale_.addFrame(static_cast<float>((now - frameStart_) / 1000.0));
    frameStart_ = now;
    updateScreen();
    for (const Pending& p : input_) {
      switch (p.kind) {
        case Pending::Press:
          Input::pressMouse(p.position);
          break;
        case Pending::Move:
          Input::moveMouse(p.position);
          break;
        case Pending::Release:
          Input::releaseMouse(p.position);
          break;
        case Pending::KeyDown:
          Input::pressKey(p.key);
          break;
        case Pending::KeyUp:
          Input::releaseKey(p.key);
          break;
      }
    }
    input_.clear();
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();
  }

  void render(Scene& scene) override {
    if (!renderer_) renderer_ = std::make_unique<GlRenderer>();
    planner_.build(scene, drawableWidth_, drawableHeight_, plan_);
    renderer_->draw(plan_, 0, static_cast<float>(scene.time()));
  }

  bool screenshot(const std::string& file, bool) override {
    Log::warning("[Web] Screenshots are taken by the browser, not written to " + file);
    return false;
  }

  float frameDelta() override {
    const double now = emscripten_get_now();
    const double dt = (now - last_) / 1000.0;
    last_ = now;
    // A tab coming back from the background must not jump the game ahead.
    return static_cast<float>(std::clamp(dt, 0.0, 0.1));
  }

  // The browser shows the frame when the callback returns and paces the loop.
  void endFrame(int) override { qt_frame_done(emscripten_get_now() - frameStart_, drawScale_.scale()); }

  bool openURL(const std::string& url) override { return qt_open_link(url.c_str()) != 0; }

  void setKeepAwake(bool awake) override { qt_keep_awake(awake ? 1 : 0); }

  void pageHidden(bool hidden) { raise(hidden ? AppEvent::Pause : AppEvent::Resume, queued_); }

 private:
  void updateScreen() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double device = std::max(emscripten_get_device_pixel_ratio(), 0.5);
    drawScale_.setDeviceRatio(static_cast<float>(device));
    const double ratio = drawScale_.scale();
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight)));
    const int drawWidth = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int drawHeight = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    if (drawWidth != drawableWidth_ || drawHeight != drawableHeight_) {
      emscripten_set_canvas_element_size(kCanvas, drawWidth, drawHeight);
      drawableWidth_ = drawWidth;
      drawableHeight_ = drawHeight;
    }
    // A CSS pixel is 1/96 inch, however finely the canvas is drawn.
    const float dpi = dpiOverride_ > 0 ? dpiOverride_ : static_cast<float>(96.0 * device);
    if (width != Application::screenWidth() || height != Application::screenHeight() || dpi != Application::dpi())
      Application::setScreen(width, height, dpi);
  }

  // Client coordinates to game pixels (bottom-left origin).
  Vector2 toScreen(double clientX, double clientY) const {
    double left = 0, top = 0;
    qt_canvas_origin(&left, &top);
    return {static_cast<float>(clientX - left), static_cast<float>(Application::screenHeight() - (clientY - top))};
  }

  // The first finger down is the pointer, as the primary mouse button is;
  // further fingers are ignored until it lifts.
  static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto* self = static_cast<WebBackend*>(data);
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      if (!t.isChanged) continue;
      const Vector2 pos = self->toScreen(static_cast<double>(t.clientX), static_cast<double>(t.clientY));
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        if (self->finger_ >= 0) continue;
        self->finger_ = t.identifier;
        self->input_.push_back({Pending::Press, pos, {}});
      } else if (t.identifier == self->finger_) {
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
          self->input_.push_back({Pending::Move, pos, {}});
        } else {
          self->input_.push_back({Pending::Release, pos, {}});
          self->finger_ = -1;
        }
      }
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
  }

  static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto* self = static_cast<WebBackend*>(data);
    if (self->finger_ >= 0) return EM_FALSE;
    const Vector2 pos = self->toScreen(static_cast<double>(e->clientX), static_cast<double>(e->clientY));
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
      if (e->button != 0) return EM_FALSE;
      self->mouseHeld_ = true;
      self->input_.push_back({Pending::Press, pos, {}});
      return EM_TRUE;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
      if (e->button != 0 || !self->mouseHeld_) return EM_FALSE;
      self->mouseHeld_ = false;
      self->input_.push_back({Pending::Release, pos, {}});
      return EM_FALSE;
    }
    self->input_.push_back({Pending::Move, pos, {}});
    return EM_FALSE;
  }

  static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    auto* self = static_cast<WebBackend*>(data);
    const std::string name = keyName(e->key);
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
      if (!e->repeat) self->input_.push_back({Pending::KeyDown, {}, name});
    } else {
      self->input_.push_back({Pending::KeyUp, {}, name});
    }
    // Arrows and space would scroll the page; other keys keep their browser meaning.
    const bool scrolls = name == "Left" || name == "Right" || name == "Up" || name == "Down" || name == "Space";
    return scrolls ? EM_TRUE : EM_FALSE;
  }

  static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    static_cast<WebBackend*>(data)->pageHidden(e->hidden != 0);
    return EM_FALSE;
  }

  static EM_BOOL onMotion(int, const EmscriptenDeviceMotionEvent* e, void*) {
    if (!(e->supportedFields & EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ROTATION_RATE)) return EM_FALSE;
    // Degrees per second about the device's x (beta), y (gamma) and z (alpha) axes, as radians.
    constexpr double toRadians = 3.14159265358979323846 / 180.0;
    Input::setGyroAvailable(true);
    Input::setGyroRotationRate(Vector3(static_cast<float>(e->rotationRateBeta * toRadians),
                                       static_cast<float>(e->rotationRateGamma * toRadians),
                                       static_cast<float>(e->rotationRateAlpha * toRadians)));
    return EM_FALSE;
  }

  struct Pending {
    enum Kind { Press, Move, Release, KeyDown, KeyUp } kind;
    Vector2 position;
    std::string key;
  };

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  std::vector<Pending> input_;
  std::unique_ptr<GlRenderer> renderer_;
  RenderPlanner planner_;
  DrawScale drawScale_;
  FramePlan plan_;
  std::vector<AppEvent> queued_;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  double last_ = 0, frameStart_ = 0;
  float dpiOverride_ = 0;
  long finger_ = -1;
  bool mouseHeld_ = false;
};

std::unique_ptr<Backend> makeWebBackend() { return std::make_unique<WebBackend>(); }

}  // namespace qt

extern "C" {
// pagehide and pageshow from the page.
EMSCRIPTEN_KEEPALIVE void qt_web_page_hidden(int hidden) {
  if (qt::WebBackend* backend = qt::WebBackend::instance()) backend->pageHidden(hidden != 0);
}

// The --state snapshot of the running game for the page and its tests; the
// text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* qt_web_state() {
  static std::string text;
  text = qt::Application::stateSnapshot().value_or("null");
  return text.c_str();
}
}
#endif
