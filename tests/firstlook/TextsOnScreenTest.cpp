// What a new player reads must lie inside the face shown, off the island, the
// moons and the tutorial lines, and the word card's romaji under their kana:
// at the screen shapes of today's phones and tablets and in the languages
// whose texts run longest or are set in wide script. Checked through the
// "texts" of the state snapshot, as a script outside the game would.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "platform/Json.h"
#include "puzzles/black/PuzzleBlackFace.h"
#include "puzzles/black/PuzzleBlackSolution.h"
#include "puzzles/black/rules/BlackLevel.h"
#include "puzzles/green/PuzzleGreenFace.h"
#include "puzzles/green/rules/GreenSolver.h"
#include "tests/support/GameHarness.h"
#include "text/LocalizationHandler.h"
#include "text/StringTables.h"
#include "text/Utf.h"

namespace qt {
namespace {

using test::GameHarness;

struct Rect {
  float x0, y0, x1, y1;
};
Rect rectOf(const Json& min, const Json& max) {
  return {min[0].get<float>(), min[1].get<float>(), max[0].get<float>(), max[1].get<float>()};
}
bool overlaps(const Rect& a, const Rect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }
bool segmentCrosses(const Rect& r, Vector2 p, Vector2 q) {
  for (int i = 0; i <= 64; ++i) {
    const Vector2 s = Vector2::lerp(p, q, static_cast<float>(i) / 64);
    if (s.x > r.x0 && s.x < r.x1 && s.y > r.y0 && s.y < r.y1) return true;
  }
  return false;
}
Vector2 xy(const Json& a) { return {a[0].get<float>(), a[1].get<float>()}; }

const Json* findText(const Json& state, const std::string& key) {
  for (const Json& t : state["texts"])
    if (t["key"] == key) return &t;
  return nullptr;
}

// Every fault found on screen, one line each.
std::vector<std::string> faults(const Json& state) {
  std::vector<std::string> out;
  const float half = state["displayWidth"].get<float>() / 2;
  const Json face = state.contains("face") ? state["face"] : Json::object();
  std::vector<std::pair<std::string, Rect>> texts;
  for (const Json& t : state["texts"]) {
    const std::string key = t["key"];
    const Rect r = rectOf(t["min"], t["max"]);
    texts.emplace_back(key, r);
    // Clear of the screen edges by a little, not only inside them.
    if (r.x0 < -half + 0.1f || r.x1 > half - 0.1f || r.y0 < -8 || r.y1 > 8) out.push_back(key + " leaves the face");
    if (t["clipped"].get<bool>()) out.push_back(key + " is cut by its clip rectangle");
    for (const char* thing : {"island", "mountain"})
      if (face.contains(thing) && overlaps(r, rectOf(face[thing]["min"], face[thing]["max"])))
        out.push_back(key + " lies over the " + thing);
    if (face.contains("tutorialLines"))
      for (const Json& line : face["tutorialLines"])
        if (segmentCrosses(r, xy(line["start"]), xy(line["end"])))
          out.push_back(key + " is crossed by a tutorial line");
    if (face.contains("moons") && !face.value("finished", false))
      for (const Json& moon : face["moons"]) {
        if (moon["isOcean"].get<bool>()) continue;
        const Vector2 c = xy(moon["position"]);
        if (overlaps(r, {c.x - 0.35f, c.y - 0.35f, c.x + 0.35f, c.y + 0.35f}))
          out.push_back(key + " lies over moon " + std::to_string(moon["index"].get<int>()));
      }
    if (face.contains("trees") && !face.value("finished", false))
      for (const Json& tree : face["trees"]) {
        const Vector2 c = xy(tree["position"]);
        if (overlaps(r, {c.x - 0.35f, c.y - 0.35f, c.x + 0.35f, c.y + 0.35f}))
          out.push_back(key + " lies over tree " + std::to_string(tree["index"].get<int>()));
      }
    // Once a green board is solved its spaces and kami gather beside the card,
    // never on it or on the closing line.
    if (face.contains("pieces") && face.value("finished", false))
      for (const Json& piece : face["pieces"])
        if (overlaps(r, rectOf(piece["min"], piece["max"])))
          out.push_back(key + " lies under a " + piece["kind"].get<std::string>());
  }
  if (face.contains("pieces"))
    for (const Json& piece : face["pieces"]) {
      const Rect p = rectOf(piece["min"], piece["max"]);
      if (p.x0 < -half || p.x1 > half || p.y0 < -8 || p.y1 > 8)
        out.push_back("a " + piece["kind"].get<std::string>() + " leaves the face");
    }
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j)
      if (overlaps(texts[i].second, texts[j].second)) out.push_back(texts[i].first + " overlaps " + texts[j].first);
  // Arrows only for open swipes, wholly on screen and clear of the texts.
  for (const auto& [name, swipe] : state["swipes"].items()) {
    if (swipe["indicator"].is_null()) continue;
    const Rect arrow = rectOf(swipe["indicator"]["min"], swipe["indicator"]["max"]);
    const std::string which = "the " + name + " arrow";
    if (!swipe["allowed"].get<bool>()) out.push_back(which + " shows for a closed swipe");
    if (arrow.x0 < -half || arrow.x1 > half || arrow.y0 < -8 || arrow.y1 > 8)
      out.push_back(which + " leaves the screen");
    for (const auto& [key, r] : texts)
      if (overlaps(r, arrow)) out.push_back(std::string(key).append(" lies over ").append(which));
  }
  return out;
}

// Each romaji cell's centre lies under the kana it spells (the kana are
// full-width, so the kana line's rectangle splits evenly).
std::vector<std::string> romajiFaults(const Json& state, const std::string& kana) {
  std::vector<std::string> out;
  const Json* line = findText(state, kana);
  if (!line) return {"the kana line " + kana + " is not on screen"};
  const Rect k = rectOf((*line)["min"], (*line)["max"]);
  const size_t count = utf8ToUtf16(kana).size();
  const float step = (k.x1 - k.x0) / static_cast<float>(count);
  int cells = 0;
  for (const Json& t : state["texts"]) {
    if (t["object"].get<std::string>().find("/Romaji") == std::string::npos) continue;
    ++cells;
    const Rect r = rectOf(t["min"], t["max"]);
    const float centre = (r.x0 + r.x1) / 2;
    const float slot = (centre - k.x0) / step;  // which kana it stands under, in kana widths
    // A single kana's cell stands at a slot's middle, a pair's on the border of its two.
    const float nearest = std::round(slot * 2) / 2;
    if (std::abs(slot - nearest) > 0.12f || slot < 0 || slot > static_cast<float>(count))
      out.push_back(t["key"].get<std::string>() + " stands between its kana (slot " + std::to_string(slot) + ")");
  }
  if (cells == 0) out.push_back("no romaji on screen");
  return out;
}

void setLanguage(int language) { SaveData::runtime.settings.language = language; }

// Frames until the card after the puzzle is on screen and its texts have wiped in.
Json snapshotWithCard(GameHarness& g) {
  for (int i = 0; i < 1200 && test::gameState()["face"]["card"].is_null(); i += 30) g.step(30);
  g.step(300);  // the line after the puzzle waits 3 s before its wipe
  return test::gameState();
}

// Draws the stored perfect solution of the black level in front, as a finger.
bool solveBlack(GameHarness& g, int u, int w, int e) {
  auto* face = g.box().newFace() ? g.box().newFace()->getComponent<PuzzleBlackFace>() : nullptr;
  const auto solution = PuzzleBlackSolution::load(blackLocationName(u, w, e));
  if (!face || !solution) return false;
  for (const auto& step : solution->datas) {
    const auto release = face->getBoard().releasePointFor(step.from, step.to);
    if (!release) return false;
    g.drag(face->getBoard().moons()[static_cast<size_t>(step.from)].position, *release, 8);
    g.step(3);
  }
  return face->isPuzzleFinished();
}

// Places the spaces of a perfect solution of the green level in front, as a finger.
bool solveGreen(GameHarness& g) {
  auto* face = g.box().newFace() ? g.box().newFace()->getComponent<PuzzleGreenFace>() : nullptr;
  if (!face) return false;
  const GreenSolveResult result = GreenSolver::solve(face->getBoard());
  if (!result.solvable) return false;
  for (const GreenSolutionStep& step : result.solution.cells) {
    const GreenBoard& board = face->getBoard();
    int tree = 0;
    while (tree < board.treeCount() && board.trees()[static_cast<size_t>(tree)].retired) ++tree;
    g.drag(board.trees()[static_cast<size_t>(tree)].position, step.point, 8);
    g.step(3);
  }
  return face->isPuzzleFinished();
}

void openElement(GameHarness& g, int u, int w, int e) {
  g.settle();  // the start face first
  SaveData::runtime.setSaveCache({u, w, e});
  g.box().createFace(Direction::down, FaceSelector::FaceType::Puzzle);
  g.settle();
}

struct Shape {
  int width, height;
};
const Shape kShapes[] = {{540, 960}, {1080, 1920}, {720, 1600}, {1080, 2400}, {1125, 2436}, {1536, 2048}};
const int kLanguages[] = {Language::English, Language::German, Language::French, Language::Japanese,
                          Language::ChineseSimplified};

std::string shapeName(const ::testing::TestParamInfo<Shape>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class TextsOnScreen : public ::testing::TestWithParam<Shape> {};

TEST_P(TextsOnScreen, TutorialPuzzleAndWhatFollowsIt) {
  const Shape shape = GetParam();
  for (const int language : kLanguages) {
    SCOPED_TRACE("language " + std::to_string(language));
    GameHarness g("texts-tutorial", shape.width, shape.height);
    setLanguage(language);
    openElement(g, 0, 0, 1);
    g.step(300);  // its delay of 3 s, then the wipe
    const Json playing = test::gameState();
    ASSERT_NE(findText(playing, "tutorial_black_flow"), nullptr)
        << "the tutorial line is shown: " << playing["faceType"] << playing["texts"].dump().substr(0, 600);
    ASSERT_TRUE(playing["face"].contains("island")) << playing["face"].dump().substr(0, 400);
    for (const std::string& f : faults(playing)) ADD_FAILURE() << "while playing: " << f;

    ASSERT_TRUE(solveBlack(g, 0, 0, 1));
    const Json after = snapshotWithCard(g);
    ASSERT_EQ(after["face"]["card"], "vocabulary");
    bool afterText = false;
    for (const Json& t : after["texts"])
      afterText = afterText || t["object"].get<std::string>().find("TutAfterPuzzle") != std::string::npos;
    EXPECT_TRUE(afterText) << "the line after the puzzle is shown";
    for (const std::string& f : faults(after)) ADD_FAILURE() << "after the puzzle: " << f;
    for (const std::string& f : romajiFaults(after, "うみ")) ADD_FAILURE() << f;
  }
}

TEST_P(TextsOnScreen, SwipeTutorialSaysWhatToDo) {
  const Shape shape = GetParam();
  for (const int language : Languages::GetSupportedLanguages()) {
    SCOPED_TRACE("language " + std::to_string(language));
    GameHarness g("texts-swipe", shape.width, shape.height);
    setLanguage(language);
    g.settle();
    g.step(60);
    g.press(0, -1.5f);  // "Play"
    g.release();
    g.settle();
    g.step(150);
    const Json state = test::gameState();
    ASSERT_EQ(state["specialFaces"].size(), 0u);
    const Json* words = findText(state, "tutorial_swipe");
    ASSERT_NE(words, nullptr) << "the swipe tutorial has words";
    EXPECT_EQ((*words)["text"], LocalizationHandler::Instance().returnContent("tutorial_swipe", language))
        << "in the player's language";
    EXPECT_GT((*words)["reveal"].get<float>(), 0.5f);
    for (const std::string& f : faults(state)) ADD_FAILURE() << f;
  }
}

TEST_P(TextsOnScreen, LongWordRomajiUnderItsKana) {
  const Shape shape = GetParam();
  GameHarness g("texts-card", shape.width, shape.height);
  openElement(g, 0, 3, 18);
  ASSERT_TRUE(solveBlack(g, 0, 3, 18));
  const Json state = snapshotWithCard(g);
  ASSERT_EQ(state["face"]["card"], "vocabulary");
  for (const std::string& f : romajiFaults(state, "ながれぼし")) ADD_FAILURE() << f;
  for (const std::string& f : faults(state)) ADD_FAILURE() << f;
}

// The tutorial lines that teach the rules, in the languages that run longest:
// on screen, off the board's moons, trees, island and tutorial lines.
TEST_P(TextsOnScreen, RuleTutorialsFitBesideTheBoard) {
  const Shape shape = GetParam();
  for (const auto& [w, e] : {std::pair{0, 3}, std::pair{0, 5}, std::pair{1, 1}, std::pair{1, 2}, std::pair{1, 3}}) {
    for (const int language : kLanguages) {
      SCOPED_TRACE("element " + std::to_string(w) + "," + std::to_string(e) + ", language " + std::to_string(language));
      GameHarness g("texts-rules", shape.width, shape.height);
      setLanguage(language);
      openElement(g, 0, w, e);
      g.step(300);
      const Json state = test::gameState();
      ASSERT_TRUE(state["face"].contains(w == 0 ? "moons" : "trees"));
      bool tutorial = false;
      for (const Json& t : state["texts"])
        tutorial = tutorial || t["object"].get<std::string>().find("TutorialText") != std::string::npos;
      EXPECT_TRUE(tutorial) << "the tutorial line is shown";
      for (const std::string& f : faults(state)) ADD_FAILURE() << f;
    }
  }
}

// The first green puzzle (a ring of three), one whose ring of twelve reached
// the closing line, and the largest ring of all.
TEST_P(TextsOnScreen, GreenRingBesideTheCard) {
  const Shape shape = GetParam();
  for (const auto& [w, e] : {std::pair{1, 0}, std::pair{1, 2}, std::pair{7, 17}}) {
    SCOPED_TRACE("element " + std::to_string(w) + "," + std::to_string(e));
    GameHarness g("texts-green", shape.width, shape.height);
    setLanguage(Language::German);
    openElement(g, 0, w, e);
    g.step(120);
    ASSERT_TRUE(solveGreen(g));
    const Json state = snapshotWithCard(g);
    ASSERT_EQ(state["face"]["card"], "vocabulary");
    EXPECT_GE(state["face"]["pieces"].size(), 3u);
    for (const std::string& f : faults(state)) ADD_FAILURE() << f;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TextsOnScreen, ::testing::ValuesIn(kShapes), shapeName);

}  // namespace
}  // namespace qt
