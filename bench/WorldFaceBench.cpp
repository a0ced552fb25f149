// The world map at its largest: 25 elements (icons, lines, focus, particles,
// name). Building it from createFace to the first turning frame, and one
// frame while its icons pop up in waves.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "box/BoxController.h"
#include "core/BoxEvents.h"
#include "core/Main.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "progress/MapSnapshot.h"
#include "progress/SaveData.h"

namespace qt {
namespace {

// World 0 grown to 25 elements in a zig-zag chain with side links.
void growWorld() {
  WorldEditor& world = *Main::Instance().universes[0].worlds[0];
  const Element model = world.elements[1];
  world.elements.resize(25, model);
  for (int i = 0; i < 25; ++i) {
    Element& e = world.elements[static_cast<size_t>(i)];
    e.buttonLocation = {static_cast<float>((i % 5) - 2) * 1.2f, static_cast<float>(i / 5) * 2.0f - 4.0f};
    e.elementsNext = i + 1 < 25 ? std::vector<int>{i + 1} : std::vector<int>{};
    if (i + 5 < 25) e.elementsNext.push_back(i + 5);
  }
  auto& saved = SaveData::runtime.progress.saveUniverses[0].saveWorlds[0].saveElements;
  for (int i = 0; i < 25; ++i)
    saved[static_cast<size_t>(i)] = i < 20 ? Element::Progress::Completed : Element::Progress::Unlocked;
}

void settle(Scene& scene) {
  do scene.step(1.0f / 60);
  while (BoxEvents::Instance().faceChanging());
}

void BM_WorldFaceCreateToFirstTurningFrame(benchmark::State& state) {
  Scene scene;
  bench::setupGame(scene, "/tmp/qt-bench-world");
  growWorld();
  BoxController::Instance().setStartFaceType(FaceSelector::FaceType::Overview);
  settle(scene);
  for (auto _ : state) {
    BoxController::Instance().createFace(Direction::down, FaceSelector::FaceType::World);
    scene.step(1.0f / 60);
    state.PauseTiming();
    settle(scene);
    BoxController::Instance().createFace(Direction::up, FaceSelector::FaceType::Overview);
    settle(scene);
    state.ResumeTiming();
  }
  Log::setEchoToStderr(true);
}
BENCHMARK(BM_WorldFaceCreateToFirstTurningFrame)->Unit(benchmark::kMicrosecond);

void BM_WorldFaceFrameDuringPopupWaves(benchmark::State& state) {
  Scene scene;
  bench::setupGame(scene, "/tmp/qt-bench-world-waves");
  growWorld();
  BoxController::Instance().setStartFaceType(FaceSelector::FaceType::Overview);
  settle(scene);
  int frames = 0;
  const auto arrive = [&] {
    // Every icon was locked when the map was last seen: the waves run the whole graph.
    SaveData& save = SaveData::runtime;
    MapSnapshot::Instance().keep(save.CurrentUniverse(), save.CurrentWorld(), std::vector<WorldElementData>(25));
    BoxController::Instance().createFace(Direction::down, FaceSelector::FaceType::World);
    settle(scene);
    frames = 0;
  };
  // The snapshot of another world is ignored; take one of this world first.
  BoxController::Instance().createFace(Direction::down, FaceSelector::FaceType::World);
  settle(scene);
  arrive();
  for (auto _ : state) {
    scene.step(1.0f / 60);
    // 15 waves 0.45 s apart: start again before they are over.
    if (++frames >= 360) {
      state.PauseTiming();
      arrive();
      state.ResumeTiming();
    }
  }
  Log::setEchoToStderr(true);
}
BENCHMARK(BM_WorldFaceFrameDuringPopupWaves)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qt
