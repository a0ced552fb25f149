#pragma once
// A small burst of gold sparkles where the face background was tapped.
#include "platform/Component.h"

namespace qt {

class ParticleSystem;
class SceneObject;

class GenericTouchEffects : public Component {
 public:
  ParticleSystem* goldParticles = nullptr;
  int casualEmitting = 25;
  // Destroyed once the sparkles are gone (its own object when unset).
  SceneObject* destroyWhenDone = nullptr;

  // Six times the casual rate at once, then no more.
  void burst();

 protected:
  void onFirstFrame() override;
  void onUpdate() override;

 private:
  bool started_ = false;
};

}  // namespace qt
