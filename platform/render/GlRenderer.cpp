#include "platform/render/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Log.h"
#include "platform/render/Image.h"
#include "platform/render/MatrixUtil.h"
#include "platform/render/PatternReach.h"

namespace qt {

namespace {
struct Uniform {
  GLint location = -1;
  GLenum type = 0;
  GLint size = 1;
  int property = 0;   // the material value it shows
  bool isST = false;  // "<texture>_ST": scale and offset of that texture
  int unit = -1;      // samplers
};

struct Program {
  GLuint id = 0;
  bool ok = false;
  GLint model = -1, viewProj = -1, normal = -1, camera = -1, time = -1;
  std::vector<Uniform> uniforms;
};

struct GpuTexture {
  GLuint id = 0;
  uint64_t version = 0;
  int width = 0, height = 0;
  GLuint fbo = 0, depth = 0;
  int64_t lastUsed = 0;
};

// A surface's pattern drawn into a texture (see Shader::patternSource).
struct BakedPattern {
  GLuint id = 0;
  int64_t lastUsed = 0;
  TexelRect drawn;                      // the part drawn so far
  int64_t firstAsked = -1, grown = -1;  // frames
};

struct GpuMesh {
  GLuint vbo = 0, ibo = 0;
  uint64_t version = 0;
  int64_t lastUsed = 0;
};

GLuint compile(GLenum kind, const std::string& source, const std::string& name) {
  GLuint sh = glCreateShader(kind);
  const char* src = source.c_str();
  glShaderSource(sh, 1, &src, nullptr);
  glCompileShader(sh);
  GLint ok = 0;
  glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetShaderInfoLog(sh, sizeof log, nullptr, log);
    Log::error("[GlRenderer] Shader \"" + name + "\" does not compile: " + log);
    glDeleteShader(sh);
    return 0;
  }
  return sh;
}

// The pattern pass covers its texture with one triangle; uv runs 0..1 over it.
const char* kPatternVertex = R"(#version 300 es
precision highp float;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_local;
void main() {
  vec2 c = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = c;
  v_world = vec3(c, 0.0);
  v_normal = vec3(0.0, 0.0, -1.0);
  v_color = vec4(1.0);
  v_local = vec3(c, 0.0);
  gl_Position = vec4(c * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kPatternMain = R"(
uniform vec4 _MainTex_ST;
void main() { fragColor = pattern(v_uv * _MainTex_ST.xy + _MainTex_ST.zw); }
)";

// Edge smoothing over the finished frame. A software driver pays for every
// texel read, so the pass reads a pixel and its four neighbours unfiltered:
// where their luma spans a real contrast, the pixel is blended towards the
// neighbour across the edge, the more the more it stands out from the four
// (FXAA's sub-pixel blend, without its search along the edge). Flat colour
// and the paper's faint fibres stay exactly as drawn.
const char* kSmoothHead = R"(#version 300 es
precision highp float;
precision highp int;
uniform sampler2D u_frame;
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(u_frame, 0) - 1;
  vec4 m = texelFetch(u_frame, p, 0);
)";

const char* kReadFour = R"(
  vec3 n = texelFetch(u_frame, ivec2(p.x, min(p.y + 1, last.y)), 0).rgb;
  vec3 s = texelFetch(u_frame, ivec2(p.x, max(p.y - 1, 0)), 0).rgb;
  vec3 e = texelFetch(u_frame, ivec2(min(p.x + 1, last.x), p.y), 0).rgb;
  vec3 w = texelFetch(u_frame, ivec2(max(p.x - 1, 0), p.y), 0).rgb;
)";

// The same four neighbours for two reads: the pixel beside it and the one
// above or below it in its 2x2 quad are its colour plus or minus the colour's
// derivative; only the two outside the quad are read. Which of a quad's
// pixels is the low one comes from the derivative of the pixel's parity, so
// it holds however the target is laid out. Right only where a derivative is
// the difference within its own row and column, which the renderer checks.
const char* kReadTwo = R"(
  vec2 parity = vec2(p & 1);
  bool lowX = (dFdx(parity.x) > 0.0) == (parity.x == 0.0);
  bool lowY = (dFdy(parity.y) > 0.0) == (parity.y == 0.0);
  vec3 dx = dFdx(m.rgb), dy = dFdy(m.rgb);
  vec3 h = texelFetch(u_frame, ivec2(clamp(lowX ? p.x - 1 : p.x + 1, 0, last.x), p.y), 0).rgb;
  vec3 v = texelFetch(u_frame, ivec2(p.x, clamp(lowY ? p.y - 1 : p.y + 1, 0, last.y)), 0).rgb;
  // A partner outside the frame is a helper pixel: the edge texel stands in, as the clamped read has it.
  vec3 ph = (lowX ? p.x < last.x : p.x > 0) ? m.rgb + (lowX ? dx : -dx) : m.rgb;
  vec3 pv = (lowY ? p.y < last.y : p.y > 0) ? m.rgb + (lowY ? dy : -dy) : m.rgb;
  vec3 e = lowX ? ph : h, w = lowX ? h : ph;
  vec3 n = lowY ? pv : v, s = lowY ? v : pv;
)";

const char* kSmoothTail = R"(
  float lm = luma(m.rgb), ln = luma(n), ls = luma(s), le = luma(e), lw = luma(w);
  float lo = min(lm, min(min(ln, ls), min(le, lw)));
  float hi = max(lm, max(max(ln, ls), max(le, lw)));
  float range = hi - lo;
  if (range < max(0.0625, hi * 0.166)) {
    fragColor = m;
    return;
  }
  // Across a horizontal edge the column changes most: blend with north or south.
  bool horizontal = abs(ln + ls - 2.0 * lm) >= abs(le + lw - 2.0 * lm);
  vec3 a = horizontal ? n : e, b = horizontal ? s : w;
  float la = horizontal ? ln : le, lb = horizontal ? ls : lw;
  vec3 across = abs(la - lm) >= abs(lb - lm) ? a : b;
  float stand = clamp(abs(0.25 * (ln + ls + le + lw) - lm) / range, 0.0, 1.0);
  float amount = smoothstep(0.0, 1.0, stand);
  fragColor = vec4(mix(m.rgb, across, 0.5 * amount * amount), m.a);
}
)";

// Patterns not drawn for this many frames are let go (a minute at 60 Hz):
// drawing one again costs as much as the whole surface once did.
constexpr int64_t PATTERN_KEEP_FRAMES = 3600;
// Most texels per side; a pattern is drawn at about the pixels its face covers.
constexpr int PATTERN_MAX_SIZE = 2048;
// A pattern not yet drawn whole gets a band of this share of its rows more
// each frame it is asked for, seen or not.
constexpr int PATTERN_BANDS = 16;

uint64_t hashBytes(uint64_t h, const void* data, size_t size) {
  const auto* b = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ b[i]) * 1099511628211ULL;
  return h;
}

void fillMeshVertices(const Mesh& m, std::vector<RenderVertex>& out) {
  const size_t n = m.vertices().size();
  out.resize(n);
  const bool uv = m.hasUV(), normals = m.hasNormals(), colors = m.hasColors();
  for (size_t i = 0; i < n; ++i) {
    RenderVertex& v = out[i];
    const Vector3& p = m.vertices()[i];
    const Vector3 nr = normals ? m.normals()[i] : Vector3::back();
    v.position[0] = v.local[0] = p.x;
    v.position[1] = v.local[1] = p.y;
    v.position[2] = v.local[2] = p.z;
    v.normal[0] = nr.x;
    v.normal[1] = nr.y;
    v.normal[2] = nr.z;
    v.uv[0] = uv ? m.uv()[i].x : 0.0f;
    v.uv[1] = uv ? m.uv()[i].y : 0.0f;
    const Color32 c = colors ? Color32::from(m.colors()[i]) : Color32{255, 255, 255, 255};
    v.color[0] = c.r;
    v.color[1] = c.g;
    v.color[2] = c.b;
    v.color[3] = c.a;
  }
}
}  // namespace

struct GlRenderer::State {
  std::unordered_map<const Shader*, Program> programs;
  std::unordered_map<uint64_t, GpuTexture> textures;
  std::unordered_map<uint64_t, GpuMesh> meshes;
  std::unordered_map<const Shader*, Program> patternPrograms;
  std::unordered_map<uint64_t, BakedPattern> patterns;
  GLuint patternFbo = 0, emptyVao = 0;
  GLuint currentPattern = 0;        // the "_Pattern" of the draw call being set up
  int64_t patternTexels = 0;        // drawn so far, over every pattern
  const FramePlan* plan = nullptr;  // the one being drawn
  const int patternProperty = Shader::propertyToID("_Pattern");
  GLuint vao = 0, streamVbo = 0, streamIbo = 0;
  size_t streamVboSize = 0, streamIboSize = 0;
  GLuint builtin[3] = {0, 0, 0};
  GLuint boundVbo = 0;
  int64_t frame = 0;
  // The frame before smoothing: a colour texture and depth at the window's size.
  bool smoothEdges = false;
  GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
  int sceneWidth = 0, sceneHeight = 0;
  Program smoothProgram;
  bool smoothLinked = false;
  // The warm-up's small targets: colour and depth as a frame's, colour alone as
  // a pattern's (its texture also stands in for patterns), and its triangle.
  size_t warmed = 0;  // shaders of Shader::all() looked at
  GLuint warmFbo[2] = {0, 0}, warmColor[2] = {0, 0}, warmDepth = 0, warmVbo = 0;
  std::vector<RenderVertex> scratch;

  Program& program(const Shader* shader);
  Program& patternProgram(const Shader& shader);
  void warm(const Shader& shader);
  Program& link(Program& p, const std::string& vertex, const std::string& fragment, const std::string& name);
  GLuint pattern(const DrawCall& call, const CameraPass& pass);
  std::optional<PatternReach> reach(const DrawCall& call, const CameraPass& pass) const;
  GLuint texture(const Texture& t);
  GpuTexture& renderTarget(RenderTexture& t);
  void bindVertices(GLuint vbo);
  void applyMaterial(const Material& m, Program& p);
  void applyState(const Shader& shader);
  void drawCall(const DrawCall& call, const CameraPass& pass, float time);
  void prune();
  bool sceneTarget(int width, int height);
  void releaseScene();
  void smooth(GLuint framebuffer);
  void linkSmoothing();
  bool smoothAlike(GLuint a, GLuint b);
};

GlRenderer::GlRenderer() : s_(std::make_unique<State>()) {
  glGenVertexArrays(1, &s_->vao);
  glGenBuffers(1, &s_->streamVbo);
  glGenBuffers(1, &s_->streamIbo);
  // Built-in textures: white, black and a soft round spot for particles.
  const int n = 64;
  std::vector<uint8_t> soft(static_cast<size_t>(n) * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
      const float r2 = dx * dx + dy * dy;
      const float a = r2 >= 1 ? 0.0f : std::exp(-r2 * 3.2f) * (1 - r2);
      uint8_t* p = &soft[(static_cast<size_t>(y) * n + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  const uint8_t white[4] = {255, 255, 255, 255}, black[4] = {0, 0, 0, 255};
  glGenTextures(3, s_->builtin);
  const uint8_t* data[3] = {white, black, soft.data()};
  const int size[3] = {1, 1, n};
  for (int i = 0; i < 3; ++i) {
    glBindTexture(GL_TEXTURE_2D, s_->builtin[i]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size[i], size[i], 0, GL_RGBA, GL_UNSIGNED_BYTE, data[i]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
}

GlRenderer::~GlRenderer() {
  for (auto& [shader, p] : s_->programs)
    if (p.id) glDeleteProgram(p.id);
  for (auto& [shader, p] : s_->patternPrograms)
    if (p.id) glDeleteProgram(p.id);
  for (auto& [key, t] : s_->patterns) glDeleteTextures(1, &t.id);
  s_->releaseScene();
  if (s_->smoothProgram.id) glDeleteProgram(s_->smoothProgram.id);
  if (s_->patternFbo) glDeleteFramebuffers(1, &s_->patternFbo);
  if (s_->warmVbo) {
    glDeleteFramebuffers(2, s_->warmFbo);
    glDeleteTextures(2, s_->warmColor);
    glDeleteRenderbuffers(1, &s_->warmDepth);
    glDeleteBuffers(1, &s_->warmVbo);
  }
  if (s_->emptyVao) glDeleteVertexArrays(1, &s_->emptyVao);
  for (auto& [id, t] : s_->textures) {
    glDeleteTextures(1, &t.id);
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  }
  for (auto& [id, m] : s_->meshes) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  glDeleteTextures(3, s_->builtin);
  glDeleteBuffers(1, &s_->streamVbo);
  glDeleteBuffers(1, &s_->streamIbo);
  glDeleteVertexArrays(1, &s_->vao);
}

int GlRenderer::programsCompiled() const { return static_cast<int>(s_->programs.size()); }

int64_t GlRenderer::patternTexelsDrawn() const { return s_->patternTexels; }

void GlRenderer::setEdgeSmoothing(bool on) {
  s_->smoothEdges = on;
  if (!on) s_->releaseScene();
}

bool GlRenderer::edgeSmoothing() const { return s_->smoothEdges; }

void GlRenderer::State::releaseScene() {
  if (sceneFbo) glDeleteFramebuffers(1, &sceneFbo);
  if (sceneColor) glDeleteTextures(1, &sceneColor);
  if (sceneDepth) glDeleteRenderbuffers(1, &sceneDepth);
  sceneFbo = sceneColor = sceneDepth = 0;
  sceneWidth = sceneHeight = 0;
}

// The target the window's passes draw into before smoothing, (re)made at the
// window's size; false when the driver cannot give one (the frame is then
// drawn straight and left unsmoothed).
bool GlRenderer::State::sceneTarget(int width, int height) {
  if (sceneFbo && width == sceneWidth && height == sceneHeight) return true;
  releaseScene();
  if (width <= 0 || height <= 0) return false;
  if (!smoothLinked) {
    smoothLinked = true;
    linkSmoothing();
  }
  if (!smoothProgram.ok) return false;
  glGenTextures(1, &sceneColor);
  glBindTexture(GL_TEXTURE_2D, sceneColor);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &sceneDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &sceneFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::error("[GlRenderer] No target of " + std::to_string(width) + "x" + std::to_string(height) +
               " to smooth the frame in; edges are drawn plain.");
    releaseScene();
    smoothEdges = false;
    return false;
  }
  sceneWidth = width;
  sceneHeight = height;
  return true;
}

// Four reads always give the pass's picture; two reads and the quad's
// derivatives give it too where the driver takes a derivative within each row
// and column (llvmpipe does), a third less work. Both draw a frame of noise,
// and the cheaper one is kept only when the pictures agree.
void GlRenderer::State::linkSmoothing() {
  Program four, two;
  link(four, kPatternVertex, std::string(kSmoothHead) + kReadFour + kSmoothTail, "edge smoothing");
  if (!four.ok) return;
  link(two, kPatternVertex, std::string(kSmoothHead) + kReadTwo + kSmoothTail, "edge smoothing in quads");
  for (const Program* q : {&four, &two})
    if (q->ok) {
      glUseProgram(q->id);
      glUniform1i(glGetUniformLocation(q->id, "u_frame"), 0);
    }
  const bool shared = two.ok && smoothAlike(four.id, two.id);
  smoothProgram = shared ? two : four;
  const GLuint dropped = shared ? four.id : two.id;
  if (dropped) glDeleteProgram(dropped);
  Log::info(std::string("[GlRenderer] Edge smoothing reads ") +
            (shared ? "two neighbours and shares two within each pixel quad." : "four neighbours."));
}

bool GlRenderer::State::smoothAlike(GLuint a, GLuint b) {
  // Odd sizes put quads across the frame's edges; every texel is a new colour, so every pixel is an edge.
  constexpr int W = 13, H = 11;
  std::vector<uint8_t> noise(static_cast<size_t>(W) * H * 4);
  uint32_t x = 2463534242u;
  for (size_t i = 0; i < noise.size(); ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    noise[i] = i % 4 == 3 ? 255 : static_cast<uint8_t>(x >> 24);
  }
  GLint framebuffer = 0, viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  glGetIntegerv(GL_VIEWPORT, viewport);
  GLuint tex[2] = {0, 0}, fbo = 0;
  glGenTextures(2, tex);
  for (int i = 0; i < 2; ++i) {
    glBindTexture(GL_TEXTURE_2D, tex[i]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, W, H, 0, GL_RGBA, GL_UNSIGNED_BYTE, i == 0 ? noise.data() : nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex[1], 0);
  bool alike = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  std::vector<uint8_t> out[2];
  if (alike) {
    glViewport(0, 0, W, H);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    if (!emptyVao) glGenVertexArrays(1, &emptyVao);
    glBindVertexArray(emptyVao);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex[0]);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int i = 0; i < 2; ++i) {
      glUseProgram(i == 0 ? a : b);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      out[i].resize(noise.size());
      glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, out[i].data());
    }
    glBindVertexArray(vao);
    glEnable(GL_DEPTH_TEST);
    for (size_t i = 0; i < noise.size() && alike; ++i) alike = std::abs(out[0][i] - out[1][i]) <= 1;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  glDeleteFramebuffers(1, &fbo);
  glDeleteTextures(2, tex);
  return alike && glGetError() == GL_NO_ERROR;
}

void GlRenderer::State::smooth(GLuint framebuffer) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, sceneWidth, sceneHeight);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glUseProgram(smoothProgram.id);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sceneColor);
  if (!emptyVao) glGenVertexArrays(1, &emptyVao);
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(vao);
  glEnable(GL_DEPTH_TEST);
}

Program& GlRenderer::State::program(const Shader* shader) {
  auto it = programs.find(shader);
  if (it != programs.end()) return it->second;
  return link(programs[shader], shaderVertexSource(), shaderFragmentPrelude() + shader->fragmentSource(),
              shader->name());
}

Program& GlRenderer::State::patternProgram(const Shader& shader) {
  auto found = patternPrograms.find(&shader);
  if (found != patternPrograms.end()) return found->second;
  return link(patternPrograms[&shader], kPatternVertex, shaderFragmentPrelude() + shader.patternSource() + kPatternMain,
              shader.name() + " pattern");
}

bool GlRenderer::warmUpNext() {
  State& s = *s_;
  const std::vector<const Shader*>& shaders = Shader::all();
  while (s.warmed < shaders.size()) {
    const Shader* shader = shaders[s.warmed++];
    const bool patternReady = shader->patternSource().empty() || s.patternPrograms.count(shader);
    if (s.programs.count(shader) && patternReady) continue;  // drawn already
    s.warm(*shader);
    break;
  }
  return s.warmed < shaders.size();
}

// Links the shader's programs and draws one small triangle with each, in the
// state and into targets of the formats the frame gives them.
void GlRenderer::State::warm(const Shader& shader) {
  if (!warmVbo) {
    // Odd sizes: a pattern's texture is seldom a power of two, and the driver's code may tell.
    const int size[2] = {6, 6};
    glGenTextures(2, warmColor);
    glGenFramebuffers(2, warmFbo);
    glGenRenderbuffers(1, &warmDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, warmDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size[0], size[0]);
    for (int i = 0; i < 2; ++i) {
      glBindTexture(GL_TEXTURE_2D, warmColor[i]);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size[i], size[i], 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glBindFramebuffer(GL_FRAMEBUFFER, warmFbo[i]);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, warmColor[i], 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, warmFbo[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, warmDepth);
    // Clockwise on screen, as the game's front faces, over the whole target.
    RenderVertex corners[3]{};
    const float at[3][2] = {{-1, -1}, {-1, 3}, {3, -1}};
    for (int i = 0; i < 3; ++i) {
      corners[i].position[0] = corners[i].local[0] = at[i][0];
      corners[i].position[1] = corners[i].local[1] = at[i][1];
      corners[i].normal[2] = -1;
      corners[i].uv[0] = (at[i][0] + 1) / 2;
      corners[i].uv[1] = (at[i][1] + 1) / 2;
      std::fill(std::begin(corners[i].color), std::end(corners[i].color), uint8_t{255});
    }
    glGenBuffers(1, &warmVbo);
    glBindBuffer(GL_ARRAY_BUFFER, warmVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    boundVbo = 0;
  }
  GLint framebuffer = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  const Material material(&shader);
  glDisable(GL_SCISSOR_TEST);
  if (!shader.patternSource().empty()) {
    if (Program& p = patternProgram(shader); p.ok) {
      glBindFramebuffer(GL_FRAMEBUFFER, warmFbo[1]);
      glViewport(0, 0, 6, 6);
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_BLEND);
      glDisable(GL_CULL_FACE);
      glUseProgram(p.id);
      applyMaterial(material, p);
      if (!emptyVao) glGenVertexArrays(1, &emptyVao);
      glBindVertexArray(emptyVao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
  }
  if (Program& p = program(&shader); p.ok) {
    glBindVertexArray(vao);
    for (GLuint a = 0; a < 5; ++a) glEnableVertexAttribArray(a);
    bindVertices(warmVbo);
    glBindFramebuffer(GL_FRAMEBUFFER, warmFbo[0]);
    glViewport(0, 0, 6, 6);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(p.id);
    applyState(shader);
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static const float identity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, identity);
    glUniformMatrix4fv(p.model, 1, GL_FALSE, identity);
    glUniformMatrix3fv(p.normal, 1, GL_FALSE, identity3);
    glUniform3f(p.camera, 0, 0, -6);
    glUniform1f(p.time, 0);
    currentPattern = shader.patternSource().empty() ? 0 : warmColor[1];
    applyMaterial(material, p);
    currentPattern = 0;
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  glBindVertexArray(vao);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
}

Program& GlRenderer::State::link(Program& p, const std::string& vertex, const std::string& fragment,
                                 const std::string& name) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex, name);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, name);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return p;
  }
  p.id = glCreateProgram();
  glAttachShader(p.id, vs);
  glAttachShader(p.id, fs);
  glLinkProgram(p.id);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &linked);
  if (!linked) {
    char log[2048] = {0};
    glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
    Log::error("[GlRenderer] Shader \"" + name + "\" does not link: " + log);
    glDeleteProgram(p.id);
    p.id = 0;
    return p;
  }
  p.ok = true;
  p.model = glGetUniformLocation(p.id, "u_model");
  p.viewProj = glGetUniformLocation(p.id, "u_viewProj");
  p.normal = glGetUniformLocation(p.id, "u_normalMatrix");
  p.camera = glGetUniformLocation(p.id, "u_cameraPos");
  p.time = glGetUniformLocation(p.id, "u_time");
  GLint count = 0;
  glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
  glUseProgram(p.id);
  int unit = 0;
  for (GLint i = 0; i < count; ++i) {
    char name[128];
    GLsizei len = 0;
    Uniform u;
    glGetActiveUniform(p.id, static_cast<GLuint>(i), sizeof name, &len, &u.size, &u.type, name);
    std::string n(name, static_cast<size_t>(len));
    if (n.rfind("u_", 0) == 0) continue;
    if (const auto br = n.find('['); br != std::string::npos) n = n.substr(0, br);
    u.location = glGetUniformLocation(p.id, n.c_str());
    if (n.size() > 3 && n.compare(n.size() - 3, 3, "_ST") == 0) {
      u.isST = true;
      n = n.substr(0, n.size() - 3);
    }
    u.property = Shader::propertyToID(n);
    if (u.type == GL_SAMPLER_2D) {
      u.unit = unit++;
      glUniform1i(u.location, u.unit);
    }
    p.uniforms.push_back(u);
  }
  return p;
}

GLuint GlRenderer::State::texture(const Texture& t) {
  GpuTexture& g = textures[t.id()];
  g.lastUsed = frame;
  if (t.isRenderTexture()) return g.id ? g.id : builtin[1];
  if (g.id && g.version == t.version()) return g.id;
  const auto& tex = static_cast<const Texture2D&>(t);
  if (!g.id) glGenTextures(1, &g.id);
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool alpha = tex.format() == TextureFormat::Alpha8;
  const auto upload = [alpha](int level, int width, int height, const uint8_t* pixels) {
    if (alpha)
      glTexImage2D(GL_TEXTURE_2D, level, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    else
      glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  };
  upload(0, tex.width(), tex.height(), tex.data().data());
  const bool mips = tex.mipmaps && tex.filterMode == FilterMode::Bilinear;
  if (mips) {
    // The chain is halved on the CPU: llvmpipe compiles blit shaders for
    // glGenerateMipmap, some 40 ms before the first frame.
    Image level{tex.width(), tex.height(), alpha ? 1 : 4, tex.data()};
    for (int i = 1; level.width > 1 || level.height > 1; ++i) {
      level = halvedForMipmap(level);
      upload(i, level.width, level.height, level.pixels.data());
    }
  }
  const GLint mag = tex.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips ? GL_LINEAR_MIPMAP_LINEAR : mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  const GLint wrap = tex.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  g.version = tex.version();
  return g.id;
}

GpuTexture& GlRenderer::State::renderTarget(RenderTexture& t) {
  GpuTexture& g = textures[t.id()];
  g.lastUsed = frame;
  if (g.id && g.version == t.version()) return g;
  if (!g.id) glGenTextures(1, &g.id);
  if (!g.fbo) glGenFramebuffers(1, &g.fbo);
  if (!g.depth) glGenRenderbuffers(1, &g.depth);
  glBindTexture(GL_TEXTURE_2D, g.id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width(), t.height());
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.id, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::error("[GlRenderer] A render texture of " + std::to_string(t.width()) + "x" + std::to_string(t.height()) +
               " cannot be drawn into.");
  g.version = t.version();
  g.width = t.width();
  g.height = t.height();
  return g;
}

// The material's pattern at about the size its face covers on screen
// (`pass.height` pixels for the uv's height), kept for as long as it is
// drawn. Materials that say the same to the pattern share it. Only the
// texels a draw can read are drawn, and the rest when a later draw reads
// them: a face turning into view shows a sliver first, so its pattern is
// spread over the turn's frames instead of weighing on the first.
GLuint GlRenderer::State::pattern(const DrawCall& call, const CameraPass& pass) {
  const Material& m = *call.material;
  const Shader& shader = *m.shader();
  Program& p = patternProgram(shader);
  if (!p.ok) return builtin[0];
  // What the pattern sees of the material (the compiler keeps only the values it reads) and its size.
  const Material::Value* st = m.find(Shader::propertyToID("_MainTex"));
  const ShaderProperty* stDefault = shader.property(Shader::propertyToID("_MainTex"));
  const Vector4 scale = st ? st->st : (stDefault ? stDefault->value : Vector4{1, 1, 0, 0});
  const int height = std::clamp(
      static_cast<int>(std::lround(static_cast<float>(pass.height) * shader.patternDensity())), 16, PATTERN_MAX_SIZE);
  const float aspect = std::abs(scale.y) > 1e-6f ? std::abs(scale.x / scale.y) : 1.0f;
  const int width =
      std::clamp(static_cast<int>(std::lround(static_cast<float>(height) * aspect)), 16, PATTERN_MAX_SIZE);
  uint64_t key = hashBytes(1469598103934665603ULL, &p.id, sizeof p.id);
  key = hashBytes(key, &width, sizeof width);
  key = hashBytes(key, &height, sizeof height);
  for (const Uniform& u : p.uniforms) {
    const Material::Value* v = m.find(u.property);
    const ShaderProperty* d = shader.property(u.property);
    Vector4 value = d ? d->value : Vector4{};
    if (u.isST)
      value = v ? v->st : (d ? d->value : Vector4{1, 1, 0, 0});
    else if (v)
      value = v->value;
    key = hashBytes(key, &value, sizeof value);
  }
  BakedPattern& baked = patterns[key];
  baked.lastUsed = frame;
  const TexelRect whole{0, 0, width, height};
  if (baked.drawn.contains(whole)) return baked.id;
  // A multisampled pixel may read beyond its triangle's edge: drawn whole.
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLES, &samples);
  const std::optional<PatternReach> seen = samples > 1 || !shader.patternAtUv() ? std::nullopt : reach(call, pass);
  TexelRect wanted = baked.drawn.joined(seen ? seen->texels(width, height) : whole);
  // Beyond what is read, a band of rows more in each frame after the first
  // that asks: a face turning in has its pattern drawn, or nearly, by the
  // time it shows, and the frame that builds the face draws none of it.
  if (baked.firstAsked < 0) baked.firstAsked = frame;
  if (baked.firstAsked < frame && baked.grown < frame) {
    baked.grown = frame;
    const int band = (height + PATTERN_BANDS - 1) / PATTERN_BANDS;
    TexelRect more = whole;  // every row wanted already: the rest of the columns
    if (wanted.empty())
      more = {0, 0, width, band};
    else if (wanted.y1 < height)
      more = {0, wanted.y1, width, std::min(height, wanted.y1 + band)};
    else if (wanted.y0 > 0)
      more = {0, std::max(0, wanted.y0 - band), width, wanted.y0};
    wanted = wanted.joined(more);
  }
  if (baked.id && baked.drawn.contains(wanted)) return baked.id;
  // Nothing wanted yet: the texture (megabytes at a face's size) is made when
  // something is, and a stand-in of its format is read meanwhile.
  if (!baked.id && wanted.empty()) return warmColor[1] ? warmColor[1] : builtin[0];

  if (!baked.id) {
    glGenTextures(1, &baked.id);
    glBindTexture(GL_TEXTURE_2D, baked.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  GLint framebuffer = 0, viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (!patternFbo) glGenFramebuffers(1, &patternFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, patternFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, baked.id, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(p.id);
    applyMaterial(m, p);
    if (!emptyVao) glGenVertexArrays(1, &emptyVao);
    glBindVertexArray(emptyVao);
    // The one triangle covers the texture; the scissor keeps it to what is new,
    // the wanted rectangle around the part drawn before. A texel comes out as
    // drawn whole, or (llvmpipe, a few in a million) one level off.
    const TexelRect& d = baked.drawn;
    const TexelRect parts[4] = {d.empty() ? wanted : TexelRect{wanted.x0, wanted.y0, wanted.x1, d.y0},
                                d.empty() ? TexelRect{} : TexelRect{wanted.x0, d.y1, wanted.x1, wanted.y1},
                                d.empty() ? TexelRect{} : TexelRect{wanted.x0, d.y0, d.x0, d.y1},
                                d.empty() ? TexelRect{} : TexelRect{d.x1, d.y0, wanted.x1, d.y1}};
    for (const TexelRect& r : parts) {
      if (r.empty()) continue;
      glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      patternTexels += r.area();
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(vao);
    glEnable(GL_DEPTH_TEST);
    baked.drawn = wanted;
  } else {
    Log::error("[GlRenderer] A pattern of " + std::to_string(width) + "x" + std::to_string(height) + " for \"" +
               shader.name() + "\" cannot be drawn; the surface shows it plain.");
    baked.drawn = whole;  // not tried again
  }
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  return baked.id;
}

// Where the call's triangles fall in the pass's view, with their uv; nothing
// when an index leads nowhere (the pattern is then drawn whole).
std::optional<PatternReach> GlRenderer::State::reach(const DrawCall& call, const CameraPass& pass) const {
  PatternReach r;
  // Front faces wind clockwise on screen (glFrontFace(GL_CW)).
  const int keep = call.material->backHidden ? -1 : 0;
  Vector4 clip[3];
  Vector2 uv[3];
  if (call.mesh) {
    const Mesh& mesh = *call.mesh;
    const Matrix4x4 toClip = pass.viewProjection * call.model;
    const auto& corners = mesh.triangles();
    const size_t count = std::min<size_t>(call.indexCount, corners.size());
    for (size_t i = 0; i + 2 < count; i += 3) {
      for (size_t k = 0; k < 3; ++k) {
        const auto v = static_cast<size_t>(corners[i + k]);
        if (v >= mesh.vertices().size()) return std::nullopt;
        const Vector3& at = mesh.vertices()[v];
        clip[k] = toClip.multiply({at.x, at.y, at.z, 1});
        uv[k] = v < mesh.uv().size() ? mesh.uv()[v] : Vector2{};
      }
      r.addTriangle(clip, uv, keep);
    }
    return r;
  }
  if (!plan) return std::nullopt;
  const size_t end = std::min<size_t>(static_cast<size_t>(call.firstIndex) + call.indexCount, plan->indices.size());
  for (size_t i = call.firstIndex; i + 2 < end; i += 3) {
    for (size_t k = 0; k < 3; ++k) {
      const size_t v = plan->indices[i + k];
      if (v >= plan->vertices.size()) return std::nullopt;
      const RenderVertex& at = plan->vertices[v];
      clip[k] = pass.viewProjection.multiply({at.position[0], at.position[1], at.position[2], 1});
      uv[k] = {at.uv[0], at.uv[1]};
    }
    r.addTriangle(clip, uv, keep);
  }
  return r;
}

void GlRenderer::State::bindVertices(GLuint vbo) {
  if (boundVbo == vbo) return;
  boundVbo = vbo;
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  const GLsizei stride = sizeof(RenderVertex);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RenderVertex, position)));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RenderVertex, normal)));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RenderVertex, uv)));
  // GL takes an attribute's offset into the bound buffer as a pointer.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(RenderVertex, color)));  // NOLINT(performance-no-int-to-ptr)
  glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RenderVertex, local)));
}

void GlRenderer::State::applyMaterial(const Material& m, Program& p) {
  const Shader& shader = *m.shader();
  for (const Uniform& u : p.uniforms) {
    const Material::Value* v = m.find(u.property);
    const ShaderProperty* d = shader.property(u.property);
    if (u.type == GL_SAMPLER_2D) {
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
      GLuint id = builtin[d ? static_cast<int>(d->texture) : 0];
      if (v && v->texture) id = texture(*v->texture);
      if (u.property == patternProperty && currentPattern) id = currentPattern;
      glBindTexture(GL_TEXTURE_2D, id);
      continue;
    }
    Vector4 value = d ? d->value : Vector4{};
    if (u.isST)
      value = v ? v->st : (d ? d->value : Vector4{1, 1, 0, 0});
    else if (v)
      value = v->value;
    switch (u.type) {
      case GL_FLOAT:
        glUniform1f(u.location, value.x);
        break;
      case GL_FLOAT_VEC2:
        glUniform2f(u.location, value.x, value.y);
        break;
      case GL_FLOAT_VEC3:
        glUniform3f(u.location, value.x, value.y, value.z);
        break;
      case GL_FLOAT_VEC4:
        if (u.size > 1) {
          std::vector<Vector4> arr(static_cast<size_t>(u.size));
          if (v)
            for (size_t k = 0; k < arr.size() && k < v->array.size(); ++k) arr[k] = v->array[k];
          glUniform4fv(u.location, u.size, &arr[0].x);
        } else {
          glUniform4f(u.location, value.x, value.y, value.z, value.w);
        }
        break;
      case GL_INT:
        glUniform1i(u.location, static_cast<GLint>(value.x));
        break;
      default:
        break;
    }
  }
}

void GlRenderer::State::applyState(const Shader& shader) {
  switch (shader.blend()) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      break;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case BlendMode::Premultiplied:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
  }
  glDepthMask(shader.zWrite() ? GL_TRUE : GL_FALSE);
  if (shader.cull() == CullMode::Off) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(shader.cull() == CullMode::Back ? GL_BACK : GL_FRONT);
  }
}

void GlRenderer::State::drawCall(const DrawCall& call, const CameraPass& pass, float time) {
  if (!call.material || call.indexCount == 0) return;
  const Shader* shader = call.material->shader();
  Program* p = &program(shader);
  if (!p->ok) p = &program(Shader::error());
  if (!p->ok) return;
  // A face's uv spans the box's height, which fills the screen's height.
  currentPattern = shader->patternSource().empty() ? 0 : pattern(call, pass);
  glUseProgram(p->id);
  applyState(*shader);
  glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, pass.viewProjection.m);
  glUniform3f(p->camera, pass.position.x, pass.position.y, pass.position.z);
  glUniform1f(p->time, time);
  applyMaterial(*call.material, *p);
  if (call.mesh) {
    const Mesh& mesh = *call.mesh;
    GpuMesh& g = meshes[mesh.id()];
    g.lastUsed = frame;
    if (!g.vbo) {
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ibo);
    }
    if (g.version != mesh.version()) {
      fillMeshVertices(mesh, scratch);
      glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(RenderVertex)), scratch.data(),
                   GL_STATIC_DRAW);
      boundVbo = 0;
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(int)),
                   mesh.triangles().data(), GL_STATIC_DRAW);
      g.version = mesh.version();
    }
    bindVertices(g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    float nm[9];
    render::normalMatrix(call.model, nm);
    glUniformMatrix4fv(p->model, 1, GL_FALSE, call.model.m);
    glUniformMatrix3fv(p->normal, 1, GL_FALSE, nm);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(call.indexCount), GL_UNSIGNED_INT, nullptr);
  } else {
    bindVertices(streamVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo);
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static const float identity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    glUniformMatrix4fv(p->model, 1, GL_FALSE, identity);
    glUniformMatrix3fv(p->normal, 1, GL_FALSE, identity3);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(call.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(call.firstIndex) * sizeof(uint32_t)));
  }
}

void GlRenderer::State::prune() {
  // Buffers and textures of meshes and textures not drawn for a while are
  // let go; they come back on their next use.
  if (frame % 120 != 0) return;
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (frame - it->second.lastUsed > 240) {
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = patterns.begin(); it != patterns.end();) {
    if (frame - it->second.lastUsed > PATTERN_KEEP_FRAMES) {
      glDeleteTextures(1, &it->second.id);
      it = patterns.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures.begin(); it != textures.end();) {
    if (frame - it->second.lastUsed > 240) {
      glDeleteTextures(1, &it->second.id);
      if (it->second.fbo) glDeleteFramebuffers(1, &it->second.fbo);
      if (it->second.depth) glDeleteRenderbuffers(1, &it->second.depth);
      it = textures.erase(it);
    } else {
      ++it;
    }
  }
}

void GlRenderer::draw(const FramePlan& plan, unsigned framebuffer, float time) {
  State& s = *s_;
  ++s.frame;
  s.plan = &plan;
  glBindVertexArray(s.vao);
  for (GLuint a = 0; a < 5; ++a) glEnableVertexAttribArray(a);
  s.boundVbo = 0;
  // The frame's stream, orphaning last frame's storage.
  const size_t vbytes = plan.vertices.size() * sizeof(RenderVertex);
  const size_t ibytes = plan.indices.size() * sizeof(uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, s.streamVbo);
  if (vbytes > s.streamVboSize) s.streamVboSize = vbytes * 2;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.streamVboSize), nullptr, GL_STREAM_DRAW);
  if (vbytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), plan.vertices.data());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.streamIbo);
  if (ibytes > s.streamIboSize) s.streamIboSize = ibytes * 2;
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.streamIboSize), nullptr, GL_STREAM_DRAW);
  if (ibytes) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), plan.indices.data());

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // the game winds front faces clockwise as the camera sees them
  // The window's passes draw into the scene target when the frame is smoothed.
  int screenWidth = 0, screenHeight = 0;
  for (const CameraPass& pass : plan.passes)
    if (!pass.target) {
      screenWidth = std::max(screenWidth, pass.width);
      screenHeight = std::max(screenHeight, pass.height);
    }
  const bool smooth = s.smoothEdges && screenWidth > 0 && s.sceneTarget(screenWidth, screenHeight);
  const GLuint screen = smooth ? s.sceneFbo : static_cast<GLuint>(framebuffer);
  if (plan.passes.empty()) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const CameraPass& pass : plan.passes) {
    if (pass.target) {
      GpuTexture& t = s.renderTarget(*pass.target);
      glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, screen);
    }
    glViewport(0, 0, pass.width, pass.height);
    glDepthMask(GL_TRUE);
    if (pass.clear == CameraClearFlags::SolidColor) {
      glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == CameraClearFlags::Depth) {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    for (const DrawCall& call : pass.calls) s.drawCall(call, pass, time);
  }
  if (smooth) s.smooth(framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  s.plan = nullptr;
  s.prune();
}

bool GlRenderer::readPixels(unsigned framebuffer, int width, int height, Image& out) {
  if (width <= 0 || height <= 0) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  if (glGetError() != GL_NO_ERROR) return false;
  out.width = width;
  out.height = height;
  out.channels = 4;
  out.pixels.resize(raw.size());
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)  // GL reads bottom row first
    std::memcpy(&out.pixels[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(height - 1 - y) * row], row);
  return true;
}

}  // namespace qt
