// Story pages: building the largest shipped page (the drawing decoded ahead),
// and one frame of the game while a paragraph wipes in.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "bench/BenchLevels.h"
#include "box/BoxController.h"
#include "core/BoxEvents.h"
#include "narrative/NarrativeFace.h"
#include "narrative/NarrativeText.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "progress/SaveData.h"

namespace qt {
namespace {

// The page with the most touch texts on the box's front face, or nothing (and
// the benchmark marked as failed) when the content has none or it did not open.
NarrativeFace* openPage(benchmark::State& state, Scene& scene, const char* saveDir) {
  bench::setupGame(scene, saveDir);
  const Int3 at = bench::heaviestStoryPage(scene);
  if (at.x < 0) {
    state.SkipWithError("the content has no story page");
    return nullptr;
  }
  SaveData::runtime.setSaveCache({at.x, at.y, at.z});
  BoxController::Instance().setStartFaceType(FaceSelector::FaceType::Narrative);
  for (int i = 0; i < 120 || BoxEvents::Instance().faceChanging(); ++i) scene.step(1.0f / 60);
  auto* page = BoxController::Instance().newFace()->getComponent<NarrativeFace>();
  if (!page || page->touchTextRuntimes.empty()) {
    state.SkipWithError("the page did not open");
    return nullptr;
  }
  return page;
}

// The face component's creation and init, and the first frame that lays the
// paragraphs out, on a face object of its own.
void BM_NarrativePageBuild(benchmark::State& state) {
  Scene scene;
  if (!openPage(state, scene, "/tmp/qt-bench-narrative-build")) return;
  BoxController& box = BoxController::Instance();
  SceneObject* shown = box.newFace();
  for (auto _ : state) {
    SceneObject* face = scene.createObject("BenchFace", shown->transform().parent());
    box.replaceFrontFace(face);
    face->addComponent<NarrativeFace>()->init();
    scene.step(1.0f / 60);
    state.PauseTiming();
    box.replaceFrontFace(shown);
    scene.destroyImmediate(face);
    state.ResumeTiming();
  }
  Log::setEchoToStderr(true);
}
BENCHMARK(BM_NarrativePageBuild)->Unit(benchmark::kMicrosecond);

// A whole frame of the game while the shown paragraph wipes in.
void BM_NarrativeFadeFrame(benchmark::State& state) {
  Scene scene;
  NarrativeFace* page = openPage(state, scene, "/tmp/qt-bench-narrative-fade");
  if (!page) return;
  page->touchItem(0);
  auto* fader = page->textObjects[0]->getComponent<NarrativeTextFader>();
  for (auto _ : state) {
    fader->lerp = 0;  // keep it wiping
    scene.step(1.0f / 60);
  }
  Log::setEchoToStderr(true);
}
BENCHMARK(BM_NarrativeFadeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qt
