#pragma once
// Behaviour attached to a scene object. The scene calls the hooks in this order:
// onCreate (when added or instantiated), onShow (when it becomes active),
// onFirstFrame (once, before its first onUpdate), onUpdate (every frame),
// onLateUpdate (after all per-frame work), onHide, onDestroy; onPause(bool) and
// onQuit are application notifications.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/Routine.h"

namespace qt {

class Scene;
class SceneObject;
class Transform;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& gameObject() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool isDestroyed() const { return destroyed_; }
  const Liveness& liveness() const { return liveness_; }

  template <typename T>
  T* getComponent() const;
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const;

  // Starts the routine at once; it runs until its first wait.
  void startRoutine(Routine routine);
  void stopAllRoutines();
  size_t runningRoutineCount() const;
  // Brings every waiting routine of this component `seconds` closer to its
  // resumption (a player who skips ahead); the next frame resumes those due.
  void hurryRoutines(double seconds);

  // Calls `action` once at least `delay` seconds of frame time from now.
  void invoke(const std::string& name, std::function<void()> action, double delay);
  void cancelInvoke(const std::string& name);
  void cancelInvoke();
  bool isInvoking(const std::string& name) const;

  // Called by the pointer dispatch; active and enabled components only.
  void pointerDown() {
    if (isActiveAndEnabled()) onPressStart();
  }
  void pointerDrag() {
    if (isActiveAndEnabled()) onPressDrag();
  }
  void pointerUp() {
    if (isActiveAndEnabled()) onPressRelease();
  }

 protected:
  virtual void onCreate() {}
  virtual void onShow() {}
  virtual void onFirstFrame() {}
  virtual void onUpdate() {}
  virtual void onLateUpdate() {}
  virtual void onHide() {}
  virtual void onDestroy() {}
  virtual void onPause(bool /*paused*/) {}
  virtual void onQuit() {}
  // A press that began on this object's collider: started, held (each frame),
  // released (even if the pointer has left the collider).
  virtual void onPressStart() {}
  virtual void onPressDrag() {}
  virtual void onPressRelease() {}

  // Components whose onLateUpdate must see everyone else's per-frame work.
  void runLateUpdateLast() { lateUpdateLast_ = true; }

 private:
  friend class Scene;
  friend class SceneObject;

  struct RootRoutine {
    Routine routine;
    RoutineWait wait;
  };

  SceneObject* object_ = nullptr;
  Liveness liveness_;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool shown_ = false;
  bool destroyed_ = false;
  bool listedForRoutines_ = false;
  bool lateUpdateLast_ = false;
  std::vector<std::unique_ptr<RootRoutine>> routines_;
};

}  // namespace qt
