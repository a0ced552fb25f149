/*
 * Builds a Main with one camera and two universes from specs written in the test. makeWorld turns
 * each spec into a component of the scene, and the constructor does all of this inside a template
 * that it instantiates once. From then on tests read and write progress straight in the static
 * save data, in universe 0 only.
 */
#pragma once
// A scene with the application root over small hand-made worlds.
#include <string>
#include <vector>

#include "core/FaceSize.h"
#include "core/Main.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "progress/SaveData.h"
#include "tests/support/TestScene.h"

namespace qt::test {

struct WorldSpec {
  std::vector<std::vector<int>> links;  // elementsNext of each element
  // May be shorter than links: elements past its end keep the type they are created with.
  std::vector<bool> narrative = {};     // element i is a story page
  WorldEditor::WorldType type = WorldEditor::WorldType::Black;
};

inline WorldEditor* makeWorld(Scene& scene, const WorldSpec& spec, const std::string& name = "World") {
  auto* world = scene.createObject(name)->addComponent<WorldEditor>();
  world->worldType = spec.type;
  for (size_t i = 0; i < spec.links.size(); ++i) {
    Element e;
    e.elementsNext = spec.links[i];
    if (i < spec.narrative.size() && spec.narrative[i]) e.elementType = Element::ElementType::Narrative;
    world->elements.push_back(e);
  }
  return world;
}

// A chain of n elements, each leading to the next.
inline WorldSpec chain(int n) {
  WorldSpec s;
  // The last element links back to the first: chain(3) gives {1}, {2}, {0}, and chain(1) gives one
  // element that links to itself.
  for (int i = 0; i < n; ++i) s.links.push_back({i + 1 < n ? i + 1 : 0});
  return s;
}

struct TestGame {
  TestEnvironment env;
  Scene scene;
  Main* main = nullptr;

  TestGame(const std::string& name, const std::vector<WorldSpec>& worlds, GameMode mode = GameMode::Release,
           int width = 1080, int height = 1920)
      : env(name, width, height) {
    // The builder captures worlds and main by reference, so it has to run before the constructor
    // ends; the instantiate call below runs it, and main is set from there on.
    const Template t("TestScene", [&](Scene& s) -> SceneObject* {
      SceneObject* root = s.createObject("TestScene");
      SceneObject* cameraObject = s.createObject("Camera", &root->transform());
      Camera* camera = cameraObject->addComponent<Camera>();
      main = s.createObject("Main", &root->transform())->addComponent<Main>();
      FaceSize::Instance().setCameras({camera});
      main->gameMode = mode;
      Universe universe;
      for (size_t i = 0; i < worlds.size(); ++i)
        universe.worlds.push_back(makeWorld(s, worlds[i], "World" + std::to_string(i)));
      universe.sky = makeWorld(s, chain(3), "Sky");
      // Universe 1 differs on purpose from universe 0: a single world of two elements and a null
      // sky.
      main->universes = {universe, Universe{{makeWorld(s, chain(2), "U1W0")}, nullptr}};
      return root;
    });
    scene.instantiate(&t);
  }

  SaveData& save() { return SaveData::runtime; }
  WorldEditor& world(int w) { return *main->universes[0].worlds[static_cast<size_t>(w)]; }
  void set(int w, int e, Element::Progress p) {
    save().progress.saveUniverses[0].saveWorlds[static_cast<size_t>(w)].saveElements[static_cast<size_t>(e)] = p;
  }
  Element::Progress get(int w, int e) {
    return save().progress.saveUniverses[0].saveWorlds[static_cast<size_t>(w)].saveElements[static_cast<size_t>(e)];
  }
  void setWorld(int w, const std::vector<Element::Progress>& values) {
    // Fills from element 0 on; elements past the end of values keep their progress.
    for (size_t e = 0; e < values.size(); ++e) set(w, static_cast<int>(e), values[e]);
  }
};

// With these names a world's progress reads as a row: setWorld(0, {C, U, L}) completes element 0,
// unlocks element 1 and locks element 2.
constexpr auto L = Element::Progress::Locked;
constexpr auto U = Element::Progress::Unlocked;
constexpr auto C = Element::Progress::Completed;
constexpr auto P = Element::Progress::Perfected;

}  // namespace qt::test
