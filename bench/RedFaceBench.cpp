// The red face on its heaviest shipped level (most triangles): building the
// board (rules, meshes, lines, gates) and one frame while a path is dragged
// back and forth over it.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "bench/BenchLevels.h"
#include "box/BoxController.h"
#include "core/BoxEvents.h"
#include "core/FaceSize.h"
#include "core/Int3.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "progress/SaveData.h"
#include "puzzles/red/PuzzleRedEditor.h"
#include "puzzles/red/PuzzleRedFace.h"
#include "puzzles/red/rules/RedSolver.h"
#include "tools/qtool/RedDrag.h"

namespace qt {
namespace {

// The red element with the most triangles.
Int3 heaviestRedLevel(Scene& scene) {
  return bench::heaviestElement(scene, WorldEditor::WorldType::Red, [](SceneObject& o) {
    auto* editor = o.getComponent<PuzzleRedEditor>();
    if (!editor) return -1;
    // The triangles are counted from the container after LoadJSON has run on this instance.
    editor->LoadJSON();
    return static_cast<int>(editor->triangleSetupContainer.triangles.size());
  });
}

// The game opened on the heaviest red level, ready to measure. Both benchmarks construct it before
// their timed loop, so start-up and the level search are not part of the result.
struct RedBench {
  Scene scene;
  RedBench() {
    bench::setupGame(scene, "/tmp/qt-bench-red");
    const Int3 at = heaviestRedLevel(scene);
    // The level and the face type are set before the first step, so that the box opens on them.
    SaveData::runtime.setSaveCache({at.x, at.y, at.z});
    BoxController::Instance().setStartFaceType(FaceSelector::FaceType::Puzzle);
    // Runs at least 120 frames, two seconds of game time, and then on until no face is changing.
    for (int i = 0; i < 120 || BoxEvents::Instance().faceChanging(); ++i) scene.step(1.0f / 60);
  }
  PuzzleRedFace* face() { return BoxController::Instance().newFace()->getComponent<PuzzleRedFace>(); }
};

void BM_RedFaceLoad(benchmark::State& state) {
  RedBench b;
  PuzzleRedFace* face = b.face();
  for (auto _ : state) {
    // Creating and destroying the host object is kept off the clock; the timed part is adding the
    // component and loading the puzzle.
    state.PauseTiming();
    SceneObject* o = b.scene.createObject("BenchFace", &face->transform());
    state.ResumeTiming();
    auto* fresh = o->addComponent<PuzzleRedFace>();
    fresh->loadPuzzle();
    state.PauseTiming();
    b.scene.destroyImmediate(o);
    state.ResumeTiming();
  }
  Log::setEchoToStderr(true);
}
BENCHMARK(BM_RedFaceLoad)->Unit(benchmark::kMicrosecond);

void BM_RedFaceDragFrame(benchmark::State& state) {
  RedBench b;
  PuzzleRedFace* face = b.face();
  const RedSolveResult best = RedSolver::solve(face->getBoard());
  // Walk the best path but one, then sway back and forth over its end.
  std::vector<int> path = best.path;
  // Leaves the last node off the solution, but keeps a path of one node so that there is still a
  // point to press.
  if (path.size() > 1) path.pop_back();
  const std::vector<Vector2> points = redFaceDragPoints(*face, path);
  // Maps face coordinates, centred on 0 and 16 units high, to screen pixels: on a screen 1920
  // high, y = 0 gives 8 / 16 * 1920 = 960.
  const auto pixels = [&](const Vector2& p) {
    return Vector2((p.x + FaceSize::Instance().displayWidth() / 2) / FaceSize::Instance().displayWidth() *
                       static_cast<float>(Application::screenWidth()),
                   (p.y + 8) / 16 * static_cast<float>(Application::screenHeight()));
  };
  Input::beginFrame();
  Input::pressMouse(pixels(points.front()));
  b.scene.step(1.0f / 60);
  // Each point gets a frame of its own, so the face sees the drag pass through all of them in
  // order before timing starts.
  for (size_t i = 1; i < points.size(); ++i) {
    Input::beginFrame();
    Input::moveMouse(pixels(points[i]));
    b.scene.step(1.0f / 60);
  }
  size_t k = 0;
  const size_t span = std::min<size_t>(points.size(), 6);
  for (auto _ : state) {
    Input::beginFrame();
    // A triangle wave over the last `span` points. With span 6, `back` runs 0 to 11 and the
    // distance from the end goes 0 to 5, then 5 to 0, so both turning points are held for two
    // frames and the index never leaves the list.
    const size_t back = k % (2 * span);
    const size_t i = points.size() - 1 - (back < span ? back : 2 * span - 1 - back);
    Input::moveMouse(pixels(points[i]));
    b.scene.step(1.0f / 60);
    ++k;
  }
  // Read before the release, so it reports the path as the last dragged frame left it.
  state.counters["pathLength"] = static_cast<double>(face->getBoard().path().size());
  Input::beginFrame();
  Input::releaseMouse(pixels(points.front()));
  // Turns back on the echo that setupGame switched off.
  Log::setEchoToStderr(true);
}
BENCHMARK(BM_RedFaceDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qt
