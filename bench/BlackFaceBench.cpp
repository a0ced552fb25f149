// One frame of the black face on its heaviest shipped level (most drops):
// moons, halos, orbiting drops, dancer trails and waves all at work.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/GameScene.h"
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
#include "puzzles/black/PuzzleBlackFace.h"

namespace qt {
namespace {

// The heaviest black level on the box's front face, or nothing (and the
// benchmark marked as failed) when the content has none or it did not load.
PuzzleBlackFace* openHeaviestLevel(benchmark::State& state, Scene& scene, const char* saveDir) {
  bench::setupGame(scene, saveDir);
  const Int3 at = bench::heaviestBlackLevel(scene);
  if (at.x < 0) {
    state.SkipWithError("the content has no black level");
    return nullptr;
  }
  SaveData::runtime.setSaveCache({at.x, at.y, at.z});
  BoxController::Instance().setStartFaceType(FaceSelector::FaceType::Puzzle);
  for (int i = 0; i < 120 || BoxEvents::Instance().faceChanging(); ++i) scene.step(1.0f / 60);
  auto* face = BoxController::Instance().newFace()->getComponent<PuzzleBlackFace>();
  if (!face || face->getBoard().moons().empty()) {
    state.SkipWithError("the black face did not load");
    return nullptr;
  }
  return face;
}

void BM_BlackFaceFrame(benchmark::State& state) {
  Scene scene;
  if (!openHeaviestLevel(state, scene, "/tmp/qt-bench-black")) return;
  for (auto _ : state) scene.step(1.0f / 60);
  Log::setEchoToStderr(true);
}
BENCHMARK(BM_BlackFaceFrame)->Unit(benchmark::kMicrosecond);

// One frame while a line is dragged across the heaviest level: the line asks
// the board every frame (snap, crossings, moons passed).
void BM_BlackFaceDragFrame(benchmark::State& state) {
  Scene scene;
  PuzzleBlackFace* face = openHeaviestLevel(state, scene, "/tmp/qt-bench-black-drag");
  if (!face) return;
  const auto pixels = [&](const Vector2& p) {
    return Vector2((p.x + FaceSize::Instance().displayWidth() / 2) / FaceSize::Instance().displayWidth() *
                       static_cast<float>(Application::screenWidth()),
                   (p.y + 8) / 16 * static_cast<float>(Application::screenHeight()));
  };
  const Vector2 start = face->getBoard().moons()[0].position;
  Input::beginFrame();
  Input::pressMouse(pixels(start));
  scene.step(1.0f / 60);
  float t = 0;
  for (auto _ : state) {
    t += 0.05f;
    Input::beginFrame();
    Input::moveMouse(pixels(Vector2(std::sin(t) * 3.0f, std::cos(t * 0.7f) * 5.0f)));
    scene.step(1.0f / 60);
  }
  Input::beginFrame();
  Input::releaseMouse(pixels(start));
  scene.step(1.0f / 60);
  Log::setEchoToStderr(true);
}
BENCHMARK(BM_BlackFaceDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qt
