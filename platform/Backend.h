#pragma once
// A backend drives one run: the window and GL context (desktop) or nothing at
// all (headless). Both feed Input and report pause, resume and quit.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Application.h"

namespace qt {

class Scene;

enum class AppEvent { Pause, Resume, Quit };

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool init(const LaunchOptions& options, const std::string& title) = 0;
  virtual void pollEvents(std::vector<AppEvent>& events) = 0;
  virtual void render(Scene& scene) = 0;
  // `keepAlpha`: the frame drawn again into a target with alpha, transparent where nothing was drawn.
  virtual bool screenshot(const std::string& file, bool keepAlpha) = 0;
  // Seconds since the last call (the backend decides whether time is fixed).
  virtual float frameDelta() = 0;
  virtual void endFrame(int targetFps) = 0;
  virtual bool openURL(const std::string& url) = 0;
  virtual void setKeepAwake(bool awake) = 0;

  // Where a backend sends events that must reach the game before the next
  // frame (a hidden browser tab gets no more frames); null queues them.
  void setImmediateEvents(std::function<void(AppEvent)> sink) { immediate_ = std::move(sink); }

 protected:
  // Delivers at once when a sink is set, else queues for pollEvents.
  void raise(AppEvent e, std::vector<AppEvent>& queue) {
    if (immediate_)
      immediate_(e);
    else
      queue.push_back(e);
  }

 private:
  std::function<void(AppEvent)> immediate_;
};

std::unique_ptr<Backend> makeHeadlessBackend();
std::unique_ptr<Backend> makeDesktopBackend();
std::unique_ptr<Backend> makeWebBackend();

}  // namespace qt
