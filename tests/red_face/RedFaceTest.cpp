#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/GameScene.h"
#include "core/FaceSize.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "progress/SaveData.h"
#include "puzzles/common/PuzzleReplayContainer.h"
#include "puzzles/common/PuzzleVocabularyContainer.h"
#include "puzzles/red/RedAnimations.h"
#include "tests/red_face/RedFaceWorld.h"
#include "tests/support/ScreenShapes.h"
#include "text/LocalizationHandler.h"
#include "text/TextFadeController.h"
#include "tools/qtool/RedDrag.h"

namespace qt::test {
namespace {

// Joins the last 200 log lines into one text, so a test can search for a message without knowing
// which line holds it.
std::string recentLog() {
  std::string all;
  for (const std::string& line : Log::recent(200)) all += line + "\n";
  return all;
}

// The face object of a --state snapshot.
Json stateFace() {
  Json state;
  writeGameState(state);
  return state["face"];
}

// Declared ahead so the test can come first. Keeping the steps in a function of their own means a
// failed ASSERT ends only the current screen shape and the loop goes on with the next.
void playTheStoredSolution(RedFaceWorld& w);

TEST(RedFace, TheStoredSolutionDrawnByPointerPerfectsTheLevelFoldsAndShowsTheWordCard) {
  for (const ScreenShape& shape : SCREEN_SHAPES) {
    SCOPED_TRACE(shape.name);
    RedFaceWorld w(std::string("red_play_") + shape.name, 0, 0, shape.width, shape.height);
    playTheStoredSolution(w);
  }
}

void playTheStoredSolution(RedFaceWorld& w) {
  ASSERT_NE(w.face(), nullptr);
  ASSERT_GT(w.board().size(), 0);
  const std::vector<int> solution = w.storedSolution();
  ASSERT_GE(solution.size(), 2u);
  const Json before = stateFace();
  EXPECT_EQ(before["kind"], "red");
  EXPECT_EQ(before["scoreIcons"], Json({{"allowed", 0}, {"filled", 0}, {"overflow", 0}})) << "no score row on red";
  EXPECT_TRUE(before["card"].is_null());
  EXPECT_TRUE(before["hintButton"].is_null());
  w.drawPath(solution);
  EXPECT_EQ(stateFace()["currentScore"], w.face()->getIdealPuzzleScore());
  EXPECT_EQ(stateFace()["finished"], true);
  ASSERT_TRUE(w.face()->isPuzzleFinished());
  EXPECT_EQ(w.face()->getCurrentPuzzleScore(), w.face()->getIdealPuzzleScore());
  EXPECT_EQ(SaveData::runtime.getCurrentElementProgress(), Element::Progress::Perfected);
  EXPECT_EQ(w.board().path(), solution);
  ASSERT_NE(w.face()->triangleFolding, nullptr);
  ASSERT_NE(w.face()->fox, nullptr);

  // n triangles: folds start after n x 0.5 s and take (n - 1) x 0.4 s; the
  // fox needs (n - 1) x 0.8 s; the glide 1 s after both.
  const float n = static_cast<float>(solution.size());
  const float folded = n * 0.5f + (n - 1) * 0.4f, walked = (n - 1) * 0.8f;
  w.seconds(std::max(folded, walked) + 1.2f);
  EXPECT_FALSE(w.face()->triangleFolding->folding);
  EXPECT_FALSE(w.face()->fox->walking);
  EXPECT_TRUE(w.face()->triangleFolding->isDone());
  RedTriangle* end = w.face()->redTriangles[static_cast<size_t>(solution.back())].get();
  ASSERT_NE(end->meshContainer, nullptr);
  // It lands at the same place and size on the face whatever the board's fit.
  const Transform& c = end->meshContainer->transform();
  const Vector3 local = c.localPosition() + end->GetTriangleCenter() * c.localScale().x;
  const Vector2 centre = w.face()->toFace(Vector2(local.x, local.y));
  EXPECT_NEAR(centre.x, 0, 1e-3f);
  EXPECT_NEAR(centre.y, 3.5f, 1e-3f);
  EXPECT_NEAR(c.localScale().x * w.face()->boardScale(), 0.5f, 1e-4f);
  EXPECT_EQ(w.face()->fox->transform().parent(), &c);
  // Every other triangle folded away or faded off.
  for (const auto& t : w.face()->redTriangles)
    if (t.get() != end) {
      EXPECT_TRUE(!t->meshContainer || !t->meshContainer->activeSelf()) << t->index();
    }

  w.seconds(PuzzleRedFace::WAIT_KILLSCORE);
  EXPECT_NE(w.face()->gameObject().getComponentInChildren<PuzzleVocabularyContainer>(true), nullptr);
  EXPECT_EQ(stateFace()["card"], "vocabulary");
}

// The gate and the fox as drawn, in face units: they ride the final glide,
// and the fox's head follows the pointer.
TEST(RedFace, TheStateFollowsTheGateAndTheFoxThroughTheGlide) {
  RedFaceWorld w("red-gate-fox", 0, 0);
  ASSERT_NE(w.face(), nullptr);
  const std::vector<int> solution = w.storedSolution();
  ASSERT_GE(solution.size(), 2u);
  const Json before = stateFace();
  ASSERT_TRUE(before["gate"].is_object());
  EXPECT_EQ(before["gate"]["triangle"], solution.back());
  EXPECT_TRUE(before["fox"].is_null());
  const auto length = [](const Json& edge) {
    return std::hypot(edge[1][0].get<float>() - edge[0][0].get<float>(),
                      edge[1][1].get<float>() - edge[0][1].get<float>());
  };

  w.drawPath(solution);
  ASSERT_TRUE(stateFace()["fox"].is_object());
  const float n = static_cast<float>(solution.size());
  w.seconds(std::max(n * 0.5f + (n - 1) * 0.4f, (n - 1) * 0.8f) + 1.2f);
  ASSERT_TRUE(w.face()->triangleFolding->isDone());
  const Json after = stateFace();
  // The end triangle ends at (0, 3.5) at half its level size, whatever the
  // board's fit, its gate and the fox on it.
  const float fit = before["boardFit"]["scale"].get<float>();
  EXPECT_NEAR(length(after["gate"]["edge"]), 0.5f * length(before["gate"]["edge"]) / fit, 1e-3f);
  const Json& edge = after["gate"]["edge"];
  EXPECT_NEAR(after["gate"]["position"][0].get<float>(), (edge[0][0].get<float>() + edge[1][0].get<float>()) / 2,
              1e-3f);
  EXPECT_NEAR(after["gate"]["position"][1].get<float>(), (edge[0][1].get<float>() + edge[1][1].get<float>()) / 2,
              1e-3f);
  EXPECT_NEAR(after["fox"]["position"][0].get<float>(), 0.0f, 0.1f);
  EXPECT_NEAR(after["fox"]["position"][1].get<float>(), 3.5f, 0.1f);

  const float edgeX = FaceSize::Instance().boxWidth() / 2 - 0.1f;
  w.h.moveTo(-edgeX, 0, 180);
  const float left = stateFace()["fox"]["angle"].get<float>();
  w.h.moveTo(edgeX, 0, 180);
  const float right = stateFace()["fox"]["angle"].get<float>();
  EXPECT_LT(left, -15.0f) << "turned to one authored extreme";
  EXPECT_GT(right, 15.0f) << "and to the other";
}

// The seconds from the solved path to the card (while the path folds and the
// fox walks) can be skipped: a tap brings the card at once.
TEST(RedFace, ATapAfterTheSolvedPathBringsTheCardAtOnce) {
  RedFaceWorld w("red-skip", 0, 0);
  ASSERT_NE(w.face(), nullptr);
  w.drawPath(w.storedSolution());
  ASSERT_TRUE(w.face()->isPuzzleFinished());
  w.seconds(0.5f);
  EXPECT_TRUE(stateFace()["card"].is_null()) << "the card waits for the fold";
  w.h.press(0, 6);
  w.h.release();
  w.h.step(2);
  EXPECT_EQ(stateFace()["card"], "vocabulary");
}

// A quick drag brings the press on the start triangle's edge and its first
// motion across that edge in one frame: the path starts where the press went
// down, and the drawn solution solves the level.
TEST(RedFace, APathWhoseFirstMotionSharesThePressFrameStartsOnItsStartTriangle) {
  RedFaceWorld w("red-quick-drag", 0, 0);
  ASSERT_NE(w.face(), nullptr);
  const std::vector<int> solution = w.storedSolution();
  ASSERT_GE(solution.size(), 2u);
  const Vector2 a = w.at(solution[0]), b = w.at(solution[1]);
  const Vector2 along = (b - a).normalized();
  float rim = 0;
  // Face points: the board is drawn scaled to use the face.
  const auto triangleAt = [&](const Vector2& p) { return w.board().triangleAt(w.face()->toBoard(p)); };
  while (triangleAt(a + along * (rim + 0.02f)) == solution[0] && rim < 3) rim += 0.02f;
  ASSERT_GT(rim, 0.1f);
  ASSERT_NE(triangleAt(a + along * (rim + 0.25f)), solution[0]);
  const Vector2 press = a + along * (rim - 0.05f), first = a + along * (rim + 0.25f);

  Input::beginFrame();
  Input::pressMouse(w.h.pixels(press.x, press.y));
  Input::moveMouse(w.h.pixels(first.x, first.y));
  w.h.step();
  const std::vector<Vector2> points = redFaceDragPoints(*w.face(), solution);
  for (size_t i = 1; i < points.size(); ++i) w.h.moveTo(points[i].x, points[i].y);
  w.h.release();
  w.h.step(2);
  EXPECT_TRUE(w.face()->isPuzzleFinished());
  EXPECT_EQ(w.board().path(), solution);
  EXPECT_EQ(w.h.face(), FaceSelector::FaceType::Puzzle);
}

TEST(RedFace, TheEndTrianglesShowThePathsNumberWhileDrawingAndMovingBack) {
  RedFaceWorld w("red_numbers", 0, 1);
  const std::vector<int> solution = w.storedSolution();
  ASSERT_GE(solution.size(), 3u);
  const std::vector<int> part(solution.begin(), solution.end() - 1);
  w.pressAndMove(redFaceDragPoints(*w.face(), part));
  EXPECT_TRUE(w.face()->isDragging());
  EXPECT_EQ(w.board().path(), part);
  const std::string expected = std::to_string(w.board().calculateTooriNumber(part));
  for (const std::string& s : w.shownNumbers()) EXPECT_EQ(s, expected);
  // Back onto the second-to-last triangle.
  const Vector2 back = w.at(part[part.size() - 2]);
  w.h.moveTo(back.x, back.y);
  const std::vector<int> shorter(part.begin(), part.end() - 1);
  EXPECT_EQ(w.board().path(), shorter);
  for (const std::string& s : w.shownNumbers()) EXPECT_EQ(s, std::to_string(w.board().calculateTooriNumber(shorter)));
  // Releasing away from the end abandons it; the gates show 1 again.
  w.h.release();
  w.h.step();
  EXPECT_TRUE(w.board().path().empty());
  EXPECT_FALSE(w.face()->isPuzzleFinished());
  for (const std::string& s : w.shownNumbers()) EXPECT_EQ(s, "1");
}

TEST(RedFace, APressOffAStartTriangleThenADragOverOneBeginsNoPath) {
  RedFaceWorld w("red_offstart", 0, 1);
  // Finds the first start triangle and the first of any other type; -1 means not found and fails
  // the checks below.
  int start = -1, other = -1;
  for (int t = 0; t < w.board().size(); ++t) {
    if (w.board().type(t) == RedTriangleType::Start && start < 0) start = t;
    if (w.board().type(t) != RedTriangleType::Start && other < 0) other = t;
  }
  ASSERT_GE(start, 0);
  ASSERT_GE(other, 0);
  // The drag does cross a start triangle, but only the triangle under the press can open a path.
  w.pressAndMove({w.at(other), w.at(start)});
  EXPECT_FALSE(w.face()->isDragging());
  EXPECT_TRUE(w.board().path().empty());
  w.h.release();
  // Outside every triangle too.
  w.pressAndMove({Vector2(0, -7.5f), w.at(start)});
  EXPECT_TRUE(w.board().path().empty());
  w.h.release();
}

TEST(RedFace, AMissingLevelFileIsLoggedAndLeavesAnEmptyBoard) {
  GameHarness h("red_missing");
  SceneObject* o = h.scene.createObject("Level");
  auto* editor = o->addComponent<PuzzleRedEditor>();
  editor->levelFile = "99_99_99";
  // Drops messages logged earlier, so that a match can only come from the load that follows.
  Log::clearRecent();
  editor->LoadJSON();
  EXPECT_NE(recentLog().find("Could not load text asset Editors/Puzzle/Red/JSON/99_99_99"), std::string::npos);
  EXPECT_TRUE(editor->triangleSetupContainer.triangles.empty());
  // A name that tries to leave the level folder is not read either.
  editor->levelFile = "../../Content/universes";
  editor->LoadJSON();
  EXPECT_TRUE(editor->triangleSetupContainer.triangles.empty());
  EXPECT_NE(recentLog().find("Could not load text asset Editors/Puzzle/Red/JSON/../../Content/universes"),
            std::string::npos);
}

}  // namespace
}  // namespace qt::test

namespace qt::test {
namespace {

// Any solving path longer than the best one, found by walking every simple path.
std::vector<int> longerSolution(const RedBoard& board, int ideal) {
  std::vector<int> path, found;
  std::vector<char> used(static_cast<size_t>(board.size()), 0);
  std::function<void(int)> walk = [&](int t) {
    // Ends the search once a path is found, and keeps it from growing without bound: a path of 15
    // triangles is turned away untested, so the longest one tried has 14 and a score of 12.
    if (!found.empty() || path.size() > 14) return;
    // The score leaves out the start and end triangles. With an ideal of 3, a path of 5 triangles
    // scores 3 and is passed over, while one of 6 scores 4 and is taken if it solves the board.
    if (path.size() >= 2 && static_cast<int>(path.size()) - 2 > ideal && board.replay(path).solved) {
      found = path;
      return;
    }
    for (int u : board.neighbours(t)) {
      if (used[static_cast<size_t>(u)]) continue;
      used[static_cast<size_t>(u)] = 1;
      path.push_back(u);
      walk(u);
      // Undoes the step so the next neighbour starts from the same path. A solution is safe from
      // this because it was copied into found.
      path.pop_back();
      used[static_cast<size_t>(u)] = 0;
    }
  };
  for (int t = 0; t < board.size() && found.empty(); ++t)
    if (board.type(t) == RedTriangleType::Start) {
      // The start is marked as used too, otherwise the walk could come back through it.
      used[static_cast<size_t>(t)] = 1;
      path = {t};
      walk(t);
      used[static_cast<size_t>(t)] = 0;
    }
  return found;
}

TEST(RedFace, ALongerPathThatArrivesWithOneOnlyCompletesAndOffersTheReplay) {
  for (int element = 2; element < 12; ++element) {
    RedFaceWorld w("red_long_" + std::to_string(element), 0, element);
    const std::vector<int> longer = longerSolution(w.board(), w.face()->getIdealPuzzleScore());
    if (longer.empty()) continue;
    SaveData::runtime.setCurrentElementProgress(Element::Progress::Unlocked);  // as reached on the map
    w.drawPath(longer);
    ASSERT_TRUE(w.face()->isPuzzleFinished());
    EXPECT_EQ(w.face()->getCurrentPuzzleScore(), static_cast<int>(longer.size()) - 2);
    EXPECT_GT(w.face()->getCurrentPuzzleScore(), w.face()->getIdealPuzzleScore());
    EXPECT_EQ(SaveData::runtime.getCurrentElementProgress(), Element::Progress::Completed);
    EXPECT_TRUE(w.face()->isPuzzleMustBeReplayed());
    EXPECT_TRUE(w.h.swipes().leftSwipe().allowed());
    EXPECT_TRUE(stateFace()["card"].is_null()) << "the replay card waits for the score to fade";
    w.seconds(PuzzleRedFace::WAIT_KILLSCORE + 0.5f);
    EXPECT_EQ(stateFace()["card"], "replay");
    // Red has no score icons: the card names the length to beat, in triangles,
    // not the start points of the other kinds.
    PuzzleReplayContainer* card = nullptr;
    for (PuzzleReplayContainer* c : Scene::current().findAll<PuzzleReplayContainer>()) card = c;
    ASSERT_NE(card, nullptr);
    const LocalizationHandler& texts = LocalizationHandler::Instance();
    const int ideal = w.face()->getIdealPuzzleScore();
    EXPECT_EQ(card->textExplanation->content(),
              texts.returnContent("tutorial_red_shorter_1") + " " + std::to_string(ideal) + " " +
                  texts.returnContent(ideal == 1 ? "tutorial_red_shorter_2_a" : "tutorial_red_shorter_2_b"));
    EXPECT_NE(card->textExplanation->content(), PuzzleReplayContainer::explanationText(ideal));
    EXPECT_EQ(card->textScore->content(), std::to_string(ideal));
    return;
  }
  FAIL() << "no shipped level of the first red world has a longer solving path";
}

}  // namespace
}  // namespace qt::test
