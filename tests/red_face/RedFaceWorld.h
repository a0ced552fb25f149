#pragma once
// The real game, headless, resting on a red puzzle face, with paths drawn
// as pointer drags from triangle to triangle.
#include <string>
#include <vector>

#include "box/BoxController.h"
#include "core/Main.h"
#include "platform/Resources.h"
#include "puzzles/red/PuzzleRedEditor.h"
#include "puzzles/red/PuzzleRedFace.h"
#include "tests/support/GameHarness.h"
#include "tools/qtool/RedDrag.h"

namespace qt::test {

// The index of the n-th red world of universe 0, or -1.
inline int redWorld(int n) {
  const auto& worlds = Main::Instance().universes[0].worlds;
  for (size_t w = 0; w < worlds.size(); ++w)
    if (worlds[w] && worlds[w]->worldType == WorldEditor::WorldType::Red && n-- == 0) return static_cast<int>(w);
  return -1;
}

struct RedFaceWorld {
  GameHarness h;

  RedFaceWorld(const std::string& name, int redWorldIndex, int element, int width = 1080, int height = 1920)
      : h(name, width, height) {
    SaveData::runtime.settings.swipeTutorialDone = true;
    SaveData::runtime.setSaveCache({0, redWorld(redWorldIndex), element});
    BoxController::Instance().setStartFaceType(FaceSelector::FaceType::Puzzle);
    h.settle();
  }

  PuzzleRedFace* face() { return BoxController::Instance().newFace()->getComponent<PuzzleRedFace>(); }
  const RedBoard& board() { return face()->getBoard(); }
  Vector2 at(int t) { return face()->toFace(board().cells()[static_cast<size_t>(t)].center()); }
  void seconds(float s) { h.step(static_cast<int>(s * 60 + 0.5f)); }

  // Press on the first point and move through the rest, without releasing.
  void pressAndMove(const std::vector<Vector2>& points) {
    h.press(points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i) h.moveTo(points[i].x, points[i].y);
  }
  void drawPath(const std::vector<int>& path) {
    pressAndMove(redFaceDragPoints(*face(), path));
    h.release();
    h.step(2);
  }
  std::vector<int> storedSolution() {
    RedSolution s;
    const auto text = Resources::loadText("Solutions/Red/" + face()->editor->levelFile);
    if (text) parseRedSolution(*text, s);
    return s.path;
  }
  std::vector<std::string> shownNumbers() {
    std::vector<std::string> out;
    for (const auto& t : face()->redTriangles)
      if (const auto* end = dynamic_cast<const EndTriangle*>(t.get())) out.push_back(end->shownNumber());
    return out;
  }
};

}  // namespace qt::test
