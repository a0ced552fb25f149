#pragma once
// The real game, headless, resting on a black puzzle face, with moves drawn
// as pointer drags from moon to moon.
#include <string>

#include "box/BoxController.h"
#include "core/Main.h"
#include "puzzles/black/PuzzleBlackFace.h"
#include "puzzles/black/PuzzleBlackMoon.h"
#include "puzzles/black/PuzzleBlackSolution.h"
#include "tests/support/GameHarness.h"

namespace qt::test {

struct BlackFaceWorld {
  GameHarness h;

  BlackFaceWorld(const std::string& name, int universe, int world, int element, int width = 1080, int height = 1920,
                 const std::string& mode = "release")
      : h(name, width, height, mode) {
    SaveData::runtime.settings.swipeTutorialDone = true;
    SaveData::runtime.setSaveCache({universe, world, element});
    BoxController::Instance().setStartFaceType(FaceSelector::FaceType::Puzzle);
    h.settle();
  }

  PuzzleBlackFace* face() { return BoxController::Instance().newFace()->getComponent<PuzzleBlackFace>(); }
  PuzzleBlackMoon* moon(int i) { return face()->moonList[static_cast<size_t>(i)]; }
  Vector3 at(int i) {
    PuzzleBlackMoon* m = moon(i);
    return m->isOcean() ? Vector3(0, -7, 0) : m->transform().localPosition();
  }
  void seconds(float s) { h.step(static_cast<int>(s * 60 + 0.5f)); }

  // A press on moon `from`, a drag in steps and a release on moon `to`.
  void line(int from, int to) {
    const Vector3 a = at(from), b = at(to);
    h.drag(Vector2(a.x, a.y), Vector2(b.x, b.y), 8);
    h.step(3);
  }
  void play(const PuzzleBlackSolution& solution) {
    for (const auto& d : solution.datas) line(d.from, d.to);
  }
};

}  // namespace qt::test
