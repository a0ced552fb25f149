// Building a face must not make the turn start with a hitch: createFace up to
// the first turning frame.
#include <benchmark/benchmark.h>

#include "app/GameScene.h"
#include "bench/BenchGame.h"
#include "box/BoxController.h"
#include "core/BoxEvents.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "progress/SaveData.h"

namespace qt {
namespace {

void BM_CreateFaceToFirstTurningFrame(benchmark::State& state) {
  Scene scene;
  bench::setupGame(scene, "/tmp/qt-bench-box");
  const auto settle = [&] {
    do scene.step(1.0f / 60);
    while (BoxEvents::Instance().faceChanging());
  };
  settle();
  BoxController& box = BoxController::Instance();
  bool toWorld = true;
  for (auto _ : state) {
    box.createFace(Direction::down, toWorld ? FaceSelector::FaceType::World : FaceSelector::FaceType::Overview);
    scene.step(1.0f / 60);
    state.PauseTiming();
    settle();
    toWorld = !toWorld;
    state.ResumeTiming();
  }
  Log::setEchoToStderr(true);
}
BENCHMARK(BM_CreateFaceToFirstTurningFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qt
