/*
 * Turns a scene into a FramePlan: a list of passes over one shared vertex and index stream.
 * build() walks the object tree once, keeping renderers with their world matrices, then plans a
 * pass per enabled camera and, if there are screen labels, a last one for them. Each pass refills
 * items_, and emit() turns that list into draw calls while append() copies geometry into the
 * stream. The plan keeps raw pointers to cameras, targets, materials and large meshes, so these
 * must outlive its use.
 */
#include "platform/render/RenderPlan.h"

#include <algorithm>

#include "platform/Scene.h"
#include "platform/render/MatrixUtil.h"
#include "platform/text/ScreenLabel.h"

namespace qt {

// Clearing a vector keeps its capacity, so a plan reused from frame to frame stops reallocating
// its vertex and index streams once they are large enough.
void FramePlan::clear() {
  vertices.clear();
  indices.clear();
  for (CameraPass& p : passes) p.calls.clear();
  passes.clear();
  renderers = 0;
}

int FramePlan::drawCalls() const {
  int n = 0;
  for (const CameraPass& p : passes) n += static_cast<int>(p.calls.size());
  return n;
}

// Queue, layer and order decide what covers what; the later keys only choose among items tied on
// those. The sequence differs for each item of a pass, so the result is repeatable although
// std::sort is not stable.
void sortRenderItems(std::vector<RenderItem>& items) {
  std::sort(items.begin(), items.end(), [](const RenderItem& a, const RenderItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    const bool transparent = a.queue >= renderqueue::FirstTransparent;
    // Blended surfaces compare depth before material, because a far one must already be drawn when
    // a near one blends over it. Depth 50000 goes before 20000, even if that splits a batch.
    if (transparent && a.depth != b.depth) return a.depth > b.depth;
    const int sa = a.material->shader()->index(), sb = b.material->shader()->index();
    if (sa != sb) return sa < sb;
    // Hashing the content brings separate copies of the same material next to each other, where
    // emit() can merge them.
    const uint64_t ha = a.material->contentHash(), hb = b.material->contentHash();
    if (ha != hb) return ha < hb;
    // Opaque items go near to far, so the depth test can reject pixels hidden behind what is
    // already drawn.
    if (!transparent && a.depth != b.depth) return a.depth < b.depth;
    return a.sequence < b.sequence;
  });
}

// Goes depth first, an object before its children, and that order later breaks ties in the sort.
// An inactive or destroyed object ends the walk there, so its whole subtree is left out.
void RenderPlanner::collect(SceneObject& object, const Matrix4x4& parentWorld) {
  if (!object.activeInHierarchy() || object.isDestroyed()) return;
  const Transform& t = object.transform();
  const Matrix4x4 world = parentWorld * Matrix4x4::trs(t.localPosition(), t.localRotation(), t.localScale());
  for (const auto& c : object.components()) {
    if (!c->enabled() || c->isDestroyed()) continue;
    if (auto* r = dynamic_cast<Renderer*>(c.get())) {
      collected_.push_back({r, world, &object.layer(), renderLayerOrder(object.layer())});
    } else if (auto* label = dynamic_cast<ScreenLabel*>(c.get())) {
      labels_.push_back(label);
    }
  }
  for (const auto& child : object.children()) collect(*child, world);
}

void RenderPlanner::build(Scene& scene, int screenWidth, int screenHeight, FramePlan& out) {
  out.clear();
  collected_.clear();
  labels_.clear();
  for (const auto& root : scene.roots()) collect(*root, Matrix4x4::identity());

  std::vector<Camera*> cameras;
  for (Camera* c : scene.findAll<Camera>())
    if (c->enabled()) cameras.push_back(c);
  // The sort and the partition are both stable: cameras of equal depth keep the order they were
  // found in, and each group stays sorted by depth. A texture camera at depth 5 still runs before
  // a screen camera at depth 0.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // Render textures first: the screen cameras may show them.
  std::stable_partition(cameras.begin(), cameras.end(), [](const Camera* c) { return c->targetTexture != nullptr; });

  for (Camera* camera : cameras) {
    out.passes.emplace_back();
    // This reference holds because nothing adds another pass until the next turn of the loop.
    CameraPass& pass = out.passes.back();
    pass.camera = camera;
    pass.target = camera->targetTexture.get();
    pass.width = pass.target ? pass.target->width() : screenWidth;
    pass.height = pass.target ? pass.target->height() : screenHeight;
    pass.clear = camera->clearFlags;
    pass.background = camera->backgroundColor;
    pass.viewProjection = camera->projectionMatrix() * camera->viewMatrix();
    pass.position = camera->transform().position();
    planPass(pass, *camera, out);
  }
  if (!labels_.empty()) planOverlay(screenWidth, screenHeight, out);
}

void RenderPlanner::planPass(CameraPass& pass, const Camera& camera, FramePlan& out) {
  const Transform& ct = camera.transform();
  RenderView view;
  view.position = pass.position;
  view.forward = ct.forward();
  view.right = ct.right();
  view.up = ct.up();

  items_.clear();
  uint32_t sequence = 0;
  for (Collected& c : collected_) {
    if (!camera.drawsLayer(*c.layerName)) continue;
    bool worldSpace = false;
    // Asked again for each camera, since the geometry may depend on the view. The mesh must stay
    // unchanged until emit() has run at the end of this pass.
    const Mesh* mesh = c.renderer->meshForView(view, c.world, worldSpace);
    if (!mesh || mesh->triangles().empty()) continue;
    ++out.renderers;
    const Vector3 centre = worldSpace ? mesh->bounds().center : c.world.multiplyPoint(mesh->bounds().center);
    // Distance along the view direction, not straight-line distance, so objects on a plane facing
    // the camera tie.
    const float depth = Vector3::dot(centre - view.position, view.forward);
    const auto& materials = c.renderer->sharedMaterials();
    // The whole mesh is drawn once per material, and at least once when the list is empty.
    const size_t count = std::max<size_t>(materials.size(), 1);
    for (size_t m = 0; m < count; ++m) {
      const Material* mat = m < materials.size() && materials[m] ? materials[m].get() : nullptr;
      if (!mat) mat = c.renderer->material();  // the error material, so a missing one shows
      RenderItem item;
      item.material = mat;
      item.mesh = mesh;
      item.model = worldSpace ? nullptr : &c.world;
      item.queue = mat->renderQueue();
      item.layer = c.layer;
      item.order = c.renderer->sortingOrder;
      // Whole numbers make nearly equal depths tie cleanly: 2.00001 and 2.00004 both become 20000,
      // and the next sort keys decide.
      item.depth = static_cast<int64_t>(std::llround(static_cast<double>(depth) * 10000.0));
      item.sequence = sequence++;
      items_.push_back(item);
    }
  }
  sortRenderItems(items_);
  emit(out, pass);
}

// Walks the sorted items in order and merges only neighbours, so batching never changes what is
// drawn on top.
void RenderPlanner::emit(FramePlan& out, CameraPass& pass) {
  DrawCall* open = nullptr;  // the stream batch being filled
  for (const RenderItem& item : items_) {
    // A world-space mesh has no model matrix and is copied into the stream whatever its size.
    const bool own = item.model && item.mesh->vertexCount() > batchVertexLimit;
    if (own) {
      DrawCall call;
      call.material = item.material;
      call.mesh = item.mesh;
      // Copied by value, because the item points into collected_, which the next build() clears.
      call.model = *item.model;
      call.indexCount = static_cast<uint32_t>(item.mesh->triangles().size());
      pass.calls.push_back(call);
      // Closes the batch: a later item must not join a call that comes before this one, and the
      // push may have moved the calls that `open` points into.
      open = nullptr;
      continue;
    }
    if (!open || !(open->material == item.material || open->material->sameContent(*item.material))) {
      DrawCall call;
      call.material = item.material;
      call.firstIndex = static_cast<uint32_t>(out.indices.size());
      call.objects = 0;
      pass.calls.push_back(call);
      open = &pass.calls.back();
    }
    append(item, out);
    // The batch's indices are contiguous, so its length is the stream's end minus its start:
    // starting at 36, two items of 6 indices give 42 - 36 = 6, then 48 - 36 = 12.
    open->indexCount = static_cast<uint32_t>(out.indices.size()) - open->firstIndex;
    ++open->objects;
  }
}

namespace {
// Clamping keeps the conversion in range and adding 0.5 rounds to nearest: 0.5 gives 128 and 1
// gives 255.
uint8_t unitToByte(float v) { return static_cast<uint8_t>(mathf::clamp01(v) * 255.0f + 0.5f); }
}  // namespace

void RenderPlanner::append(const RenderItem& item, FramePlan& out) {
  const Mesh& m = *item.mesh;
  const uint32_t base = static_cast<uint32_t>(out.vertices.size());
  const size_t n = m.vertices().size();
  const bool uv = m.hasUV(), normals = m.hasNormals(), colors = m.hasColors();
  // Model matrices are affine (translation, rotation, scale), so points need
  // no divide; written out here because this loop is the frame's hot spot.
  const Matrix4x4 t = item.model ? *item.model : Matrix4x4::identity();
  // The matrix is stored by columns, so elements 12 to 14 hold the translation.
  const float* a = t.m;
  float nm[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  if (item.model) render::normalMatrix(t, nm);
  out.vertices.resize(base + n);
  // Taken after the resize, which may move the stream.
  RenderVertex* dst = &out.vertices[base];
  const Vector3* src = m.vertices().data();
  for (size_t i = 0; i < n; ++i) {
    RenderVertex& v = dst[i];
    const Vector3& p = src[i];
    v.position[0] = a[0] * p.x + a[4] * p.y + a[8] * p.z + a[12];
    v.position[1] = a[1] * p.x + a[5] * p.y + a[9] * p.z + a[13];
    v.position[2] = a[2] * p.x + a[6] * p.y + a[10] * p.z + a[14];
    v.local[0] = p.x;
    v.local[1] = p.y;
    v.local[2] = p.z;
    v.uv[0] = uv ? m.uv()[i].x : 0.0f;
    v.uv[1] = uv ? m.uv()[i].y : 0.0f;
  }
  if (normals || item.model) {
    const Vector3 fallback = Vector3::back();
    for (size_t i = 0; i < n; ++i) {
      const Vector3& s = normals ? m.normals()[i] : fallback;
      const Vector3 w = item.model ? render::applyNormal(nm, s) : s;
      dst[i].normal[0] = w.x;
      dst[i].normal[1] = w.y;
      dst[i].normal[2] = w.z;
    }
  } else {
    for (size_t i = 0; i < n; ++i) {
      dst[i].normal[0] = 0;
      dst[i].normal[1] = 0;
      dst[i].normal[2] = -1;
    }
  }
  if (colors) {
    const Color* c = m.colors().data();
    for (size_t i = 0; i < n; ++i) {
      dst[i].color[0] = unitToByte(c[i].r);
      dst[i].color[1] = unitToByte(c[i].g);
      dst[i].color[2] = unitToByte(c[i].b);
      dst[i].color[3] = unitToByte(c[i].a);
    }
  } else {
    for (size_t i = 0; i < n; ++i) std::fill_n(dst[i].color, 4, static_cast<uint8_t>(255));
  }
  const size_t first = out.indices.size();
  out.indices.resize(first + m.triangles().size());
  uint32_t* idx = &out.indices[first];
  // Mesh indices count from the mesh's own first vertex; adding base shifts them into the stream,
  // so index 2 with base 100 becomes 102.
  for (size_t k = 0; k < m.triangles().size(); ++k) idx[k] = base + static_cast<uint32_t>(m.triangles()[k]);
}

void RenderPlanner::planOverlay(int width, int height, FramePlan& out) {
  out.passes.emplace_back();
  CameraPass& pass = out.passes.back();
  pass.width = width;
  pass.height = height;
  // Labels sit above everything the cameras drew.
  pass.clear = CameraClearFlags::Depth;
  pass.viewProjection = render::pixelProjection(static_cast<float>(width), static_cast<float>(height));
  pass.position = {0, 0, -1};
  items_.clear();
  uint32_t sequence = 0;
  for (ScreenLabel* label : labels_) {
    const Mesh* mesh = label->overlayMesh(width, height);
    if (!mesh || mesh->triangles().empty()) continue;
    ++out.renderers;
    RenderItem item;
    item.material = label->overlayMaterial();
    item.mesh = mesh;
    item.queue = renderqueue::Overlay;
    item.sequence = sequence++;
    items_.push_back(item);
  }
  // Labels are not sorted: they keep the order they were collected in, so a later label draws over
  // an earlier one.
  emit(out, pass);
}

}  // namespace qt
