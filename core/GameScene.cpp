/*
 * Connects the game to its host: gameHooks hands over a title, a scene builder and a state writer.
 * The builder creates the root objects with the content and mode filled in, and the writer later
 * reports the running state from Main and SaveData as JSON.
 */
#include "core/GameScene.h"

#include "box/BoxController.h"
#include "core/Main.h"
#include "core/Prefabs.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "progress/ContentLoader.h"
#include "progress/SaveData.h"

namespace qt {

std::vector<std::pair<std::string, std::string>> gameOptions() { return {}; }

void buildGameScene(Scene& scene) {
  // Built as one template, so every authored field is in place before any
  // component's onCreate runs, as in an authored scene.
  const Template sceneTemplate("Scene", [](Scene& s) -> SceneObject* {
    SceneObject* root = s.createObject("Scene");

    SceneObject* cameraObject = s.createObject("Main Camera", &root->transform());
    cameraObject->setTag("MainCamera");
    Camera* camera = cameraObject->addComponent<Camera>();

    s.createObject("BoxController", &root->transform())->addComponent<BoxController>();
    s.createObject("Prefabs", &root->transform())->addComponent<Prefabs>();

    SceneObject* mainObject = s.createObject("Main", &root->transform());
    Main* main = mainObject->addComponent<Main>();
    main->cameras = {camera};
    // Set before Main's onCreate, because the messages logged there are dropped unless the mode is
    // already Developer.
    main->gameMode = gameModeFromOption(Application::options().mode);
    main->universes = ContentLoader::load(s);
    return root;
  });
  scene.instantiate(&sceneTemplate);
}

// Reads live state through Main::Instance(), so it is meant to run once the scene has been built.
void writeGameState(Json& state) {
  Main& main = Main::Instance();
  state["gameMode"] = gameModeName(main.gameMode);
  state["boxWidth"] = main.boxWidth;
  state["displayWidth"] = main.displayWidth;
  state["loading"] = main.loading();
  SaveData& save = SaveData::runtime;
  // The cursor repeats the save's current position under short keys; its element comes from
  // currentLevel.
  state["cursor"] = {{"universe", save.currentUniverse}, {"world", save.currentWorld}, {"element", save.currentLevel}};
  state["save"] = save.toJson();
}

GameHooks gameHooks() {
  GameHooks hooks;
  hooks.title = "Quarterturn";
  hooks.extraOptions = gameOptions();
  hooks.buildScene = buildGameScene;
  hooks.writeState = writeGameState;
  return hooks;
}

}  // namespace qt
