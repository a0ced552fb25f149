// What the developer tools cost a frame (the world face in the developer mode
// against the release mode), and the game's side of the documentation walk:
// one element's load and its frames up to the photograph, without drawing.
#include <benchmark/benchmark.h>

#include <string>

#include "app/GameScene.h"
#include "box/BoxController.h"
#include "core/BoxEvents.h"
#include "core/Int3.h"
#include "core/Main.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "progress/SaveData.h"

namespace qt {
namespace {

void setup(Scene& scene, const std::string& mode, const std::string& saveDir) {
  Log::setEchoToStderr(false);
  LaunchOptions o;
  o.headless = true;
  o.width = 1080;
  o.height = 1920;
  o.mode = mode;
  o.saveDir = saveDir;
  o.assetsDir = QT_ASSETS_DIR;
  Application::setupForTests(o);
  buildGameScene(scene);
  SaveData::runtime.settings.swipeTutorialDone = true;
}

void BM_WorldFaceFrameWithDeveloperTools(benchmark::State& state) {
  Scene scene;
  setup(scene, state.range(0) ? "developer" : "release", "/tmp/qt-bench-devtools");
  SaveData::runtime.setSaveCache({0, 0, 0});
  BoxController::Instance().setStartFaceType(FaceSelector::FaceType::World);
  for (int i = 0; i < 240 || BoxEvents::Instance().faceChanging(); ++i) scene.step(1.0f / 60);
  for (auto _ : state) scene.step(1.0f / 60);
  Log::setEchoToStderr(true);
}
BENCHMARK(BM_WorldFaceFrameWithDeveloperTools)->Arg(0)->Arg(1)->ArgName("developer")->Unit(benchmark::kMicrosecond);

// One element of the walk: turn to it and run its six seconds of frames.
void BM_DocumentationElement(benchmark::State& state) {
  Scene scene;
  setup(scene, "release", "/tmp/qt-bench-document");
  const Universe& universe = Main::Instance().universes[0];
  SaveData::runtime.setSaveCache({0, 0, 0});
  BoxController::Instance().setStartFaceType(FaceSelector::FaceType::Puzzle);
  for (int i = 0; i < 60; ++i) scene.step(1.0f / 60);
  int world = 0, element = 0;
  for (auto _ : state) {
    element += 1;
    if (element >= universe.worlds[static_cast<size_t>(world)]->elementCount()) {
      element = 0;
      world = (world + 1) % static_cast<int>(universe.worlds.size());
    }
    BoxController::Instance().loadElement(Int3(0, world, element));
    for (int i = 0; i < 360; ++i) scene.step(1.0f / 60);
  }
  Log::setEchoToStderr(true);
}
BENCHMARK(BM_DocumentationElement)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
}  // namespace qt
