#pragma once
// The CPU half of a frame: walks the scene, asks every enabled renderer on an
// active object for its geometry, sorts (opaque first, then transparent by
// queue, draw layer, sorting order and far to near) and merges neighbours
// that share a material into one stream, so a face of a few hundred small
// objects needs few draw calls. The GL backend only uploads and draws.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace qt {

class Scene;
class ScreenLabel;

struct RenderVertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
  float local[3];  // the position in its mesh's own space (patterns, clipping)
};
static_assert(sizeof(RenderVertex) == 48, "the GL vertex layout assumes 48 bytes");

struct DrawCall {
  const Material* material = nullptr;
  // A large mesh is drawn from its own buffers with `model`; everything else
  // is a range of the frame's vertex stream, already in world space.
  const Mesh* mesh = nullptr;
  Matrix4x4 model;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  int objects = 1;  // renderers merged into this call
};

struct CameraPass {
  const Camera* camera = nullptr;  // nothing for the screen overlay
  RenderTexture* target = nullptr;
  int width = 0, height = 0;
  CameraClearFlags clear = CameraClearFlags::SolidColor;
  Color background;
  Matrix4x4 viewProjection;
  Vector3 position;
  std::vector<DrawCall> calls;
};

struct FramePlan {
  std::vector<RenderVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<CameraPass> passes;  // in drawing order; the overlay, if any, last
  int renderers = 0;               // renderers that gave geometry, over all passes

  void clear();
  int drawCalls() const;
};

// One renderer's material and geometry for one pass, as the sort sees it.
struct RenderItem {
  const Material* material = nullptr;
  const Mesh* mesh = nullptr;
  const Matrix4x4* model = nullptr;  // nothing: the mesh is in world space
  int queue = 0;
  int layer = 0;
  int order = 0;
  int64_t depth = 0;  // view depth in tenths of millimetres
  uint32_t sequence = 0;
};

// Opaque before transparent; opaque grouped by material, transparent far to near.
void sortRenderItems(std::vector<RenderItem>& items);

class RenderPlanner {
 public:
  // Meshes with more vertices than this are drawn from their own buffers.
  int batchVertexLimit = 300;

  void build(Scene& scene, int screenWidth, int screenHeight, FramePlan& out);

 private:
  struct Collected {
    Renderer* renderer;
    Matrix4x4 world;
    const std::string* layerName;
    int layer;
  };
  void collect(SceneObject& object, const Matrix4x4& parentWorld);
  void planPass(CameraPass& pass, const Camera& camera, FramePlan& out);
  void planOverlay(int width, int height, FramePlan& out);
  void emit(FramePlan& out, CameraPass& pass);
  void append(const RenderItem& item, FramePlan& out);

  std::vector<Collected> collected_;
  std::vector<RenderItem> items_;
  std::vector<ScreenLabel*> labels_;
};

}  // namespace qt
