#include "platform/render/RenderPlan.h"

#include <algorithm>

#include "platform/Scene.h"
#include "platform/render/MatrixUtil.h"
#include "platform/text/ScreenLabel.h"

namespace qt {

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

void sortRenderItems(std::vector<RenderItem>& items) {
  std::sort(items.begin(), items.end(), [](const RenderItem& a, const RenderItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    const bool transparent = a.queue >= renderqueue::FirstTransparent;
    if (transparent && a.depth != b.depth) return a.depth > b.depth;
    const int sa = a.material->shader()->index(), sb = b.material->shader()->index();
    if (sa != sb) return sa < sb;
    const uint64_t ha = a.material->contentHash(), hb = b.material->contentHash();
    if (ha != hb) return ha < hb;
    if (!transparent && a.depth != b.depth) return a.depth < b.depth;
    return a.sequence < b.sequence;
  });
}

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
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // Render textures first: the screen cameras may show them.
  std::stable_partition(cameras.begin(), cameras.end(), [](const Camera* c) { return c->targetTexture != nullptr; });

  for (Camera* camera : cameras) {
    out.passes.emplace_back();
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
    const Mesh* mesh = c.renderer->meshForView(view, c.world, worldSpace);
    if (!mesh || mesh->triangles().empty()) continue;
    ++out.renderers;
    const Vector3 centre = worldSpace ? mesh->bounds().center : c.world.multiplyPoint(mesh->bounds().center);
    const float depth = Vector3::dot(centre - view.position, view.forward);
    const auto& materials = c.renderer->sharedMaterials();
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
      item.depth = static_cast<int64_t>(std::llround(static_cast<double>(depth) * 10000.0));
      item.sequence = sequence++;
      items_.push_back(item);
    }
  }
  sortRenderItems(items_);
  emit(out, pass);
}

void RenderPlanner::emit(FramePlan& out, CameraPass& pass) {
  DrawCall* open = nullptr;  // the stream batch being filled
  for (const RenderItem& item : items_) {
    const bool own = item.model && item.mesh->vertexCount() > batchVertexLimit;
    if (own) {
      DrawCall call;
      call.material = item.material;
      call.mesh = item.mesh;
      call.model = *item.model;
      call.indexCount = static_cast<uint32_t>(item.mesh->triangles().size());
      pass.calls.push_back(call);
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
    open->indexCount = static_cast<uint32_t>(out.indices.size()) - open->firstIndex;
    ++open->objects;
  }
}

void RenderPlanner::append(const RenderItem& item, FramePlan& out) {
  const Mesh& m = *item.mesh;
  const uint32_t base = static_cast<uint32_t>(out.vertices.size());
  const size_t n = m.vertices().size();
  const bool uv = m.hasUV(), normals = m.hasNormals(), colors = m.hasColors();
  float nm[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  if (item.model) render::normalMatrix(*item.model, nm);
  out.vertices.resize(base + n);
  RenderVertex* dst = &out.vertices[base];
  for (size_t i = 0; i < n; ++i) {
    RenderVertex& v = dst[i];
    const Vector3& p = m.vertices()[i];
    const Vector3 w = item.model ? item.model->multiplyPoint(p) : p;
    const Vector3 nrm = normals ? m.normals()[i] : Vector3::back();
    const Vector3 wn = item.model ? render::applyNormal(nm, nrm) : nrm;
    v.position[0] = w.x;
    v.position[1] = w.y;
    v.position[2] = w.z;
    v.normal[0] = wn.x;
    v.normal[1] = wn.y;
    v.normal[2] = wn.z;
    v.uv[0] = uv ? m.uv()[i].x : 0.0f;
    v.uv[1] = uv ? m.uv()[i].y : 0.0f;
    const Color32 c = colors ? Color32::from(m.colors()[i]) : Color32{255, 255, 255, 255};
    v.color[0] = c.r;
    v.color[1] = c.g;
    v.color[2] = c.b;
    v.color[3] = c.a;
    v.local[0] = p.x;
    v.local[1] = p.y;
    v.local[2] = p.z;
  }
  out.indices.reserve(out.indices.size() + m.triangles().size());
  for (int idx : m.triangles()) out.indices.push_back(base + static_cast<uint32_t>(idx));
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
  emit(out, pass);
}

}  // namespace qt
