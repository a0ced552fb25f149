#pragma once
// A backend drives one run: the window and GL context (desktop) or nothing at
// all (headless). Both feed Input and report pause, resume and quit.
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
  virtual bool screenshot(const std::string& file) = 0;
  // Seconds since the last call (the backend decides whether time is fixed).
  virtual float frameDelta() = 0;
  virtual void endFrame(int targetFps) = 0;
  virtual bool openURL(const std::string& url) = 0;
  virtual void setKeepAwake(bool awake) = 0;
};

std::unique_ptr<Backend> makeHeadlessBackend();
std::unique_ptr<Backend> makeDesktopBackend();

}  // namespace qt
