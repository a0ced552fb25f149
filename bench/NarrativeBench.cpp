// Story pages: building the largest shipped page (the drawing decoded ahead),
// and one frame of the game while a paragraph wipes in.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "box/BoxController.h"
#include "core/Main.h"
#include "narrative/NarrativeFace.h"
#include "narrative/NarrativeText.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "progress/SaveData.h"

namespace qt {
namespace {

// The page with the most items and paragraphs.
constexpr int kWorld = 1, kElement = 7;

void openPage(Scene& scene, const char* saveDir) {
  bench::setupGame(scene, saveDir);
  SaveData::runtime.setSaveCache({0, kWorld, kElement});
  BoxController::Instance().setStartFaceType(FaceSelector::FaceType::Narrative);
  for (int i = 0; i < 120 || Main::Instance().loading(); ++i) scene.step(1.0f / 60);
}

// The face component's creation and init, and the first frame that lays the
// paragraphs out, on a face object of its own.
void BM_NarrativePageBuild(benchmark::State& state) {
  Scene scene;
  openPage(scene, "/tmp/qt-bench-narrative-build");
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
  openPage(scene, "/tmp/qt-bench-narrative-fade");
  auto* page = BoxController::Instance().newFace()->getComponent<NarrativeFace>();
  if (!page || page->touchTextRuntimes.empty()) {
    state.SkipWithError("the page did not open");
    return;
  }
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
