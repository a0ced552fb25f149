#pragma once
// Draws a FramePlan with OpenGL ES 3.0 (the same code serves WebGL 2): one
// stream buffer for the batched geometry, cached buffers for large meshes,
// textures uploaded when their version moves, programs compiled on first use.
// Needs a current GL context.
#include <cstdint>
#include <memory>

#include "platform/render/Image.h"
#include "platform/render/RenderPlan.h"

namespace qt {

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Passes without a target texture draw into `framebuffer` (0: the window).
  void draw(const FramePlan& plan, unsigned framebuffer, float time);
  // The pixels of `framebuffer`, rows top first.
  bool readPixels(unsigned framebuffer, int width, int height, Image& out);

  int programsCompiled() const;
  // Gets one more of the shaders no frame has drawn ready before a face needs
  // it: links its programs (and its pattern's) and draws a few pixels with its
  // state into a small target of the frame's formats, so that a driver that
  // compiles code per state (llvmpipe) does it now, not in the frame that
  // first shows the shader. False once every shader has been seen to.
  bool warmUpNext();
  // Texels of surface patterns drawn so far (each drawn once, when first read).
  int64_t patternTexelsDrawn() const;

  // Smooths the edges of what reaches `framebuffer` in one pass over the
  // finished frame (for windows without multisampling); off by default.
  void setEdgeSmoothing(bool on);
  bool edgeSmoothing() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace qt
