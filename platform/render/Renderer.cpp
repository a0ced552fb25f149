/*
 * Holds a renderer's material slots and, in step with them, flags for the slots whose material
 * belongs to this renderer alone. Setting a shared material clears the flag; asking for a
 * changeable one clones it on first access and sets the flag, so edits do not reach other users of
 * the shared material.
 */
#include "platform/render/Renderer.h"

namespace qt {

// Lower numbers draw first within a queue. Names not listed here share 3 and so come after the
// default layer.
int renderLayerOrder(const std::string& layer) {
  if (layer == "lower") return 0;
  if (layer == "middle") return 1;
  if (layer == "Default" || layer.empty()) return 2;
  return 3;
}

void Renderer::setSharedMaterials(std::vector<MaterialPtr> materials) {
  materials_ = std::move(materials);
  owned_.assign(materials_.size(), false);
}

void Renderer::setSharedMaterial(MaterialPtr material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    owned_.push_back(false);
  } else {
    materials_[0] = std::move(material);
    owned_[0] = false;
  }
}

void Renderer::setOwnMaterial(MaterialPtr material) {
  setSharedMaterial(std::move(material));
  // Marks the material as owned, so material() hands out this very object instead of a clone.
  owned_[0] = true;
}

Material* Renderer::material() {
  if (materials_.empty()) {
    materials_.push_back(std::make_shared<Material>(Shader::error()));
    owned_.push_back(true);
  }
  // An empty slot gets the error material, so the returned pointer is not null.
  if (!materials_[0]) materials_[0] = std::make_shared<Material>(Shader::error());
  if (!owned_[0]) {
    materials_[0] = materials_[0]->clone();
    owned_[0] = true;
  }
  return materials_[0].get();
}

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  for (size_t i = 0; i < materials_.size(); ++i) {
    if (!materials_[i]) materials_[i] = std::make_shared<Material>(Shader::error());
    if (!owned_[i]) {
      materials_[i] = materials_[i]->clone();
      owned_[i] = true;
    }
    out.push_back(materials_[i].get());
  }
  return out;
}

}  // namespace qt
