#pragma once
// A hand-made game with the puzzle framework's templates, resting on a puzzle
// face, and a puzzle kind whose score the test sets.
#include <string>
#include <vector>

#include "box/BoxController.h"
#include "core/BoxEvents.h"
#include "core/Main.h"
#include "input/BoxTemplates.h"
#include "input/SwipeController.h"
#include "platform/Scene.h"
#include "progress/SaveData.h"
#include "puzzles/common/PuzzleFace.h"
#include "puzzles/common/PuzzleTemplates.h"
#include "tests/support/TestGame.h"

namespace qt::test {

class TestPuzzleFace : public PuzzleFace {
 public:
  int ideal = 1;
  std::string tutorialKey;
  float wait = 1.0f;

  void loadPuzzle() override {
    idealPuzzleScore = ideal;
    if (!tutorialKey.empty()) createTutorialText(tutorialKey);
  }
  // A valid move: the score grows and the left swipe offers a restart.
  void move() {
    ++currentPuzzleScore;
    SetReplay(true);
  }
  void puzzleVictory() override {
    victoryDecision(wait);
    startRoutine(ShowPerfectedParticles(wait + 1));
  }
  void encourageReplay(bool b) { SetEncourageReplay(b); }

  enum class Step { Vocabulary, SuccessAudio, Replay, Particles };
  void start(Step step, float seconds) {
    switch (step) {
      case Step::Vocabulary:
        startRoutine(TransitToVocabulary(seconds));
        break;
      case Step::SuccessAudio:
        startRoutine(PlayPuzzleSuccessAudio(seconds));
        break;
      case Step::Replay:
        startRoutine(TransitToReplay(seconds));
        break;
      case Step::Particles:
        startRoutine(ShowPerfectedParticles(seconds));
        break;
    }
  }
};

inline bool registerPuzzleTestTemplates() {
  registerBoxTemplates();
  registerPuzzleTemplates();
  return true;
}

struct PuzzleTestWorld {
  bool registered = registerPuzzleTestTemplates();
  TestGame g;

  // The box comes to rest on a puzzle face of world `w`, element `e`.
  PuzzleTestWorld(const std::string& name, const std::vector<WorldSpec>& worlds, int w = 0, int e = 0, int width = 1080,
                  int height = 1920)
      : g(name, worlds, GameMode::Release, width, height) {
    // What the application root sets up in the game, in the order the game first asks for them.
    g.scene.createObject("BoxController")->addComponent<BoxController>();
    g.scene.createObject("SwipeController")->addComponent<SwipeController>();
    g.scene.createObject("FaceSelector")->addComponent<FaceSelector>();
    SaveData::runtime.setSaveCache({0, w, e});
    BoxController::Instance().setStartFaceType(FaceSelector::FaceType::Puzzle);
    settle();
  }

  void step(int frames = 1) { stepFrames(g.scene, frames); }
  void seconds(float s) { step(static_cast<int>(s * 60.0f + 0.5f)); }
  void settle() {
    step();
    for (int i = 0; i < 300 && (BoxEvents::Instance().faceChanging() || BoxController::Instance().currentlyRotating());
         ++i)
      step();
    step();
  }

  // The kind's face on the face in front, its level loaded.
  TestPuzzleFace* enter(int ideal, const std::string& tutorialKey = "") {
    auto* face = BoxController::Instance().newFace()->addComponent<TestPuzzleFace>();
    face->ideal = ideal;
    face->tutorialKey = tutorialKey;
    face->init();
    return face;
  }

  SwipeController& swipes() { return SwipeController::Instance(); }
  template <typename T>
  T* onFace() {
    return BoxController::Instance().newFace()->getComponentInChildren<T>(true);
  }
  // A direct child of the face in front, by name.
  SceneObject* onFace(const std::string& name) {
    Transform* t = BoxController::Instance().newFace()->transform().find(name);
    return t ? &t->gameObject() : nullptr;
  }
};

}  // namespace qt::test
