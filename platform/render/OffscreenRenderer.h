#pragma once
// Draws scenes into memory with no window on screen: for tests, tools and
// captures. Uses SDL's "offscreen" video driver (EGL on Mesa, no display
// needed) when SDL_VIDEODRIVER says so or there is no display, else a hidden
// window. Cameras take their aspect from Application's screen size, so set it
// to the renderer's size (Application::setupForTests).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Image.h"
#include "platform/render/RenderPlan.h"

namespace qt {

class Scene;

class OffscreenRenderer {
 public:
  // Nothing, with a log line, when no OpenGL ES 3.0 context can be had.
  // `samples` > 1 smooths edges by multisampling.
  static std::unique_ptr<OffscreenRenderer> create(int width, int height, int samples = 0);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // Plans and draws the scene's current state; rows top first.
  bool render(Scene& scene, Image& out, float time = 0.0f);
  const FramePlan& lastPlan() const { return plan_; }
  // The one pass over the finished frame a window without samples gets on a software driver.
  void setEdgeSmoothing(bool on);
  const std::string& glRenderer() const { return glName_; }
  // Texels of surface patterns drawn so far (GlRenderer::patternTexelsDrawn).
  int64_t patternTexelsDrawn() const;
  // GlRenderer::warmUpNext and programsCompiled.
  bool warmUpNext();
  int programsCompiled() const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  OffscreenRenderer() = default;
  struct Gl;
  std::unique_ptr<Gl> gl_;
  RenderPlanner planner_;
  FramePlan plan_;
  int width_ = 0, height_ = 0, samples_ = 0;
  std::string glName_;
};

}  // namespace qt
