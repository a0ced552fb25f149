#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameScene.h"
#include "box/BoxController.h"
#include "faces/world/WorldElementIcon.h"
#include "faces/world/WorldFace.h"
#include "platform/Json.h"
#include "platform/Resources.h"
#include "puzzles/black/PuzzleBlackFace.h"
#include "puzzles/black/PuzzleBlackMoon.h"
#include "puzzles/black/PuzzleBlackSolution.h"
#include "puzzles/common/PuzzleFace.h"
#include "puzzles/common/PuzzleVocabularyContainer.h"
#include "puzzles/green/PuzzleGreenFace.h"
#include "puzzles/green/rules/GreenLevel.h"
#include "puzzles/red/PuzzleRedEditor.h"
#include "puzzles/red/PuzzleRedFace.h"
#include "puzzles/red/rules/RedLevel.h"
#include "tests/support/GameHarness.h"
#include "text/StringTables.h"
#include "text/TextFadeController.h"
#include "tools/qtool/RedDrag.h"

namespace qt {
namespace {

// The whole game from a fresh save, played only by taps and swipes, reading
// the face in front as the --state snapshot reports it.
struct Walk {
  test::GameHarness h{"walk"};

  Json face() {
    Json state;
    writeGameState(state);
    return state.contains("face") ? state["face"] : Json::object();
  }
  std::string faceType() { return faceTypeName(h.face()); }
  // A finger moving left pulls the right face in; moving down pulls the top face in.
  // A sideways swipe runs along `row`, which keeps it off the icons of a map.
  void swipe(Direction d, float row = 0) {
    const Vector2 from = d == Direction::left || d == Direction::right
                             ? Vector2(d == Direction::right ? 2.5f : -2.5f, row)
                             : Vector2(0, d == Direction::up ? 2.5f : -2.5f);
    const Vector2 to = d == Direction::right  ? Vector2(-3.5f, row)
                       : d == Direction::left ? Vector2(3.5f, row)
                       : d == Direction::up   ? Vector2(0, -5.0f)
                                              : Vector2(0, 5.0f);
    h.drag(from, to, 10);
    h.settle();
  }
  void tap(const Json& position) {
    h.press(position[0].get<float>(), position[1].get<float>());
    h.release();
    h.settle();
  }
  void seconds(float s) { h.step(static_cast<int>(s * 60 + 0.5f)); }
  void solveBlack(const std::string& location) {
    auto* puzzle = BoxController::Instance().newFace()->getComponent<PuzzleBlackFace>();
    ASSERT_NE(puzzle, nullptr);
    const auto solution = PuzzleBlackSolution::load(location);
    ASSERT_TRUE(solution);
    const auto at = [&](int i) {
      PuzzleBlackMoon* m = puzzle->moonList[static_cast<size_t>(i)];
      return m->isOcean() ? Vector3(0, -7, 0) : m->transform().localPosition();
    };
    for (const auto& d : solution->datas) {
      const Vector3 a = at(d.from), b = at(d.to);
      h.drag(Vector2(a.x, a.y), Vector2(b.x, b.y), 8);
      h.step(3);
    }
    ASSERT_TRUE(puzzle->isPuzzleFinished());
  }
  void solveGreen(const std::string& location) {
    auto* puzzle = BoxController::Instance().newFace()->getComponent<PuzzleGreenFace>();
    ASSERT_NE(puzzle, nullptr);
    const GreenSolutionResult solution =
        parseGreenSolution(Resources::loadText("Solutions/Green/" + location).value_or(""));
    ASSERT_TRUE(solution) << location;
    h.step(120);  // the trees grow in
    for (const GreenSolutionStep& step : solution.solution.cells) {
      const auto& trees = puzzle->getBoard().trees();
      const auto open = std::find_if(trees.begin(), trees.end(), [](const GreenTreeState& t) { return !t.retired; });
      ASSERT_NE(open, trees.end()) << location;
      h.drag(open->position, puzzle->levelToFace(step.point), 8);
      h.step(3);
    }
    ASSERT_TRUE(puzzle->isPuzzleFinished()) << location;
  }
  void solveRed() {
    auto* puzzle = BoxController::Instance().newFace()->getComponent<PuzzleRedFace>();
    ASSERT_TRUE(puzzle && puzzle->editor);
    RedSolution solution;
    ASSERT_TRUE(
        parseRedSolution(Resources::loadText("Solutions/Red/" + puzzle->editor->levelFile).value_or(""), solution));
    const std::vector<Vector2> points = redFaceDragPoints(*puzzle, solution.path);
    ASSERT_FALSE(points.empty());
    h.press(points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i) h.moveTo(points[i].x, points[i].y);
    h.release();
    h.step(3);
    ASSERT_TRUE(puzzle->isPuzzleFinished()) << puzzle->editor->levelFile;
  }
  Json icon(int i) { return face()["icons"][static_cast<size_t>(i)]; }
};

TEST(WalkThrough, FromFirstLaunchToAPuzzleAndBackOnTheMap) {
  Walk w;
  w.h.settle();
  ASSERT_EQ(w.faceType(), "Start");
  w.swipe(Direction::right);  // the swipe tutorial
  w.swipe(Direction::right);
  ASSERT_EQ(w.faceType(), "Overview");
  Json overview = w.face();
  ASSERT_EQ(overview["kind"], "overview");
  EXPECT_EQ(overview["universes"][0]["available"], true);
  EXPECT_EQ(overview["universes"][1]["available"], false);
  EXPECT_EQ(overview["shop"]["shown"], false) << "no world perfected yet";

  w.tap(overview["universes"][0]["position"]);
  ASSERT_EQ(w.faceType(), "World");
  Json map = w.face();
  ASSERT_EQ(map["kind"], "world");
  EXPECT_EQ(map["world"], 0);
  EXPECT_EQ(map["name"], "Night Sea");
  EXPECT_EQ(map["feedback"], "new");
  EXPECT_EQ(map["icons"][0]["progress"], "Unlocked");
  EXPECT_EQ(map["icons"][0]["focus"], true);
  EXPECT_EQ(map["icons"][1]["progress"], "Locked");
  EXPECT_TRUE(map["lines"].empty()) << "no two open elements are linked yet";
  EXPECT_EQ(BoxController::Instance().newFace()->getComponent<WorldFace>()->focusCreated(), true);

  w.tap(map["icons"][0]["position"]);
  ASSERT_EQ(w.faceType(), "Puzzle");
  w.solveBlack("00_00_00");
  w.seconds(7.0f);
  EXPECT_NE(BoxController::Instance().newFace()->getComponentInChildren<PuzzleVocabularyContainer>(true), nullptr)
      << "the word card";
  w.swipe(Direction::up);
  ASSERT_EQ(w.faceType(), "World");

  // Arrived: the solved element pops at once in wave 0; the element it leads
  // to still shows its old state and opens in wave 1.
  map = w.face();
  EXPECT_EQ(map["icons"][0]["progress"], "Perfected");
  EXPECT_EQ(map["icons"][0]["wave"], 0);
  EXPECT_EQ(map["icons"][1]["progress"], "Locked");
  EXPECT_EQ(map["icons"][1]["wave"], 1);
  w.seconds(0.2f);
  EXPECT_EQ(w.icon(0)["progress"], "Perfected");
  EXPECT_EQ(w.icon(1)["progress"], "Locked");
  w.seconds(0.5f);
  EXPECT_EQ(w.icon(1)["progress"], "Unlocked");
  EXPECT_EQ(w.icon(1)["focus"], true);
  ASSERT_EQ(w.face()["lines"].size(), 1u);
  EXPECT_EQ(w.face()["lines"][0], Json({0, 1}));

  // World 0 is not finished: the swipe to world 1 is refused.
  w.swipe(Direction::right);
  EXPECT_EQ(w.faceType(), "World");
  EXPECT_EQ(SaveData::runtime.getSaveCache().world, 0);
}

TEST(WalkThrough, AFinishedWorldOpensTheNextByASwipe) {
  Walk w;
  SaveData& save = SaveData::runtime;
  save.settings.swipeTutorialDone = true;
  // Every element of world 0 perfected, world 1 opened: a crafted save.
  for (int e = 0; e < Main::Instance().universes[0].worlds[0]->elementCount(); ++e)
    save.progress.saveUniverses[0].saveWorlds[0].saveElements[static_cast<size_t>(e)] = Element::Progress::Perfected;
  save.progress.saveUniverses[0].saveWorlds[1].saveElements[0] = Element::Progress::Unlocked;
  save.setSaveCache({0, 0, 0});
  BoxController::Instance().setStartFaceType(FaceSelector::FaceType::World);
  w.h.settle();
  ASSERT_EQ(w.faceType(), "World");
  EXPECT_EQ(w.face()["feedback"], "perfected");
  EXPECT_EQ(w.face()["icons"][0]["focus"], false) << "nothing left to play";
  EXPECT_TRUE(save.settings.shopEnabled);

  w.swipe(Direction::right);
  ASSERT_EQ(w.faceType(), "World");
  EXPECT_EQ(save.getSaveCache().world, 1);
  EXPECT_EQ(w.face()["world"], 1);
  EXPECT_EQ(w.face()["feedback"], "new");

  // Back up to the overview: the shop boat is out now.
  w.swipe(Direction::up);
  ASSERT_EQ(w.faceType(), "Overview");
  EXPECT_EQ(w.face()["shop"]["shown"], true);
  // The puzzles of world 0 over all puzzles of the universe.
  int puzzles = 0, perfected = 0;
  const auto& worlds = Main::Instance().universes[0].worlds;
  for (size_t wi = 0; wi < worlds.size(); ++wi)
    for (const Element& e : worlds[wi]->elements)
      if (e.isPuzzle()) {
        ++puzzles;
        perfected += wi == 0;
      }
  ASSERT_GT(puzzles, perfected);
  EXPECT_NEAR(w.face()["universes"][0]["percent"].get<float>(),
              static_cast<float>(perfected) / static_cast<float>(puzzles), 1e-4f);
}

const char* kindOf(WorldEditor::WorldType type) {
  switch (type) {
    case WorldEditor::WorldType::Black:
      return "black";
    case WorldEditor::WorldType::Green:
      return "green";
    case WorldEditor::WorldType::Red:
      return "red";
  }
  return "?";
}

// Perfects the current world one open element at a time, each opening what the
// game opens after it: every element must come open on the way.
void perfectByItsUnlocks(const WorldEditor& world, const std::string& where) {
  SaveData& save = SaveData::runtime;
  for (int guard = 0; guard <= world.elementCount(); ++guard) {
    int open = -1;
    for (int e = 0; e < world.elementCount() && open < 0; ++e)
      if (save.getElementProgress(e) == Element::Progress::Unlocked) open = e;
    if (open < 0) break;
    save.setCurrentElement(open);
    save.setCurrentElementPerfected();
    save.setNextElementsUnlocked(world);
  }
  for (int e = 0; e < world.elementCount(); ++e)
    EXPECT_EQ(save.getElementProgress(e), Element::Progress::Perfected) << where << " element " << e << " never opened";
}

// Universe 0 from its first world to the sky, in every language: each world is
// reached by the swipe from the one before once that is perfected and opens on
// its tutorial, a puzzle of the world's kind showing its text in the language,
// which is played to its perfect score; past the last world the sky opens from
// the overview and enters its first puzzle. The rest of each world is perfected
// through the game's unlocking, not played (the check tools play every level).
TEST(WalkThrough, EveryWorldOpensOnItsTutorialInEveryLanguageUpToTheSky) {
  for (const int language : Languages::GetSupportedLanguages()) {
    const std::string name = Languages::GetLanguageName(language);
    Walk w;
    SaveData& save = SaveData::runtime;
    save.settings.language = language;
    save.settings.swipeTutorialDone = true;
    save.setSaveCache({0, 0, 0});
    BoxController::Instance().setStartFaceType(FaceSelector::FaceType::World);
    w.h.settle();
    const auto& worlds = Main::Instance().universes[0].worlds;
    ASSERT_FALSE(worlds.empty());
    for (size_t wi = 0; wi < worlds.size(); ++wi) {
      const std::string where = name + ", world " + std::to_string(wi);
      if (wi > 0) w.swipe(Direction::right, -6.5f);  // under the map
      ASSERT_EQ(w.faceType(), "World") << where;
      ASSERT_EQ(w.face()["world"], static_cast<int>(wi)) << where;
      ASSERT_EQ(w.icon(0)["progress"], "Unlocked") << where;
      EXPECT_EQ(w.icon(0)["focus"], true) << where;

      w.tap(w.icon(0)["position"]);
      ASSERT_EQ(w.faceType(), "Puzzle") << where;
      EXPECT_EQ(w.face()["kind"], kindOf(worlds[wi]->worldType)) << where;
      const auto* puzzle = BoxController::Instance().newFace()->getComponent<PuzzleFace>();
      ASSERT_NE(puzzle, nullptr) << where;
      SceneObject* shown = puzzle->tutorialText.get();
      ASSERT_NE(shown, nullptr) << where << ": no tutorial text";
      const auto* text = shown->getComponentInChildren<TextFadeController>(true);
      ASSERT_NE(text, nullptr) << where;
      const auto level = json::parse(Resources::loadText(worlds[wi]->elements[0].definition).value_or(""));
      ASSERT_TRUE(level && level->contains("tutorialText")) << where;
      const std::string key = (*level)["tutorialText"].get<std::string>();
      EXPECT_GT(text->content().size(), 10u) << where << ": \"" << text->content() << "\"";
      EXPECT_EQ(text->content().find(key), std::string::npos) << where << " shows its key";
      EXPECT_NE(text->content(), "-") << where << ": " << key << " is not written in this language";

      // A tutorial is left only once perfected: play it by its stored solution.
      const std::string& definition = worlds[wi]->elements[0].definition;
      const std::string location = definition.substr(definition.find_last_of('/') + 1);
      switch (worlds[wi]->worldType) {
        case WorldEditor::WorldType::Black:
          w.solveBlack(location);
          break;
        case WorldEditor::WorldType::Green:
          w.solveGreen(location);
          break;
        case WorldEditor::WorldType::Red:
          w.solveRed();
          break;
      }
      if (::testing::Test::HasFatalFailure()) return;
      w.seconds(7.0f);
      EXPECT_EQ(SaveData::runtime.getElementProgress(0), Element::Progress::Perfected) << where;
      // The rest of the world, before the map is drawn again.
      perfectByItsUnlocks(*worlds[wi], where);
      w.swipe(Direction::up);
      ASSERT_EQ(w.faceType(), "World") << where;
      EXPECT_EQ(w.face()["world"], static_cast<int>(wi)) << where;
    }

    // The end of the universe's worlds, then up to the overview.
    w.swipe(Direction::right, -6.5f);
    ASSERT_EQ(w.faceType(), "Start") << name << ": the end of the worlds is a face of its own";
    w.swipe(Direction::up);
    ASSERT_EQ(w.faceType(), "Overview") << name;
    w.h.step(120);
    const Json sky = w.face()["skies"][0];
    ASSERT_EQ(sky["available"], true) << name;
    w.tap(sky["position"]);
    ASSERT_EQ(w.faceType(), "Sky") << name;
    const Json first = w.face()["icons"][0];
    EXPECT_EQ(first["progress"], "Unlocked") << name;
    w.tap(first["position"]);
    EXPECT_EQ(w.faceType(), "Puzzle") << name << ": the sky's first puzzle";
  }
}

}  // namespace
}  // namespace qt
