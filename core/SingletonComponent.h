#pragma once
// Base of every one-of-a-kind service component. `T::Instance()` answers the
// scene's instance: the one already resolved, else the first found in the scene
// (duplicates are destroyed), else one built from T's template when T names one
// (`static constexpr const char* kPrefabPath`), else a new object named after T.
//
// T must declare `static constexpr const char* kTypeName` with its full type
// name, e.g. "TallowfenTimer.TimerManager".
//
// A service that needs the application root to set it up (content, wiring,
// templates) also declares `static constexpr bool kSetUpByRoot = true`. Asked
// for when nothing set it up, it is a wiring fault: the locator says so in one
// log line "[Locator] ..." and calls `locator::missingServiceHook` (the tests
// install one that fails the test), then builds a default one so that a game
// in the player's hands goes on. Services without the flag are meant to be
// built on first use.
#include <mutex>
#include <string>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"

namespace qt {

template <typename T>
concept HasSingletonPrefab = requires {
  T::kPrefabPath;
};

template <typename T>
concept SetUpByRoot = requires {
  requires T::kSetUpByRoot;
};

namespace locator {
using MissingServiceHook = void (*)(const char* typeName);
// Called for every service of the application root asked for before it was set up.
extern MissingServiceHook missingServiceHook;
// The log line, then the hook.
void reportMissing(const char* typeName);
}  // namespace locator

template <typename T>
class SingletonComponent : public Component {
 public:
  static T& Instance() {
    std::lock_guard<std::recursive_mutex> lock(lockObject_);
    if (hasInstance_) return *instance_;

    Scene& scene = Scene::current();
    const auto found = scene.findAll<T>();
    if (!found.empty()) {
      instance_ = found.front();
      hasInstance_ = true;
      if (found.size() > 1) {
        Log::warning(std::string("Multiple instances of singleton ") + T::kTypeName +
                     " found; destroying all but the first.");
        for (size_t i = 1; i < found.size(); ++i) scene.destroyImmediate(&found[i]->gameObject());
      }
      return *instance_;
    }
    if constexpr (SetUpByRoot<T>) locator::reportMissing(T::kTypeName);
    if constexpr (HasSingletonPrefab<T>) {
      if (T* fromPrefab = instantiateFromPrefab(scene)) return *fromPrefab;
    }
    return createInstance(scene);
  }

  // True when resolved right now (no search, no creation).
  static bool HasInstance() { return hasInstance_; }

 protected:
  // Destroys every other live T; answers whether this component is the instance.
  bool SetupSingleton() {
    EnforceSingleton();
    return hasInstance_ && instance_ == static_cast<T*>(this);
  }

  // Derived services put their own teardown here.
  virtual void onSingletonDestroy() {}

 private:
  void onDestroy() final {
    hasInstance_ = false;
    onSingletonDestroy();
  }

  static void EnforceSingleton() {
    std::lock_guard<std::recursive_mutex> lock(lockObject_);
    if (!hasInstance_) return;
    Scene& scene = Scene::current();
    for (T* other : scene.findAll<T>())
      if (other != instance_) scene.destroyImmediate(&other->gameObject());
  }

  static T* instantiateFromPrefab(Scene& scene) {
    const std::string name = T::kPrefabPath;
    SceneObject* object = scene.instantiate(Resources::loadTemplate(name));
    if (!object) {
      Log::error("Could not find prefab " + name + " for singleton of type " + T::kTypeName + ".");
      return nullptr;
    }
    object->setName(name);
    T* component = object->getComponent<T>();
    if (!component) {
      Log::warning(std::string("There wasn't a component of type \"") + T::kTypeName + "\" inside prefab \"" + name +
                   "\"; creating one now.");
      component = object->addComponent<T>();
    }
    instance_ = component;
    hasInstance_ = true;
    return component;
  }

  static T& createInstance(Scene& scene) {
    SceneObject* object = scene.createObject(T::kTypeName);
    Log::info(std::string("Creating instance of singleton: ") + T::kTypeName);
    T* component = object->addComponent<T>();
    instance_ = component;
    hasInstance_ = true;
    return *component;
  }

  inline static T* instance_ = nullptr;
  inline static bool hasInstance_ = false;
  inline static std::recursive_mutex lockObject_;
};

}  // namespace qt
