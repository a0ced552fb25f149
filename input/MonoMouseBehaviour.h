#pragma once
// Tappable objects: a press that began on the object's collider and is released
// while the pointer is still over that very object calls OnMonoMouseUp().
#include "platform/Component.h"

namespace qt {

class MonoMouseBehaviour : public Component {
 public:
  virtual void OnMonoMouseUp() = 0;

 protected:
  void onPressRelease() override { handleRelease(); }
  virtual void handleRelease();
  // Whether the pointer is over this component's own object now.
  bool pointerIsOverSelf() const;
};

// Ignores taps while a face change runs.
class NonLoadingMonoMouseBehaviour : public MonoMouseBehaviour {
 protected:
  void handleRelease() override;
};

class ColliderLinkBehaviour : public Component {
 public:
  virtual void ColliderLinkStream() {}
};

// Forwards a tap on a separate collider to another component.
class ColliderLink : public NonLoadingMonoMouseBehaviour {
 public:
  ColliderLinkBehaviour* script = nullptr;
  void setup(ColliderLinkBehaviour* target) { script = target; }
  void OnMonoMouseUp() override {
    if (script) script->ColliderLinkStream();
  }
};

}  // namespace qt
