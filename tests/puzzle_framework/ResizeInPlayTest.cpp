// A screen that changes shape in the middle of a puzzle: the face is built
// again for the new width and its moves are applied again, so the board, the
// score, the lines and paths drawn and the hint stay what they were; back on
// the first shape every piece stands where it stood. A finger still drawing
// holds the rebuild back until it lets go.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "box/BoxController.h"
#include "core/FaceSize.h"
#include "core/PuzzlePalettes.h"
#include "platform/Json.h"
#include "platform/Resources.h"
#include "puzzles/black/PuzzleBlackSolution.h"
#include "puzzles/black/SolutionButtonBlack.h"
#include "puzzles/green/PuzzleGreenFace.h"
#include "puzzles/green/rules/GreenLevel.h"
#include "tests/black_face/BlackFaceWorld.h"
#include "tests/red_face/RedFaceWorld.h"
#include "tests/support/GameHarness.h"
#include "tools/qtool/RedDrag.h"

namespace qt {
namespace {

struct Shape {
  const char* name;
  int width, height;
};

// Every test starts on a portrait phone (the harness's 1080x1920) and comes back to it.
constexpr Shape RESIZES[] = {
    {"landscape", 1920, 1080}, {"square-ish tablet", 1536, 2048}, {"portrait phone", 1080, 1920}};

void resizeScreen(int width, int height) {
  LaunchOptions o = Application::options();
  o.width = width;
  o.height = height;
  Application::setupForTests(o);
}

Json faceState() { return test::gameState()["face"]; }

// The face in board terms: every key that says where or how far along in an
// animation something is drawn goes, the rest must survive a resize.
Json playState(Json value) {
  static const char* const drawnKeys[] = {"position", "drawn",   "target",   "centroid",        "start",
                                          "end",      "edge",    "radius",   "boardFit",        "island",
                                          "mountain", "pieces",  "overlaps", "circleHighlight", "overlapHighlight",
                                          "flying",   "gliding", "shown",    "cardPanel",       "closingParticles"};
  if (value.is_object()) {
    for (const char* key : drawnKeys) value.erase(key);
    for (auto& [key, v] : value.items()) v = playState(v);
  } else if (value.is_array()) {
    for (Json& v : value) v = playState(v);
  }
  return value;
}

// Where the rules put the pieces on this face's width.
std::vector<float> piecePositions(const Json& face) {
  std::vector<float> out;
  const auto add = [&](const Json& p) {
    for (const Json& c : p) out.push_back(c.get<float>());
  };
  for (const char* list : {"moons", "trees", "spaces"})
    if (face.contains(list))
      for (const Json& piece : face[list]) add(piece["position"]);
  if (face.contains("triangles"))
    for (const Json& t : face["triangles"]) add(t["centroid"]);
  return out;
}

// Through every shape: built again each time, the same play, and the same
// places once back on the first shape.
void expectKeptThroughResizes(test::GameHarness& h, size_t moveCount) {
  const Json start = faceState();
  const bool resetColors = PuzzlePalettes::Instance().resetColors;
  ASSERT_EQ(start["moves"].size(), moveCount);
  ASSERT_EQ(start["finished"], false);
  for (const Shape& shape : RESIZES) {
    SCOPED_TRACE(shape.name);
    const SceneObject* before = BoxController::Instance().newFace();
    resizeScreen(shape.width, shape.height);
    h.step(3);
    EXPECT_NE(BoxController::Instance().newFace(), before) << "built again for the new shape";
    h.step(90);  // drops and kami reach the places the replayed moves sent them to
    EXPECT_EQ(playState(faceState()), playState(start));
  }
  EXPECT_EQ(PuzzlePalettes::Instance().resetColors, resetColors) << "the next puzzle's colours are its own";
  const std::vector<float> was = piecePositions(start), is = piecePositions(faceState());
  ASSERT_EQ(is.size(), was.size());
  for (size_t i = 0; i < is.size(); ++i) EXPECT_NEAR(is[i], was[i], 1e-4f) << "coordinate " << i;
}

TEST(ResizeInPlay, ABlackPuzzleKeepsItsLinesDropsColoursAndHint) {
  test::BlackFaceWorld w("resize-black", 0, 0, 8);
  PuzzlePalettes::Instance().resetColors = false;  // a replay offers the hint
  w.h.box().createFace(Direction::left, FaceSelector::FaceType::Puzzle);
  w.h.settle();
  ASSERT_NE(w.face(), nullptr);
  SolutionButtonBlack* button = w.face()->getSolutionButton();
  ASSERT_TRUE(button && button->perfectSolution);
  const std::vector<PuzzleBlackSolution::Data> solution = button->perfectSolution->datas;  // the face goes
  ASSERT_GE(solution.size(), 3u);
  // Every line but the last as the hint shows it: the hint stays offered.
  for (size_t i = 0; i + 1 < solution.size(); ++i) {
    button->OnMonoMouseUp();
    w.line(solution[i].from, solution[i].to);
  }
  w.seconds(2);
  ASSERT_EQ(faceState()["lines"].size(), solution.size() - 1);
  ASSERT_EQ(faceState()["hintButton"]["visible"], true);
  std::vector<Color> colours;
  for (const PuzzleBlackMoon* m : w.face()->moonList) colours.push_back(m->dropColor);

  expectKeptThroughResizes(w.h, solution.size() - 1);
  ASSERT_EQ(w.face()->moonList.size(), colours.size());
  for (size_t i = 0; i < colours.size(); ++i) {
    const Color c = w.face()->moonList[i]->dropColor;
    EXPECT_TRUE(c.r == colours[i].r && c.g == colours[i].g && c.b == colours[i].b) << "moon " << i << "'s colour";
  }
  // The puzzle plays on: the last line wins it on the rebuilt face.
  w.line(solution.back().from, solution.back().to);
  EXPECT_TRUE(w.face()->isPuzzleFinished());
}

TEST(ResizeInPlay, AGreenPuzzleKeepsItsSpacesAndKami) {
  test::GameHarness h("resize-green");
  h.startOnPuzzle(1, 2);
  const auto face = [] { return BoxController::Instance().newFace()->getComponent<PuzzleGreenFace>(); };
  ASSERT_NE(face(), nullptr);
  const GreenSolutionResult solution =
      parseGreenSolution(Resources::loadText("Solutions/Green/00_01_02.json").value_or(""));
  ASSERT_TRUE(solution);
  ASSERT_GE(solution.solution.cells.size(), 3u);
  const auto place = [&](size_t k) {
    const auto& trees = face()->getBoard().trees();
    const auto open = std::find_if(trees.begin(), trees.end(), [](const GreenTreeState& t) { return !t.retired; });
    ASSERT_NE(open, trees.end());
    h.drag(open->position, face()->levelToFace(solution.solution.cells[k].point), 8);
    h.step(3);
  };
  for (size_t k = 0; k + 1 < solution.solution.cells.size(); ++k) place(k);
  h.step(120);
  ASSERT_EQ(faceState()["spaces"].size(), solution.solution.cells.size() - 1);
  expectKeptThroughResizes(h, solution.solution.cells.size() - 1);
  place(solution.solution.cells.size() - 1);
  EXPECT_TRUE(face()->isPuzzleFinished());
}

TEST(ResizeInPlay, ARedPuzzleKeepsItsScoreAndWaitsForTheFingerToLetGo) {
  test::RedFaceWorld w("resize-red", 0, 4);
  ASSERT_NE(w.face(), nullptr);
  const std::vector<int> solution = w.storedSolution();
  ASSERT_GE(solution.size(), 4u);
  // Two paths let go short of the gate: each sets the score.
  const std::vector<int> shortPath(solution.begin(), solution.end() - 1);
  w.drawPath(shortPath);
  w.drawPath({solution[0], solution[1]});
  ASSERT_EQ(faceState()["moves"].size(), 2u);
  EXPECT_EQ(faceState()["currentScore"], 0);

  // A resize while a finger draws waits for the release, and that path is kept too.
  const bool resetColors = PuzzlePalettes::Instance().resetColors;
  const SceneObject* before = BoxController::Instance().newFace();
  w.pressAndMove(redFaceDragPoints(*w.face(), {solution[0], solution[1], solution[2]}));
  resizeScreen(1536, 2048);
  w.h.step(3);
  EXPECT_EQ(BoxController::Instance().newFace(), before) << "not rebuilt under the finger";
  EXPECT_TRUE(w.face()->isDragging());
  w.h.release();
  w.h.step(3);
  EXPECT_NE(BoxController::Instance().newFace(), before) << "rebuilt once the finger let go";
  const Json rebuilt = faceState();
  ASSERT_EQ(rebuilt["moves"].size(), 3u);
  EXPECT_EQ(rebuilt["moves"].back()["triangles"], (std::vector<int>{solution[0], solution[1], solution[2]}));
  EXPECT_EQ(rebuilt["currentScore"], 1);
  EXPECT_EQ(rebuilt["isDragging"], false);
  EXPECT_EQ(PuzzlePalettes::Instance().resetColors, resetColors) << "the next puzzle's colours are its own";

  resizeScreen(1080, 1920);
  w.h.step(3);
  expectKeptThroughResizes(w.h, 3);
  w.drawPath(solution);
  EXPECT_TRUE(w.face()->isPuzzleFinished());
}

}  // namespace
}  // namespace qt
