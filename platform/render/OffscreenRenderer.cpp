/*
 * Renders scenes into a framebuffer of its own and copies the pixels into an Image. create()
 * brings up SDL video, a hidden window, a context, the buffers and last the renderer, each step
 * relying on the one before. render() plans the scene, draws the plan, resolves the samples if
 * there are several, and reads the result back. Methods that issue GL work first make this
 * object's context current, since another window or renderer on the thread may have taken its
 * place.
 */
#include "platform/render/OffscreenRenderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "platform/LeakCheck.h"
#include "platform/Log.h"
#include "platform/render/GlRenderer.h"

namespace qt {

// Owns the SDL and GL handles and may be destroyed half built: when create() gives up early, the
// destructor releases just what was reached, going by the null and false defaults.
struct OffscreenRenderer::Gl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GLuint fbo = 0, color = 0, depth = 0;     // what is drawn into
  GLuint resolveFbo = 0, resolveColor = 0;  // single-sampled copy when multisampling
  std::unique_ptr<GlRenderer> renderer;
  bool videoStarted = false;

  ~Gl() {
    LeakCheck::keepLibrariesLoaded();  // before the last GL window takes the driver with it
    if (context) {
      SDL_GL_MakeCurrent(window, context);
      // The renderer and the buffers belong to the context, so they go while it still exists and
      // is current. Names left at 0 need no check, as GL ignores zero in these delete calls.
      renderer.reset();
      const GLuint fbos[2] = {fbo, resolveFbo};
      const GLuint rbs[3] = {color, depth, resolveColor};
      glDeleteFramebuffers(2, fbos);
      glDeleteRenderbuffers(3, rbs);
      SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
    // SDL counts the users of a subsystem, so this gives back only the one start made here and
    // leaves video running for others.
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(int width, int height, int samples) {
  std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
  r->width_ = std::clamp(width, 1, 8192);
  r->height_ = std::clamp(height, 1, 8192);
  r->gl_ = std::make_unique<Gl>();
  Gl& g = *r->gl_;
  // With no display at all, SDL's offscreen driver (EGL on Mesa) still gives a context.
  if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::error(std::string("[OffscreenRenderer] No video system: ") + SDL_GetError());
    return nullptr;
  }
  // Set only after success, so a failed start is not matched by a quit.
  g.videoStarted = true;
  // SDL reads these attributes when it creates the window and context, so they have to be set
  // beforehand.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  // The window's size does not matter: it exists to obtain a context, and drawing goes to the
  // framebuffer below.
  g.window = SDL_CreateWindow("offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!g.window) {
    Log::error(std::string("[OffscreenRenderer] No window for a GL context: ") + SDL_GetError());
    return nullptr;
  }
  g.context = SDL_GL_CreateContext(g.window);
  if (!g.context) {
    Log::error(std::string("[OffscreenRenderer] No OpenGL ES 3.0 context: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(g.window, g.context);
  r->glName_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));

  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A request of 1 means no multisampling and is stored as 0; a request for 8 where the driver
  // allows 4 becomes 4. With 0 samples the multisample storage calls below allocate ordinary
  // buffers.
  r->samples_ = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;
  glGenFramebuffers(1, &g.fbo);
  glGenRenderbuffers(1, &g.color);
  glGenRenderbuffers(1, &g.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, g.color);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, r->samples_, GL_RGBA8, r->width_, r->height_);
  glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, r->samples_, GL_DEPTH_COMPONENT24, r->width_, r->height_);
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g.color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Pixels cannot be read straight from a multisampled framebuffer, so a second, single-sampled
  // one receives the colours. It needs no depth, because nothing is drawn into it but the copy.
  if (r->samples_ > 0) {
    glGenFramebuffers(1, &g.resolveFbo);
    glGenRenderbuffers(1, &g.resolveColor);
    glBindRenderbuffer(GL_RENDERBUFFER, g.resolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, r->width_, r->height_);
    glBindFramebuffer(GL_FRAMEBUFFER, g.resolveFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g.resolveColor);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  if (!complete) {
    Log::error("[OffscreenRenderer] Cannot draw into a " + std::to_string(r->width_) + "x" +
               std::to_string(r->height_) + " buffer.");
    return nullptr;
  }
  // Made last, once the buffers are known to be complete. The other methods use the renderer
  // without a null check, which holds because create() returns an object only after this point.
  g.renderer = std::make_unique<GlRenderer>();
  return r;
}

// Defined here because destroying the unique_ptr needs the full definition of Gl, which the header
// only declares.
OffscreenRenderer::~OffscreenRenderer() = default;

int64_t OffscreenRenderer::patternTexelsDrawn() const { return gl_->renderer->patternTexelsDrawn(); }

bool OffscreenRenderer::warmUpNext() {
  SDL_GL_MakeCurrent(gl_->window, gl_->context);
  return gl_->renderer->warmUpNext();
}

int OffscreenRenderer::programsCompiled() const { return gl_->renderer->programsCompiled(); }

void OffscreenRenderer::setEdgeSmoothing(bool on) {
  SDL_GL_MakeCurrent(gl_->window, gl_->context);
  gl_->renderer->setEdgeSmoothing(on);
}

bool OffscreenRenderer::render(Scene& scene, Image& out, float time) {
  Gl& g = *gl_;
  SDL_GL_MakeCurrent(g.window, g.context);
  // The plan is kept in a member, so lastPlan() describes this frame until the next render()
  // overwrites it.
  planner_.build(scene, width_, height_, plan_);
  g.renderer->draw(plan_, g.fbo, time);
  GLuint readFrom = g.fbo;
  if (samples_ > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.resolveFbo);
    // Resolving samples requires matching formats and equal source and target rectangles, hence
    // the same size and GL_RGBA8 on both sides.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    readFrom = g.resolveFbo;
  }
  return g.renderer->readPixels(readFrom, width_, height_, out);
}

}  // namespace qt
