/*
 * Keeps two program-wide tables, both built on first use: property names interned to integers, and
 * the built-in shaders by name and by index. Building the shader table constructs each Shader from
 * its definition, which interns its property names on the way. Entries are never removed, so ids
 * and shader pointers stay valid for the whole run.
 */
#include "platform/render/Shader.h"

#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>

#include "platform/Log.h"

namespace qt {

std::vector<Shader::Definition> builtinShaderDefinitions();  // ShaderLibrary.cpp

namespace {
struct PropertyNames {
  std::unordered_map<std::string, int> ids;
  // Slot 0 is filled up front, so interned names start at id 1 and propertyName() can return slot
  // 0 for an id out of range.
  std::vector<std::string> names{""};
};
PropertyNames& propertyNames() {
  static PropertyNames p;
  return p;
}

struct Registry {
  std::vector<std::unique_ptr<Shader>> owned;
  std::vector<const Shader*> all;
  std::unordered_map<std::string, const Shader*> byName;
  const Shader* error = nullptr;
};
Registry& registry() {
  // Building the definitions must not call find(), error() or all(), which would re-enter this
  // initialisation.
  static Registry* r = [] {
    auto* reg = new Registry();  // lives for the program: shaders are referenced by pointer everywhere
    for (const Shader::Definition& d : builtinShaderDefinitions()) {
      // The size is read before the push, so the first shader gets index 0.
      reg->owned.push_back(std::make_unique<Shader>(d, static_cast<int>(reg->owned.size())));
      const Shader* s = reg->owned.back().get();
      reg->all.push_back(s);
      reg->byName[s->name()] = s;
    }
    // at() throws when the definitions lack this shader, so error() never returns null.
    reg->error = reg->byName.at("Hidden/Error");
    return reg;
  }();
  return *r;
}
}  // namespace

int Shader::propertyToID(const std::string& name) {
  PropertyNames& p = propertyNames();
  const auto it = p.ids.find(name);
  if (it != p.ids.end()) return it->second;
  // Ids follow the order of first request, so they mean nothing outside this run.
  const int id = static_cast<int>(p.names.size());
  p.names.push_back(name);
  p.ids.emplace(name, id);
  return id;
}

const std::string& Shader::propertyName(int id) {
  const PropertyNames& p = propertyNames();
  return id > 0 && id < static_cast<int>(p.names.size()) ? p.names[static_cast<size_t>(id)] : p.names[0];
}

const Shader* Shader::find(const std::string& name) {
  Registry& r = registry();
  const auto it = r.byName.find(name);
  if (it != r.byName.end()) return it->second;
  static std::set<std::string> warned;
  if (warned.insert(name).second) Log::warning("[Shader] No shader named \"" + name + "\".");
  return nullptr;
}

const Shader* Shader::error() { return registry().error; }
const std::vector<const Shader*>& Shader::all() { return registry().all; }

Shader::Shader(const Definition& d, int index)
    : name_(d.name),
      blend_(d.blend),
      queue_(d.queue),
      zWrite_(d.zWrite),
      cull_(d.cull),
      fragment_(d.fragment),
      pattern_(d.pattern),
      patternDensity_(d.patternDensity),
      patternAtUv_(d.patternAtUv),
      index_(index) {
  for (const auto& [propName, prop] : d.properties) {
    ShaderProperty p = prop;
    p.id = propertyToID(propName);
    properties_.push_back(p);
  }
}

// A linear search; null means this shader does not declare the property.
const ShaderProperty* Shader::property(int id) const {
  for (const ShaderProperty& p : properties_)
    if (p.id == id) return &p;
  return nullptr;
}

}  // namespace qt
