#pragma once
// The benchmarks' levels, found in the shipped content by kind and by how
// much work they give (most drops, most trees, most touch texts), so a
// benchmark keeps measuring what its name says when the content moves.
#include <functional>
#include <optional>

#include "core/Int3.h"
#include "core/Main.h"
#include "narrative/NarrativeEditor.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "progress/WorldEditor.h"
#include "puzzles/black/PuzzleBlackEditor.h"
#include "puzzles/green/PuzzleGreenEditor.h"

namespace qt::bench {

// The element of the shipped worlds (of `kind`, or of every kind when none is
// given) whose content weighs most by `weight`, which sees the instantiated
// content object and answers -1 when it is not what is looked for;
// {-1, -1, -1} when the content has none.
inline Int3 heaviestElement(Scene& scene, std::optional<WorldEditor::WorldType> kind,
                            const std::function<int(SceneObject&)>& weight) {
  Int3 best{-1, -1, -1};
  int most = -1;
  const auto& universes = Main::Instance().universes;
  for (size_t u = 0; u < universes.size(); ++u)
    for (size_t w = 0; w < universes[u].worlds.size(); ++w) {
      const WorldEditor* world = universes[u].worlds[w];
      if (!world || (kind && world->worldType != *kind)) continue;
      for (size_t e = 0; e < world->elements.size(); ++e) {
        SceneObject* o = scene.instantiate(world->elements[e].elementObject);
        if (!o) continue;
        const int n = weight(*o);
        scene.destroyImmediate(o);
        if (n > most) {
          most = n;
          best = {static_cast<int>(u), static_cast<int>(w), static_cast<int>(e)};
        }
      }
    }
  return best;
}

inline Int3 heaviestBlackLevel(Scene& scene) {
  return heaviestElement(scene, WorldEditor::WorldType::Black, [](SceneObject& o) {
    const auto* editor = o.getComponent<PuzzleBlackEditor>();
    if (!editor) return -1;
    int drops = 0;
    for (const BlackLevelMoon& m : editor->level.moons) drops += m.dropCount;
    for (const BlackLevelDancer& d : editor->level.dancers) drops += d.dropCount;
    return drops;
  });
}

inline Int3 heaviestGreenLevel(Scene& scene) {
  return heaviestElement(scene, WorldEditor::WorldType::Green, [](SceneObject& o) {
    const auto* editor = o.getComponent<PuzzleGreenEditor>();
    return editor ? static_cast<int>(editor->trees.size()) : -1;
  });
}

// Story pages live in worlds of every kind.
inline Int3 heaviestStoryPage(Scene& scene) {
  return heaviestElement(scene, std::nullopt, [](SceneObject& o) {
    const auto* editor = o.getComponent<NarrativeEditor>();
    return editor ? static_cast<int>(editor->touchTextSetups.size()) : -1;
  });
}

}  // namespace qt::bench
