/*
 * A backend without a window: it sets up a screen size, delivers no events, draws nothing and
 * reports a fixed frame time.
 */
#include "platform/Backend.h"
#include "platform/Log.h"

namespace qt {

class HeadlessBackend final : public Backend {
 public:
  bool init(const LaunchOptions& options, const std::string&) override {
    // A dpi of zero or less means unset and becomes 160.
    Application::setScreen(options.width, options.height, options.dpi > 0 ? options.dpi : 160.0f);
    return true;
  }
  void pollEvents(std::vector<AppEvent>&) override {}
  void render(Scene&) override {}
  bool screenshot(const std::string& file, bool) override {
    Log::warning("[Headless] No screenshot without a window: " + file);
    return false;
  }
  // Fixed step, so 60 frames advance the game by one second however fast they run.
  float frameDelta() override { return 1.0f / 60.0f; }
  void endFrame(int) override {}
  bool openURL(const std::string& url) override {
    Log::info("[Headless] Would open " + url);
    return true;
  }
  void setKeepAwake(bool) override {}
};

std::unique_ptr<Backend> makeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace qt
