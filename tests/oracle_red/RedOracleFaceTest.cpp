// Red levels played through the real game, headless, with the oracle's
// paths as pointer drags worked out from the oracle's own geometry; what the
// game reports in its state snapshot must be what the oracle decides.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "RedOracle.h"
#include "app/GameScene.h"
#include "box/BoxController.h"
#include "core/Main.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "progress/SaveData.h"
#include "puzzles/red/PuzzleRedEditor.h"
#include "puzzles/red/PuzzleRedFace.h"
#include "puzzles/red/rules/RedLevel.h"
#include "tests/support/GameHarness.h"

namespace qt::test {
namespace {

namespace oracle = qt::oracle::red;

std::string readText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

Json stateFace() {
  Json state;
  writeGameState(state);
  return state["face"];
}

// The face draws the board scaled and moved to use the face (its "boardFit"
// in the state): the pointer goes where the oracle's level point is drawn.
Vector2 onFace(oracle::Point p) {
  const Json fit = stateFace()["boardFit"];
  const float scale = fit["scale"].get<float>();
  return {fit["offset"][0].get<float>() + p.x * scale, fit["offset"][1].get<float>() + p.y * scale};
}

oracle::Point centre(const oracle::Triangle& t) {
  const auto& c = t.corners;
  return {(c[0].x + c[1].x + c[2].x) / 3, (c[0].y + c[1].y + c[2].y) / 3};
}

oracle::Point toward(oracle::Point from, oracle::Point to, float f) {
  return {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
}

// Pointer points for a path: each centre, and between two triangles a point
// on either side of the middle of their shared edge. Each point is checked
// to hit the triangle it is meant for.
std::vector<std::pair<oracle::Point, int>> pointerPoints(const oracle::Board& ref, const std::vector<int>& path) {
  std::vector<std::pair<oracle::Point, int>> points;
  const auto& tris = ref.level().triangles;
  for (size_t i = 0; i < path.size(); ++i) {
    const oracle::Triangle& cell = tris[static_cast<size_t>(path[i])];
    if (i > 0) {
      const oracle::Triangle& prev = tris[static_cast<size_t>(path[i - 1])];
      std::vector<oracle::Point> shared;
      for (const oracle::Point& p : prev.corners)
        for (const oracle::Point& q : cell.corners)
          if (oracle::samePoint(p, q)) shared.push_back(p);
      if (shared.size() >= 2) {
        const oracle::Point mid = toward(shared[0], shared[1], 0.5f);
        points.push_back({toward(mid, centre(prev), 0.15f), path[i - 1]});
        points.push_back({toward(mid, centre(cell), 0.15f), path[i]});
      }
    }
    points.push_back({centre(cell), path[i]});
  }
  return points;
}

// A centre is only used when it and the points close around it hit its own
// triangle: one may lie across another, and the pointer's way through pixels
// moves it by a rounding.
bool centreHitsItself(const oracle::Board& ref, int t) {
  const oracle::Point c = centre(ref.level().triangles[static_cast<size_t>(t)]);
  for (const oracle::Point p : {c, oracle::Point{c.x + 0.01f, c.y}, oracle::Point{c.x - 0.01f, c.y},
                                oracle::Point{c.x, c.y + 0.01f}, oracle::Point{c.x, c.y - 0.01f}})
    if (ref.hitTest(p) != t) return false;
  return true;
}

struct Case {
  const char* name;
  bool sky;
  int redWorld;  // the n-th red world when not the sky
  int element;
  bool longer;  // play a winning path longer than the ideal
};

int worldIndex(const Case& c) {
  if (c.sky) return static_cast<int>(SaveData::runtime.progress.saveUniverses[0].saveWorlds.size()) - 1;
  const auto& worlds = Main::Instance().universes[0].worlds;
  int n = c.redWorld;
  for (size_t w = 0; w < worlds.size(); ++w)
    if (worlds[w] && worlds[w]->worldType == WorldEditor::WorldType::Red && n-- == 0) return static_cast<int>(w);
  return -1;
}

TEST(RedOracleFace, PointerPlayOfTheOraclesPathsEndsAsTheOracleSays) {
  const Case cases[] = {
      {"first red world, first level", false, 0, 0, false},
      {"second red world", false, 1, 5, false},
      {"third red world", false, 2, 9, false},
      {"third red world, a longer path", false, 2, 4, true},
      {"the sky's red level", true, 0, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness h(std::string("oracle_red_") + std::to_string(c.element), 1080, 1920);
    SaveData::runtime.settings.swipeTutorialDone = true;
    const int world = worldIndex(c);
    ASSERT_GE(world, 0);
    SaveData::runtime.setSaveCache({0, world, c.element});
    SaveData::runtime.setCurrentElementProgress(Element::Progress::Unlocked);
    BoxController::Instance().setStartFaceType(FaceSelector::FaceType::Puzzle);
    h.settle();
    auto* face = BoxController::Instance().newFace()->getComponent<PuzzleRedFace>();
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->editor, nullptr);
    const std::string text =
        readText(std::string(QT_SOURCE_DIR) + "/assets/Editors/Puzzle/Red/JSON/" + face->editor->levelFile + ".json");
    const oracle::Board ref(oracle::parseLevel(text).value_or(oracle::Level{}));
    const int ideal = face->editor->idealPuzzleScore;
    const std::optional<oracle::Solution> path =
        c.longer ? oracle::solve(ref, ideal + 8, ideal + 3) : oracle::solve(ref, ideal + 2);
    ASSERT_TRUE(path.has_value());
    oracle::Play play(ref, ideal);

    const Json before = stateFace();
    EXPECT_EQ(before["kind"], "red");
    EXPECT_EQ(before["scoreIcons"], Json({{"allowed", 0}, {"filled", 0}, {"overflow", 0}}));
    EXPECT_TRUE(before["card"].is_null());

    const auto points = pointerPoints(ref, path->path);
    for (const auto& [p, t] : points) ASSERT_EQ(ref.hitTest(p).value_or(-1), t) << "an ambiguous pointer point";
    h.press(onFace(points.front().first));
    play.press(points.front().second);
    for (size_t i = 1; i < points.size(); ++i) {
      h.moveTo(onFace(points[i].first));
      play.hover(points[i].second);
    }
    ASSERT_EQ(play.path(), path->path);
    for (const auto& t : face->redTriangles)
      if (const auto* end = dynamic_cast<const EndTriangle*>(t.get())) {
        EXPECT_EQ(end->shownNumber(), std::to_string(play.shownNumber()));
      }
    h.release();
    h.step(2);
    const oracle::Outcome outcome = play.release();
    ASSERT_TRUE(outcome == oracle::Outcome::Perfected || outcome == oracle::Outcome::Completed);
    EXPECT_EQ(outcome == oracle::Outcome::Perfected, !c.longer);

    const Json after = stateFace();
    EXPECT_EQ(after["finished"], true);
    EXPECT_EQ(after["currentScore"], play.lastScore());
    EXPECT_EQ(after["scoreIcons"], Json({{"allowed", 0}, {"filled", 0}, {"overflow", 0}})) << "no score row on red";
    EXPECT_EQ(SaveData::runtime.getCurrentElementProgress(),
              outcome == oracle::Outcome::Perfected ? Element::Progress::Perfected : Element::Progress::Completed);
    h.step(static_cast<int>((PuzzleRedFace::WAIT_KILLSCORE + 0.5f) * 60));
    const char* card = outcome == oracle::Outcome::Completed ? "replay" : c.sky ? "instrument" : "vocabulary";
    EXPECT_EQ(stateFace()["card"], card);
  }
}

// The game's assets with one red level file replaced: every other entry is a
// link to the real one.
class AssetsWithRedLevel {
 public:
  AssetsWithRedLevel(const std::string& levelFile, const std::string& text) {
    namespace fs = std::filesystem;
    const fs::path real = Resources::assetsRoot();
    root_ = fs::temp_directory_path() / ("oracle_red_assets_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    const fs::path red = root_ / "Editors" / "Puzzle" / "Red";
    fs::create_directories(red / "JSON");
    for (const auto& e : fs::directory_iterator(real))
      if (e.path().filename() != "Editors") fs::create_symlink(e.path(), root_ / e.path().filename());
    for (const auto& e : fs::directory_iterator(real / "Editors" / "Puzzle" / "Red"))
      if (e.is_regular_file()) fs::create_symlink(e.path(), red / e.path().filename());
    for (const auto& e : fs::directory_iterator(real / "Editors" / "Puzzle" / "Red" / "JSON"))
      if (e.path().stem() != levelFile) fs::create_symlink(e.path(), red / "JSON" / e.path().filename());
    std::ofstream(red / "JSON" / (levelFile + ".json")) << text;
    previous_ = real.string();
    Resources::setAssetsRoot(root_.string());
  }
  ~AssetsWithRedLevel() {
    Resources::setAssetsRoot(previous_);
    std::filesystem::remove_all(root_);
  }
  AssetsWithRedLevel(const AssetsWithRedLevel&) = delete;
  AssetsWithRedLevel& operator=(const AssetsWithRedLevel&) = delete;

 private:
  std::filesystem::path root_;
  std::string previous_;
};

// Puts the cursor on the first puzzle of the first red world and names the
// level file it plays, for an AssetsWithRedLevel to replace; "" without one.
std::string startOnTheFirstRedPuzzle() {
  const int world = worldIndex({"first red world", false, 0, 0, false});
  if (world < 0) return "";
  SaveData::runtime.settings.swipeTutorialDone = true;
  SaveData::runtime.setSaveCache({0, world, 0});
  const auto definition = nlohmann::json::parse(
      readText(std::string(QT_SOURCE_DIR) + "/assets/Editors/Puzzle/Red/" + redLocationName(0, world, 0) + ".json"));
  return definition.at("levelFile").get<std::string>();
}

// The red face the box starts on once the harness settles.
PuzzleRedFace* openThePuzzle(GameHarness& h) {
  BoxController::Instance().setStartFaceType(FaceSelector::FaceType::Puzzle);
  h.settle();
  return BoxController::Instance().newFace()->getComponent<PuzzleRedFace>();
}

// Triangles without area are part of the board: a start and, after it, an
// end that is a single point on the start's corner. The point holds every
// place no other triangle holds, so leaving the start anywhere enters it.
TEST(RedOracleFace, APointTriangleIsPlayedFoldedOntoAndLeavesTheGameRunning) {
  const std::string text = R"({"triangles": [
      {"type": "s", "p1x": 40, "p1y": 40, "p2x": 80, "p2y": 40, "p3x": 60, "p3y": 80},
      {"type": "e", "p1x": 80, "p1y": 40, "p2x": 80, "p2y": 40, "p3x": 80, "p3y": 40}]})";
  const oracle::Board ref(oracle::parseLevel(text).value_or(oracle::Level{}));
  oracle::Play play(ref, 0);
  GameHarness h("oracle_red_point", 1080, 1920);
  const std::string levelFile = startOnTheFirstRedPuzzle();
  ASSERT_FALSE(levelFile.empty()) << "a red world";
  AssetsWithRedLevel assets(levelFile, text);
  auto* face = openThePuzzle(h);
  ASSERT_NE(face, nullptr);
  ASSERT_EQ(face->getBoard().size(), 2);

  const oracle::Point inStart = oracle::toFace(60, 50), elsewhere = oracle::toFace(200, 300);
  ASSERT_EQ(ref.hitTest(inStart).value_or(-1), 0);
  ASSERT_EQ(ref.hitTest(elsewhere).value_or(-1), 1);
  h.press(onFace(inStart));
  play.press(0);
  h.moveTo(onFace(elsewhere));
  play.hover(1);
  EXPECT_EQ(face->getBoard().path(), play.path());
  h.release();
  h.step(2);
  ASSERT_EQ(play.release(), oracle::Outcome::Perfected);
  EXPECT_EQ(stateFace()["finished"], true);
  EXPECT_EQ(stateFace()["currentScore"], 0);
  h.step(static_cast<int>((PuzzleRedFace::WAIT_KILLSCORE + 0.5f) * 60));
  EXPECT_EQ(stateFace()["card"], "vocabulary");
}

// Random boards in the real face, played by pointer at triangle centres:
// after every press, move and release the face's path and the numbers on its
// end triangles are the oracle's, and a solved board ends as the oracle says.
TEST(RedOracleFace, RandomBoardsPlayedByPointerFollowTheOracle) {
  int solvedBoards = 0, solvable = 0, unsolvable = 0;
  for (uint32_t seed = 1; seed < 200 && (solvable < 6 || unsolvable < 2); ++seed) {
    SCOPED_TRACE(seed);
    const std::string text = oracle::randomLevelJson(seed, 12);
    const oracle::Board ref(oracle::parseLevel(text).value_or(oracle::Level{}));
    ASSERT_GT(ref.size(), 0);
    const std::optional<oracle::Solution> best = oracle::solve(ref, ref.size());
    // Six boards with a solution a pointer can draw and two without one.
    const bool drawable =
        best && std::all_of(best->path.begin(), best->path.end(), [&](int t) { return centreHitsItself(ref, t); });
    if (best && !drawable) continue;
    if (best ? solvable++ >= 6 : unsolvable++ >= 2) continue;
    GameHarness h("oracle_red_random_" + std::to_string(seed), 1080, 1920);
    const std::string levelFile = startOnTheFirstRedPuzzle();
    ASSERT_FALSE(levelFile.empty()) << "a red world";
    AssetsWithRedLevel assets(levelFile, text);
    auto* face = openThePuzzle(h);
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(face->getBoard().size(), ref.size());
    // The ideal score is the shipped level's; the oracle plays to the same.
    oracle::Play play(ref, face->editor->idealPuzzleScore);

    std::mt19937 rng(seed);
    auto centreOf = [&](int t) { return centre(ref.level().triangles[static_cast<size_t>(t)]); };
    auto hitsItself = [&](int t) { return centreHitsItself(ref, t); };
    auto pickTriangle = [&]() -> std::optional<int> {
      std::vector<int> choices;
      for (int t = 0; t < ref.size(); ++t)
        if (hitsItself(t) && (play.path().empty() || rng() % 3 == 0 || ref.neighbours(play.path().back(), t)))
          choices.push_back(t);
      if (choices.empty()) return std::nullopt;
      return choices[rng() % choices.size()];
    };
    for (int step = 0; step < 40 && !play.finished(); ++step) {
      SCOPED_TRACE(step);
      const std::optional<int> t = pickTriangle();
      if (!t) break;
      const oracle::Point p = centreOf(*t);
      if (!play.drawing()) {
        h.press(onFace(p));
        play.press(t);
        // A press that draws nothing is let go at once: dragging it would
        // turn the box.
        if (!play.drawing()) {
          h.release();
          play.release();
        }
      } else if (rng() % 6 == 0) {
        h.release();
        h.step();
        play.release();
      } else {
        h.moveTo(onFace(p));
        play.hover(t);
      }
      ASSERT_EQ(face->getBoard().path(), play.path());
      for (const auto& tri : face->redTriangles)
        if (const auto* end = dynamic_cast<const EndTriangle*>(tri.get())) {
          ASSERT_EQ(end->shownNumber(), std::to_string(play.shownNumber()));
        }
      ASSERT_EQ(stateFace()["finished"], play.finished());
      // The score of the last release, abandoned ones too.
      ASSERT_EQ(stateFace()["currentScore"], play.lastScore());
    }
    // Then the oracle's shortest solution, when the random play left one.
    if (!play.finished() && best && std::all_of(best->path.begin(), best->path.end(), hitsItself)) {
      if (play.drawing()) {
        h.release();
        h.step();
        play.release();
      }
      h.press(onFace(centreOf(best->path[0])));
      play.press(best->path[0]);
      for (size_t i = 1; i < best->path.size(); ++i) {
        h.moveTo(onFace(centreOf(best->path[i])));
        play.hover(best->path[i]);
      }
      h.release();
      h.step();
      EXPECT_NE(play.release(), oracle::Outcome::Abandoned);
      EXPECT_EQ(face->getBoard().path(), play.path());
      EXPECT_EQ(stateFace()["finished"], true);
    }
    if (play.finished()) {
      ++solvedBoards;
      EXPECT_EQ(stateFace()["currentScore"], play.lastScore());
      h.step(static_cast<int>((PuzzleRedFace::WAIT_KILLSCORE + 0.5f) * 60));
      EXPECT_EQ(stateFace()["card"], play.outcome() == oracle::Outcome::Perfected ? "vocabulary" : "replay");
    }
  }
  EXPECT_EQ(solvedBoards, 6) << "every board with a solution is solved by pointer at last";
}

// A path may run through one end triangle and be solved on another: the
// first is folded away with its number, and the state read after the fold
// must show it as gone rather than read what was destroyed.
TEST(RedOracleFace, AnEndTriangleFoldedAwayShowsNoNumberInTheState) {
  // A row of lattice triangles: start, end, plus, minus, end.
  std::string text = R"({"triangles": [)";
  const char* letters[] = {"s", "e", "p", "m", "e"};
  for (int k = 0; k < 5; ++k) {
    const int pair = k / 2;
    const float x = 40.0f + 40.0f * static_cast<float>(pair);
    char entry[200];
    if (k % 2 == 0)
      std::snprintf(entry, sizeof entry,
                    R"({"type": "%s", "p1x": %g, "p1y": 40, "p2x": %g, "p2y": 40, "p3x": %g, "p3y": 80})", letters[k],
                    static_cast<double>(x), static_cast<double>(x + 40), static_cast<double>(x + 20));
    else
      std::snprintf(entry, sizeof entry,
                    R"({"type": "%s", "p1x": %g, "p1y": 40, "p2x": %g, "p2y": 80, "p3x": %g, "p3y": 80})", letters[k],
                    static_cast<double>(x + 40), static_cast<double>(x + 60), static_cast<double>(x + 20));
    text += std::string(k ? ", " : "") + entry;
  }
  text += "]}";
  const oracle::Board ref(oracle::parseLevel(text).value_or(oracle::Level{}));
  const std::vector<int> path{0, 1, 2, 3, 4};
  ASSERT_TRUE(oracle::isWinningPath(ref, path));

  GameHarness h("oracle_red_through_end", 1080, 1920);
  const std::string levelFile = startOnTheFirstRedPuzzle();
  ASSERT_FALSE(levelFile.empty()) << "a red world";
  AssetsWithRedLevel assets(levelFile, text);
  auto* face = openThePuzzle(h);
  ASSERT_NE(face, nullptr);
  ASSERT_EQ(face->getBoard().size(), 5);
  for (int t : path) ASSERT_TRUE(centreHitsItself(ref, t));
  const oracle::Point first = centre(ref.level().triangles[0]);
  h.press(onFace(first));
  for (size_t i = 1; i < path.size(); ++i) {
    const oracle::Point p = centre(ref.level().triangles[static_cast<size_t>(path[i])]);
    h.moveTo(onFace(p));
  }
  h.release();
  h.step(2);
  ASSERT_EQ(stateFace()["finished"], true);
  EXPECT_EQ(stateFace()["shownNumbers"], Json({"1", "1"}));
  // Five triangles fold in 5 x 0.5 + 4 x 0.4 s; the fox hops 4 x 0.8 s.
  h.step(static_cast<int>(5.5f * 60));
  EXPECT_EQ(stateFace()["glideDone"], true);
  EXPECT_EQ(stateFace()["shownNumbers"], Json({"", "1"})) << "the first end went with its fold";
}

}  // namespace
}  // namespace qt::test
