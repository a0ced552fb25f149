// One frame of the green face on its heaviest shipped level (eight trees)
// while a space is dragged over an overlap: the per-frame cover count, the
// overlap display, the particles and every tree and kami at work.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "bench/BenchLevels.h"
#include "box/BoxController.h"
#include "core/BoxEvents.h"
#include "core/FaceSize.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "progress/SaveData.h"
#include "puzzles/green/PuzzleGreenFace.h"

namespace qt {
namespace {

Vector2 pixels(const Vector2& face) {
  return {(face.x + FaceSize::Instance().displayWidth() / 2) / FaceSize::Instance().displayWidth() *
              static_cast<float>(Application::screenWidth()),
          (face.y + 8) / 16 * static_cast<float>(Application::screenHeight())};
}

void BM_GreenFaceDragFrame(benchmark::State& state) {
  Scene scene;
  bench::setupGame(scene, "/tmp/qt-bench-green");
  const Int3 at = bench::heaviestGreenLevel(scene);
  if (at.x < 0) {
    state.SkipWithError("the content has no green level");
    return;
  }
  SaveData::runtime.setSaveCache({at.x, at.y, at.z});
  BoxController::Instance().setStartFaceType(FaceSelector::FaceType::Puzzle);
  for (int i = 0; i < 200 || BoxEvents::Instance().faceChanging(); ++i) scene.step(1.0f / 60);
  auto* face = BoxController::Instance().newFace()->getComponent<PuzzleGreenFace>();
  if (!face || face->getBoard().treeCount() < 2) {
    state.SkipWithError("the green face did not load");
    return;
  }
  const GreenBoard& board = face->getBoard();
  const Vector2 a = board.trees()[0].position;
  const Vector2 b = board.GetBudanPosition({0, 1});
  Input::beginFrame();
  Input::pressMouse(pixels(a));
  scene.step(1.0f / 60);
  int frame = 0;
  for (auto _ : state) {
    // Sway around the overlap so the covering set keeps changing now and then.
    const float t = static_cast<float>(frame++ % 120) / 120.0f;
    Input::beginFrame();
    Input::moveMouse(pixels(Vector2::lerp(a, b, 0.6f + 0.4f * t)));
    scene.step(1.0f / 60);
  }
  state.counters["trees"] = board.treeCount();
  // Let go, or the next benchmark's press finds the pointer still down.
  Input::beginFrame();
  Input::releaseMouse(pixels(a));
  scene.step(1.0f / 60);
  Log::setEchoToStderr(true);
}
BENCHMARK(BM_GreenFaceDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qt
