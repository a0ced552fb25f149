#pragma once
// The one live scene: owns the root objects, runs the frame loop and the
// lifecycle hooks, routines, delayed calls and deferred destruction.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"

namespace qt {

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene components and services refer to.
  static Scene& current();
  static bool hasCurrent();

  SceneObject* createObject(const std::string& name, Transform* parent = nullptr);
  // Builds a copy of the template; nothing when there is no template.
  SceneObject* instantiate(const Template* original, Transform* parent = nullptr);
  SceneObject* instantiate(const TemplatePtr& original, Transform* parent = nullptr) {
    return instantiate(original.get(), parent);
  }

  // Deferred to the end of the frame; the object still runs its hooks this frame.
  void destroy(SceneObject* object);
  void destroy(Component* component);
  // Gone at once: hooks run now, lookups no longer find it.
  void destroyImmediate(SceneObject* object);
  void destroyImmediate(Component* component);

  // Live components of type T on active objects, in creation order.
  template <typename T>
  std::vector<T*> findAll() const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (c && !c->destroyed_ && c->object_->activeInHierarchy())
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  template <typename T>
  T* findFirst() const {
    for (Component* c : components_)
      if (c && !c->destroyed_ && c->object_->activeInHierarchy())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  SceneObject* find(const std::string& name) const;
  std::vector<SceneObject*> findWithTag(const std::string& tag) const;
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

  // One frame of `dt` seconds.
  void step(float dt);
  void notifyPause(bool paused);
  void notifyQuit();

  int64_t frameCount() const { return frame_; }
  double time() const { return time_; }
  float deltaTime() const { return dt_; }
  size_t componentCount() const;

 private:
  friend class SceneObject;
  friend class Component;
  friend class Transform;
  friend struct WaitSeconds;

  void registerComponent(Component* c);
  void createComponent(Component* c);
  void showComponent(Component* c);
  void hideComponent(Component* c);
  void activateSubtree(SceneObject& o, bool nowActive);
  void destroyNow(SceneObject& o);
  void destroyComponentNow(Component& c);
  void runDestroyHooks(Component& c);
  void retireRoutines(Component& c);
  std::unique_ptr<SceneObject> detach(SceneObject& o);
  void adopt(std::unique_ptr<SceneObject> o, SceneObject* parent);

  void runFirstFrames();
  void runUpdates();
  void runRoutines();
  void runInvokes();
  void runLateUpdates();
  void finishFrame();
  void flushGraveyard();

  struct Invocation {
    Ref<Component> owner;
    std::string name;
    std::function<void()> action;
    double startTime;
    double delay;
    int64_t startFrame;
  };

  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Component*> components_;  // creation order; null slots compacted at frame end
  std::vector<Component*> routineOwners_;
  std::vector<Invocation> invocations_;
  std::vector<SceneObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::vector<Component*> pendingCreate_;  // collected while templates build
  int building_ = 0;
  bool needsCompaction_ = false;

  // Destroyed things are kept until the frame's work is over, so no hook or
  // routine running on the stack is freed under itself.
  std::vector<std::unique_ptr<SceneObject>> graveyardObjects_;
  std::vector<std::unique_ptr<Component>> graveyardComponents_;
  std::vector<std::unique_ptr<Component::RootRoutine>> graveyardRoutines_;

  int64_t frame_ = 0;
  double time_ = 0;
  float dt_ = 0;
  Scene* previous_ = nullptr;
};

}  // namespace qt
