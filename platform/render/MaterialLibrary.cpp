/*
 * Builds materials from a fixed table of recipes and keeps each one after its first request. get()
 * looks among the materials already made, then in the recipe table, runs the recipe it finds and
 * stores the result. has() and names() read the table alone, so asking them creates no material.
 * Both maps are function-local statics, built on first use and kept until the program ends. No
 * lock guards them, so get() must not run on two threads at once.
 */
#include "platform/render/MaterialLibrary.h"

#include <functional>
#include <map>
#include <set>

#include "platform/Log.h"

namespace qt {

namespace {
// The setup callback runs before make() returns, which is why the helpers below can let it capture
// their arguments by reference.
MaterialPtr make(const std::string& name, const std::string& shader,
                 const std::function<void(Material&)>& setup = nullptr) {
  auto m = Material::create(shader);
  m->name = name;
  if (setup) setup(*m);
  return m;
}

// The recipe table fills this by position, three colours and then grain and gloss, so reordering
// the fields would silently change the lacquers.
struct Lacquer {
  Color body, deep, sheen;
  float grain, gloss;
};
struct Paper {
  Color pulp, fibre;
};

MaterialPtr lacquer(const std::string& name, const Lacquer& l) {
  return make(name, "Quarterturn/Lacquer", [&](Material& m) {
    m.setColor("_Color", l.body);
    m.setColor("_DeepColor", l.deep);
    m.setColor("_SheenColor", l.sheen);
    m.setFloat("_Grain", l.grain);
    m.setFloat("_Gloss", l.gloss);
  });
}

MaterialPtr paper(const std::string& name, const Paper& p) {
  return make(name, "Quarterturn/Paper", [&](Material& m) {
    m.setColor("_Color", p.pulp);
    m.setColor("_FibreColor", p.fibre);
  });
}

// Leaf squares per local unit: bigger objects are usually meshes of larger
// extent, so they get larger squares and the leaf looks alike on all sizes.
MaterialPtr metal(const std::string& name, bool gold, float leafScale) {
  return make(name, "Quarterturn/Metal", [&](Material& m) {
    // The flag picks the three colours and nothing else; the leaf scale is set after the branch,
    // so gold and silver of one size share it.
    if (gold) {
      m.setColor("_Color", {0.90f, 0.72f, 0.36f, 1});
      m.setColor("_ShadowColor", {0.45f, 0.31f, 0.11f, 1});
      m.setColor("_HighlightColor", {1.0f, 0.94f, 0.74f, 1});
    } else {
      m.setColor("_Color", {0.74f, 0.76f, 0.80f, 1});
      m.setColor("_ShadowColor", {0.34f, 0.36f, 0.41f, 1});
      m.setColor("_HighlightColor", {0.72f, 0.74f, 0.78f, 1});
    }
    m.setFloat("_LeafScale", leafScale);
  });
}

// A recipe's key and the name handed to its maker are written separately and must stay equal:
// get() searches by the key, while the material carries the other. The lambdas run only when
// called, so building the table makes no material.
std::map<std::string, std::function<MaterialPtr()>>& recipes() {
  static std::map<std::string, std::function<MaterialPtr()>> r = {
      {"shikkiBlack",
       [] {
         return lacquer("shikkiBlack",
                        {{0.05f, 0.043f, 0.041f}, {0.02f, 0.017f, 0.018f}, {1, 0.95f, 0.88f}, 0.16f, 0.7f});
       }},
      {"shikkiGreen",
       [] {
         return lacquer("shikkiGreen",
                        {{0.09f, 0.225f, 0.155f}, {0.045f, 0.12f, 0.08f}, {0.9f, 1, 0.92f}, 0.13f, 0.6f});
       }},
      {"shikkiRed",
       [] {
         return lacquer("shikkiRed", {{0.56f, 0.105f, 0.07f}, {0.42f, 0.07f, 0.05f}, {1, 0.9f, 0.82f}, 0.1f, 0.5f});
       }},
      {"paperBlack",
       [] {
         return paper("paperBlack", {{0.91f, 0.895f, 0.865f}, {0.985f, 0.98f, 0.965f}});
       }},
      {"paperGreen",
       [] {
         return paper("paperGreen", {{0.90f, 0.91f, 0.855f}, {0.98f, 0.985f, 0.955f}});
       }},
      {"paperRed",
       [] {
         return paper("paperRed", {{0.94f, 0.895f, 0.83f}, {0.995f, 0.975f, 0.94f}});
       }},
      {"goldHuge", [] { return metal("goldHuge", true, 0.8f); }},
      {"goldBig", [] { return metal("goldBig", true, 1.6f); }},
      {"goldMedium", [] { return metal("goldMedium", true, 3.0f); }},
      {"goldSmall", [] { return metal("goldSmall", true, 5.0f); }},
      {"silverHuge", [] { return metal("silverHuge", false, 0.8f); }},
      {"silverBig", [] { return metal("silverBig", false, 1.6f); }},
      {"silverMedium", [] { return metal("silverMedium", false, 3.0f); }},
      {"silverSmall", [] { return metal("silverSmall", false, 5.0f); }},
      {"halo", [] { return make("halo", "Quarterturn/Halo"); }},
      {"particles", [] { return make("particles", "Particles/Alpha Blended"); }},
      {"particlesAdditive", [] { return make("particlesAdditive", "Particles/Additive"); }},
      {"line", [] { return make("line", "Unlit/Transparent Color"); }},
      {"unlit", [] { return make("unlit", "Unlit/Color"); }},
      {"text", [] { return make("text", "Quarterturn/Text"); }},
  };
  return r;
}

std::map<std::string, MaterialPtr>& made() {
  static std::map<std::string, MaterialPtr> m;
  return m;
}
}  // namespace

MaterialPtr MaterialLibrary::get(const std::string& name) {
  auto& cache = made();
  if (const auto it = cache.find(name); it != cache.end()) return it->second;
  const auto recipe = recipes().find(name);
  if (recipe == recipes().end()) {
    // The set outlives the call and insert() reports true only for a new name, so a renderer
    // asking each frame does not flood the log. The error material is not cached, so changing it
    // affects no other caller.
    static std::set<std::string> warned;
    if (warned.insert(name).second) Log::warning("[MaterialLibrary] No material named \"" + name + "\".");
    return std::make_shared<Material>(Shader::error());
  }
  // The right side is evaluated first, so a recipe that throws leaves no null entry behind for the
  // next lookup to return.
  return cache[name] = recipe->second();
}

bool MaterialLibrary::has(const std::string& name) { return recipes().count(name) > 0; }

// The names come out in the map's sorted order, not the table's: "goldBig" precedes "goldHuge".
std::vector<std::string> MaterialLibrary::names() {
  std::vector<std::string> out;
  for (const auto& [name, recipe] : recipes()) out.push_back(name);
  return out;
}

}  // namespace qt
