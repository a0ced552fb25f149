/*
 * Shows the next line of a stored solution as a hint when the button is pressed. The number of
 * lines the board has accepted selects the step, and the face's moons give the hint its end
 * points. After each accepted line the hint is cleared, and the button stays only if that line was
 * the one being shown.
 */
#include "puzzles/black/SolutionButtonBlack.h"

#include "audio/SoundManager.h"
#include "box/BoxController.h"
#include "core/PuzzlePalettes.h"
#include "platform/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "puzzles/black/PuzzleBlackFace.h"
#include "puzzles/black/PuzzleBlackLine.h"
#include "puzzles/black/PuzzleBlackMoon.h"

namespace qt {

void SolutionButtonBlack::setup(PuzzleBlackFace* face) {
  puzzleFace = face;
  perfectSolution = PuzzleBlackSolution::loadForCurrentLocation();
  if (!PuzzlePalettes::Instance().resetColors && face->tutorialLineList.empty() && perfectSolution) setVisible();
  // The sparks belong to the face, where the moons are.
  if (focusParticles) BoxController::Instance().localCenter(focusParticles->transform());
  deactivateParticles();
  updateScale();
  updatePosition();
}

void SolutionButtonBlack::OnMonoMouseUp() {
  if (!puzzleFace) return;
  if (!puzzleFace->tutorialLineList.empty()) {
    setInvisible();
    return;
  }
  // Read before the local named step below, which hides the method.
  const int k = step();
  if (!perfectSolution || !perfectSolution->hasData(k)) return;
  const auto step = perfectSolution->getData(k);
  const int n = static_cast<int>(puzzleFace->moonList.size());
  // The indices come from the solution asset, so they are checked against this face's moons before
  // use.
  if (!step || step->from < 0 || step->from >= n || step->to < 0 || step->to >= n) return;
  // Pressing again at the same step replaces the hint line instead of stacking a second one.
  if (hasShownCurrentHint) killLastSolutionObject();
  PuzzleBlackMoon* from = puzzleFace->moonList[static_cast<size_t>(step->from)];
  PuzzleBlackMoon* to = puzzleFace->moonList[static_cast<size_t>(step->to)];
  addSolutionObject(from->transform().localPosition(), to->transform().localPosition());
  activateParticles(from->transform().localPosition(), from->starScale);
  lerp = 0.5f;
  SoundManager::Instance().play("SolutionButtonPressed");
  hasShownCurrentHint = true;
}

void SolutionButtonBlack::addSolutionObject(const Vector3& fromLocalPos, const Vector3& toLocalPos) {
  SceneObject* o = scene().createObject("SolutionLine");
  auto* line = o->addComponent<PuzzleBlackTutorialLine>();
  if (!puzzleFace) return;
  line->setup(puzzleFace->transform(), fromLocalPos, toLocalPos, nullptr, nullptr);
  // The newest line is at the back, where killLastSolutionObject() takes it from.
  lineList.push_back(line);
}

void SolutionButtonBlack::killLastSolutionObject() {
  if (lineList.empty()) return;
  // The reference may be empty if the line is already gone; the entry is removed either way.
  if (PuzzleBlackTutorialLine* last = lineList.back().get()) last->kill();
  lineList.pop_back();
}

void SolutionButtonBlack::deleteAllSolutionObjects() {
  for (const Ref<PuzzleBlackTutorialLine>& l : lineList)
    if (l) l->kill();
  lineList.clear();
}

int SolutionButtonBlack::step() const {
  return puzzleFace ? static_cast<int>(puzzleFace->getBoard().lines().size()) : 0;
}

// Called once the board has accepted the line from `from` to `to`.
void SolutionButtonBlack::addCurrentSolutionData(int from, int to) {
  // Must be read before the flag is cleared on the next line.
  const bool hintOnScreen = hasShownCurrentHint && !lineList.empty();
  hasShownCurrentHint = false;
  // The board already counts the new line, so its step is one less: after the first line step() is
  // 1 and k is 0.
  const int k = step() - 1;
  // The line must match in direction too. A matching line drawn with no hint on screen falls
  // through and hides the button as well.
  if (perfectSolution && perfectSolution->hasData(k) && perfectSolution->datas[static_cast<size_t>(k)].from == from &&
      perfectSolution->datas[static_cast<size_t>(k)].to == to && hintOnScreen) {
    deactivateParticles();
    deleteAllSolutionObjects();
    return;
  }
  setInvisible();
  deactivateParticles();
  deleteAllSolutionObjects();
}

}  // namespace qt
