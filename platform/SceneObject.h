/*
 * Defines the node of the scene tree together with its transform. Tree links and ownership lie in
 * the object, while the transform holds only a local pose and reaches its parent and children
 * through its owner. World values are computed on demand by walking up the parents. Component
 * lookups scan the lists directly and skip destroyed entries, which may remain in place until the
 * scene frees them at the end of a frame.
 */
#pragma once
// Scene objects: a name, tag, layer, activation, a transform, components and
// children. An object owns its children and its components.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace qt {

class Scene;
class SceneObject;

enum class Space { Self, World };

// Lives by value inside its object and keeps a reference to it, so it cannot be copied and its
// address is stable for the object's lifetime.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& gameObject() const { return owner_; }

  Transform* parent() const;
  // Re-parents; with worldPositionStays the world pose is kept.
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* child(int index) const;
  // Accepts a slash-separated path as well as a single child name.
  Transform* find(const std::string& name) const;

  const Vector3& localPosition() const { return localPosition_; }
  // Local setters write the field only; descendants need no update because their world values are
  // derived when read.
  void setLocalPosition(const Vector3& p) { localPosition_ = p; }
  const Quaternion& localRotation() const { return localRotation_; }
  void setLocalRotation(const Quaternion& q) { localRotation_ = q; }
  const Vector3& localScale() const { return localScale_; }
  void setLocalScale(const Vector3& s) { localScale_ = s; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(const Vector3& e) { localRotation_ = Quaternion::euler(e); }

  Vector3 position() const;
  void setPosition(const Vector3& p);
  Quaternion rotation() const;
  void setRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(const Vector3& e) { setRotation(Quaternion::euler(e)); }
  Vector3 lossyScale() const;

  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  Matrix4x4 localToWorldMatrix() const;
  // Inverts the full matrix on each call, so keep the result when converting many points.
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  // Applies scale, rotation and position, whereas transformDirection applies rotation alone and
  // keeps the vector's length.
  Vector3 transformPoint(const Vector3& p) const { return localToWorldMatrix().multiplyPoint(p); }
  Vector3 inverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().multiplyPoint(p); }
  Vector3 transformDirection(const Vector3& d) const { return rotation() * d; }

  // Turns about the object's own axis (Space::Self) or the world's axis.
  void rotate(const Vector3& axis, float degrees, Space space = Space::Self);
  void rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void translate(const Vector3& delta, Space space = Space::Self);

 private:
  SceneObject& owner_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
};

// Children and components are held by unique_ptr, so raw pointers to them survive growth of the
// vectors. The scene moves these owners to its graveyard on destruction instead of freeing them at
// once.
class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Scene& scene() const { return scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  const Liveness& liveness() const { return liveness_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(const std::string& tag) const { return tag_ == tag; }
  const std::string& layer() const { return layer_; }
  void setLayer(std::string layer) { layer_ = std::move(layer); }

  bool activeSelf() const { return activeSelf_; }
  // A stored result, kept current by the scene: true only if this object and all its ancestors are
  // set active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  bool isDestroyed() const { return destroyed_; }

  SceneObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <typename T, typename... Args>
  T* addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    // May run onCreate and onShow before this returns, so settings made through the returned
    // pointer come after them. On an inactive object or during a template build the hooks wait.
    attach(std::move(c));
    return raw;
  }
  template <typename T>
  T* getComponent() const {
    // The cast also matches classes derived from T and interfaces a component implements; the one
    // added first wins.
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth-first.
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const {
    // Stops at an inactive object, so its whole subtree is left out, not just its own components.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const auto& ch : children_)
      if (!ch->destroyed_)
        if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    // One vector is passed down the recursion, so results come in depth-first order without
    // merging lists.
    collectInChildren(out, includeInactive);
    return out;
  }
  template <typename T>
  T* getComponentInParent() const {
    // Starts with this object itself and ignores activation on the way up.
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;

  template <typename T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* t : getComponents<T>()) out.push_back(t);
    for (const auto& ch : children_)
      if (!ch->destroyed_) ch->collectInChildren(out, includeInactive);
  }
  void attach(std::unique_ptr<Component> component);
  void refreshActiveInHierarchy(bool parentActive);

  Scene& scene_;
  Transform transform_;
  Liveness liveness_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::string layer_ = "Default";
  // The object's own switch, kept while a parent is inactive, so reactivating the parent restores
  // each child's earlier state.
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  // Set while the object waits in the destroy queue; it still counts as alive until destroyed_ is
  // set.
  bool pendingDestroy_ = false;
  // Not owning; null for a root and for an object that has been detached.
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Defined here because the body needs the complete SceneObject; code that calls these lookups must
// include this header.
template <typename T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}
template <typename T>
T* Component::getComponentInChildren(bool includeInactive) const {
  return object_->getComponentInChildren<T>(includeInactive);
}

}  // namespace qt
