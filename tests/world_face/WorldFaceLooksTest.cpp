// How the maps read: locked places as padlocks, not as the decorative stars,
// and gold that keeps its contrast on the red worlds' lacquer. Read through
// the --state snapshot; contrast as the relative-luminance ratio of WCAG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/GameScene.h"
#include "box/BoxController.h"
#include "core/BoxEvents.h"
#include "core/Main.h"
#include "core/SharedLooks.h"
#include "faces/world/WorldElementIcon.h"
#include "platform/Json.h"
#include "platform/Scene.h"
#include "puzzles/common/PuzzleVocabularyContainer.h"
#include "tests/red_face/RedFaceWorld.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScreenShapes.h"

namespace qt {
namespace {

float luminance(float r, float g, float b) {
  const auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(r) + 0.7152f * lin(g) + 0.0722f * lin(b);
}
float contrast(const Json& color, const Color& background) {
  const float a = luminance(color[0], color[1], color[2]);
  const float b = luminance(background.r, background.g, background.b);
  return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}
// The lightest of the red lacquer as the screen shows it.
Color redFace() { return SharedLooks::Instance().materialReference.redColor; }
// Body text on a face: at least 4.5 : 1.
constexpr float kTextContrast = 4.5f;

int firstWorldOf(WorldEditor::WorldType type) {
  const auto& worlds = Main::Instance().universes[0].worlds;
  for (size_t w = 0; w < worlds.size(); ++w)
    if (worlds[w]->worldType == type) return static_cast<int>(w);
  return -1;
}

// A red world's map half open: its name, its open and perfected icons gold
// that reads on red, its locked ones padlocks at least twice a star's size.
TEST(WorldFaceLooks, RedMapReadsAndLocksAreNotStars) {
  for (const test::ScreenShape& shape : test::SCREEN_SHAPES) {
    SCOPED_TRACE(shape.name);
    test::GameHarness g("looks-red-map", shape.width, shape.height);
    const int red = firstWorldOf(WorldEditor::WorldType::Red);
    ASSERT_GE(red, 0);
    SaveData::runtime.settings.swipeTutorialDone = true;
    SaveData::runtime.setSaveCache({0, red, 0});
    SaveData::runtime.setCurrentElementProgress(Element::Progress::Perfected);
    SaveData::runtime.setCurrentElementProgress(Element::Progress::Perfected);
    SaveData::runtime.setNextElementsUnlocked(Main::Instance().getWorldEditor());
    BoxController::Instance().setStartFaceType(FaceSelector::FaceType::World);
    g.settle();
    g.step(60);
    const Json state = test::gameState();
    bool named = false;
    for (const Json& t : state["texts"])
      if (t["object"].get<std::string>().find("WorldNamePrefab/Name") != std::string::npos) {
        named = true;
        EXPECT_GE(contrast(t["color"], redFace()), kTextContrast) << "the world's name";
      }
    EXPECT_TRUE(named);
    int locked = 0, open = 0;
    for (const Json& icon : state["face"]["icons"]) {
      const std::string where = "icon " + std::to_string(icon["index"].get<int>());
      if (icon["progress"] == "Locked") {
        ++locked;
        EXPECT_EQ(icon["look"], "lock") << where;
        const Json& d = icon["drawn"];
        EXPECT_GE(d["max"][0].get<float>() - d["min"][0].get<float>(), 0.16f) << where << " as small as a star";
        EXPECT_GE(d["max"][1].get<float>() - d["min"][1].get<float>(), 0.16f) << where << " as small as a star";
      } else {
        ++open;
        EXPECT_EQ(icon["look"], "shape") << where;
        EXPECT_GE(contrast(icon["color"], redFace()), kTextContrast) << where;
      }
    }
    EXPECT_GT(locked, 0);
    EXPECT_GT(open, 1);
  }
}

// An icon waiting for its popup is drawn at its old size: the state says so
// (drawnScale) beside the scale of its new progress, and both agree once it popped.
TEST(WorldFaceLooks, APendingPopupIsReportedAtTheScaleItIsDrawn) {
  test::GameHarness g("looks-popup-scale");
  SaveData::runtime.settings.swipeTutorialDone = true;
  SaveData::runtime.setSaveCache({0, 0, 0});
  BoxController::Instance().setStartFaceType(FaceSelector::FaceType::World);
  g.settle();
  g.step(60);
  SaveData::runtime.setCurrentElementProgress(Element::Progress::Perfected);
  SaveData::runtime.setNextElementsUnlocked(Main::Instance().getWorldEditor());
  g.box().createFace(Direction::left, FaceSelector::FaceType::World);
  g.step(5);
  ASSERT_TRUE(BoxEvents::Instance().faceChanging()) << "still turning: no popup has run";
  int pending = 0;
  const Json turning = test::gameState();
  for (const Json& icon : turning["face"]["icons"]) {
    // An icon in a wave whose old look is the padlock opens when it pops.
    if (icon["wave"] < 0 || icon["progress"] != "Locked") continue;
    const int i = icon["index"];
    ++pending;
    EXPECT_EQ(icon["look"], "lock") << i;
    // Drawn as a padlock, while the new progress would make it an open place.
    const float rest = Scene::current().findFirst<WorldElementIcon>()->scaleRest;
    EXPECT_NEAR(icon["scale"].get<float>() - icon["drawnScale"].get<float>(), rest - WorldElementIcon::scaleLocked,
                1e-4f)
        << i;
  }
  EXPECT_GT(pending, 0) << "perfecting the first element opens the next";
  g.settle();
  g.step(240);
  const Json rested = test::gameState();
  for (const Json& icon : rested["face"]["icons"])
    EXPECT_NEAR(icon["drawnScale"].get<float>(), icon["scale"].get<float>(), 1e-4f) << icon["index"];
}

// The word card after a red puzzle: kana and romaji gold that reads on red.
TEST(WorldFaceLooks, RedPuzzleCardReads) {
  test::RedFaceWorld w("looks-red-card", 0, 0);
  ASSERT_NE(w.face(), nullptr);
  w.drawPath(w.storedSolution());
  ASSERT_TRUE(w.face()->isPuzzleFinished());
  w.seconds(12);
  const Json state = test::gameState();
  ASSERT_EQ(state["face"]["card"], "vocabulary");
  int cardTexts = 0;
  for (const Json& t : state["texts"]) {
    const std::string path = t["object"];
    if (path.find("PuzzleVocabularyContainerPrefab/Kana") == std::string::npos &&
        path.find("/Romaji") == std::string::npos)
      continue;
    ++cardTexts;
    EXPECT_GE(contrast(t["color"], redFace()), kTextContrast) << path;
  }
  EXPECT_GE(cardTexts, 2);
}

// A universe that cannot be entered yet is silver, name and all, says that it
// is coming where its bar would be, and answers a tap with that line again
// instead of ignoring it; the open one still leads to its worlds.
TEST(WorldFaceLooks, ClosedUniversesSayTheyAreComing) {
  test::GameHarness g("looks-overview");
  SaveData::runtime.settings.swipeTutorialDone = true;
  BoxController::Instance().setStartFaceType(FaceSelector::FaceType::Overview);
  g.settle();
  g.step(120);
  Json state = test::gameState();
  const Json universes = state["face"]["universes"];
  ASSERT_EQ(universes.size(), 3u);
  const Color silver = SharedLooks::Instance().materialReference.silverColor;
  int closed = 0;
  for (size_t u = 0; u < universes.size(); ++u) {
    SCOPED_TRACE("universe " + std::to_string(u));
    const float x = universes[u]["position"][0], y = universes[u]["position"][1];
    int comingLines = 0;
    for (const Json& t : state["texts"]) {
      const float cx = (t["min"][0].get<float>() + t["max"][0].get<float>()) / 2;
      const float cy = (t["min"][1].get<float>() + t["max"][1].get<float>()) / 2;
      if (std::fabs(cx - x) > 1.0f || cy > y || cy < y - 2.2f) continue;
      if (t["key"] == "shop_coming") ++comingLines;
      if (t["object"].get<std::string>().find("/Title") != std::string::npos &&
          !universes[u]["available"].get<bool>()) {
        EXPECT_NEAR(t["color"][0].get<float>(), silver.r, 0.02f) << "a closed universe's name is not gold";
      }
    }
    if (universes[u]["available"].get<bool>()) {
      EXPECT_EQ(comingLines, 0);
      continue;
    }
    ++closed;
    EXPECT_EQ(comingLines, 1) << "it says it is coming";
  }
  ASSERT_EQ(closed, 2);

  const float x1 = universes[1]["position"][0], y1 = universes[1]["position"][1];
  g.press(x1, y1);
  g.release();
  g.step(30);
  state = test::gameState();
  EXPECT_EQ(state["faceType"], "Overview") << "a closed universe opens nothing";
  EXPECT_EQ(state["face"]["universes"][1]["closedTaps"], 1) << "but the tap is answered";

  const float x0 = universes[0]["position"][0], y0 = universes[0]["position"][1];
  g.press(x0, y0);
  g.release();
  g.settle();
  EXPECT_EQ(test::gameState()["faceType"], "World");
}

}  // namespace
}  // namespace qt
