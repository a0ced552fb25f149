// The sky in instrumental mode with every element perfected: ten instrument
// discs easing, the metronome beating, one instrument pressed every frame.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "box/BoxController.h"
#include "core/BoxEvents.h"
#include "faces/sky/SkyFace.h"
#include "faces/sky/WorldInstrument.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "progress/SaveData.h"

namespace qt {
namespace {

// Steps at least once before asking, because the box requests its first face only in its first
// frame; until then no change is under way and a plain while loop would stop at once.
void settle(Scene& scene) {
  do scene.step(1.0f / 60);
  while (BoxEvents::Instance().faceChanging());
}

void BM_SkyFaceInstrumentalFrame(benchmark::State& state) {
  Scene scene;
  bench::setupGame(scene, "/tmp/qt-bench-sky");
  // Set before settle, so the progress is in place when the sky face is built.
  for (auto& p : SaveData::runtime.progress.saveUniverses[0].saveWorlds[9].saveElements)
    p = Element::Progress::Perfected;
  BoxController::Instance().setStartFaceType(FaceSelector::FaceType::Sky);
  settle(scene);
  auto* face = BoxController::Instance().newFace()->getComponent<SkyFace>();
  if (!face || !face->toggle()) {
    state.SkipWithError("no sky toggle");
    return;
  }
  face->toggle()->setInstrumentalMode(true);
  face->toggle()->toggleMetronom();
  size_t next = 0;
  for (auto _ : state) {
    // Goes round the buttons in turn: with ten of them, the eleventh frame presses the first
    // again.
    WorldInstrumentButton* b = face->buttons()[next++ % face->buttons().size()];
    b->displayInstrumentFast();
    scene.step(1.0f / 60);
  }
  Log::setEchoToStderr(true);
}
BENCHMARK(BM_SkyFaceInstrumentalFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qt
