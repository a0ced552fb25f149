/*
 * Maps a type to a factory and, once resolved, to one shared instance. Registering stores the
 * factory and drops or replaces the cached instance; resolve looks for the factory first, then
 * creates the instance on first use and keeps it. Both maps are static, so registrations last
 * until reset.
 */
#pragma once
// A small type-keyed service locator beside the singletons. The game's own
// components do not use it.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <type_traits>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace qt {

class LocatorKit {
 public:
  template <typename TConcrete>
  static void registerSingleton() {
    singletons()[typeid(TConcrete)] = makeFactory<TConcrete>();
    // Forgets the instance made by an earlier registration, so the next resolve uses the new
    // factory.
    instances().erase(typeid(TConcrete));
  }
  template <typename TInterface, typename TConcrete>
  static void registerSingleton() {
    static_assert(std::is_base_of_v<TInterface, TConcrete>);
    singletons()[typeid(TInterface)] = makeFactory<TConcrete, TInterface>();
    instances().erase(typeid(TInterface));
  }
  template <typename TConcrete>
  static void registerSingleton(TConcrete* instance) {
    singletons()[typeid(TConcrete)] = makeFactory<TConcrete>();
    // The locator keeps only the raw pointer, so the caller must keep the object alive for as long
    // as it can be resolved.
    instances()[typeid(TConcrete)] = Entry{static_cast<void*>(instance), nullptr, typeid(TConcrete)};
  }

  // Nothing when T was never registered.
  template <typename T>
  static T* resolve() {
    const auto mapping = singletons().find(typeid(T));
    if (mapping == singletons().end()) return nullptr;
    auto it = instances().find(typeid(T));
    // The factory runs only on a miss; later calls find the stored entry and answer the same
    // object.
    if (it == instances().end()) it = instances().emplace(typeid(T), mapping->second()).first;
    if (it->second.type != typeid(T)) {
      Log::error("[LocatorKit] The instance stored for a type is of another type.");
      return nullptr;
    }
    return static_cast<T*>(it->second.object);
  }

  static void reset() {
    singletons().clear();
    instances().clear();
  }

 private:
  struct Entry {
    void* object = nullptr;
    std::shared_ptr<void> owned;  // plain objects the locator made itself
    std::type_index type = typeid(void);
  };
  using Factory = std::function<Entry()>;

  // TAs is the type the entry is resolved by, and TConcrete the type that is built.
  template <typename TConcrete, typename TAs = TConcrete>
  static Factory makeFactory() {
    return []() -> Entry {
      // Components need a scene object to live on, so they are created in the current scene and
      // the entry's owned pointer stays null.
      if constexpr (std::is_base_of_v<Component, TConcrete>) {
        SceneObject* o = Scene::current().createObject(typeid(TAs).name());
        TConcrete* c = o->addComponent<TConcrete>();
        // Casts to TAs before erasing the type: resolve casts the void pointer straight back to
        // TAs, whose address may differ from that of TConcrete under multiple inheritance.
        return Entry{static_cast<void*>(static_cast<TAs*>(c)), nullptr, typeid(TAs)};
      } else {
        auto owned = std::make_shared<TConcrete>();
        return Entry{static_cast<void*>(static_cast<TAs*>(owned.get())), owned, typeid(TAs)};
      }
    };
  }
  static std::map<std::type_index, Factory>& singletons() {
    static std::map<std::type_index, Factory> m;
    return m;
  }
  static std::map<std::type_index, Entry>& instances() {
    static std::map<std::type_index, Entry> m;
    return m;
  }
};

}  // namespace qt
