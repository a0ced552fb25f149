#pragma once
// Renderers: components that give the frame geometry and materials. They are
// plain data; the render planner reads them and only the GL backend draws.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace qt {

// What a renderer may need to know about the camera it is drawn for.
struct RenderView {
  Vector3 position;
  Vector3 forward{0, 0, 1};
  Vector3 right{1, 0, 0};
  Vector3 up{0, 1, 0};
};

// Draw groups by object layer: "lower" under "middle" under "Default"; any
// other layer draws above those.
int renderLayerOrder(const std::string& layer);

class Renderer : public Component {
 public:
  // Within one layer and queue, higher orders draw later (on top).
  int sortingOrder = 0;

  const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
  void setSharedMaterials(std::vector<MaterialPtr> materials);
  // The first material, or nothing.
  MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void setSharedMaterial(MaterialPtr material);
  // The renderer's own copy of its first material, made on first use (a
  // material with the error shader when it had none). Changing it changes
  // only this renderer.
  Material* material();
  // Own copies of every material.
  std::vector<Material*> materials();

  // The geometry to draw for this view, or nothing. `worldSpace` tells
  // whether its positions are already in world space (else the object's,
  // placed by `localToWorld`).
  virtual const Mesh* meshForView(const RenderView& view, const Matrix4x4& localToWorld, bool& worldSpace) = 0;

 protected:
  // A material only this renderer uses (material() will not copy it again).
  void setOwnMaterial(MaterialPtr material);

  std::vector<MaterialPtr> materials_;
  std::vector<bool> owned_;  // which materials are this renderer's copies
};

class MeshRenderer : public Renderer {
 public:
  // Shared by pointer: several renderers may draw one mesh.
  MeshPtr mesh;

  const Mesh* meshForView(const RenderView&, const Matrix4x4&, bool& worldSpace) override {
    worldSpace = false;
    return mesh.get();
  }
};

}  // namespace qt
