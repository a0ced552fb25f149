// One frame of the black face on its heaviest shipped level (most drops):
// moons, halos, orbiting drops, dancer trails and waves all at work.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "box/BoxController.h"
#include "app/GameScene.h"
#include "core/Main.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "progress/SaveData.h"

namespace qt {
namespace {

void BM_BlackFaceFrame(benchmark::State& state) {
  Scene scene;
  bench::setupGame(scene, "/tmp/qt-bench-black");
  SaveData::runtime.setSaveCache({0, 1, 6});
  BoxController::Instance().startFaceType = FaceSelector::FaceType::Puzzle;
  for (int i = 0; i < 120 || Main::Instance().loading(); ++i) scene.step(1.0f / 60);
  for (auto _ : state) scene.step(1.0f / 60);
  Log::setEchoToStderr(true);
}
BENCHMARK(BM_BlackFaceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qt
