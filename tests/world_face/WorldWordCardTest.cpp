// The word card a perfected puzzle opens on its world map, read through the
// "texts" of the state snapshot as a script outside the game would.
#include <gtest/gtest.h>

#include <string>

#include "app/GameScene.h"
#include "box/BoxController.h"
#include "core/FaceSize.h"
#include "core/Main.h"
#include "platform/Json.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScreenShapes.h"
#include "text/LocalizationHandler.h"
#include "text/StringTables.h"

namespace qt {
namespace {

const Json* textOf(const Json& state, const std::string& objectSuffix) {
  for (const Json& t : state["texts"]) {
    const std::string path = t["object"];
    if (path.size() >= objectSuffix.size() &&
        path.compare(path.size() - objectSuffix.size(), objectSuffix.size(), objectSuffix) == 0)
      return &t;
  }
  return nullptr;
}

// Opens world `w` with every element perfected and taps icon `e`; returns the
// snapshot once the card's kana have wiped in.
Json tapPerfectedIcon(test::GameHarness& g, int w, int e) {
  SaveData::runtime.settings.swipeTutorialDone = true;
  SaveData::runtime.setSaveCache({0, w, 0});
  SaveData::runtime.setCurrentWorldProgress(Element::Progress::Perfected);
  if (BoxController::Instance().newFace())
    BoxController::Instance().createFace(Direction::down, FaceSelector::FaceType::World);
  else
    BoxController::Instance().setStartFaceType(FaceSelector::FaceType::World);
  g.settle();
  g.step(30);
  const Json before = test::gameState();
  const Json& icon = before["face"]["icons"][static_cast<size_t>(e)];
  g.press(icon["position"][0].get<float>(), icon["position"][1].get<float>());
  g.release();
  g.step(150);  // half of the card's five seconds: fully open
  return test::gameState();
}

// The kana of the word, not its meaning, in every display language
// (Japanese readers too, who otherwise get the English meaning).
TEST(WorldWordCard, ShowsTheKanaInEveryLanguage) {
  for (const int language : {Language::English, Language::German, Language::Japanese, Language::ChineseSimplified}) {
    SCOPED_TRACE("language " + std::to_string(language));
    test::GameHarness g("word-card-kana");
    SaveData::runtime.settings.language = language;
    const Json state = tapPerfectedIcon(g, 0, 2);
    const std::string key = Main::Instance().universes[0].worlds[0]->elements[2].contentKeyword;
    const Json* kana = textOf(state, "WorldVocabularyContainerPrefab/Kana");
    ASSERT_NE(kana, nullptr) << "the card is open: " << state["texts"].dump().substr(0, 600);
    const LocalizationHandler& texts = LocalizationHandler::Instance();
    EXPECT_EQ((*kana)["text"], texts.returnContent(key, Language::Japanese));
    EXPECT_NE((*kana)["text"], texts.returnContent(key, Language::English));
  }
}

// Every perfected puzzle of every world, at every screen shape: a tap on its
// icon opens its own card, which stays inside the face and off the world's
// name, wherever its icon stands.
TEST(WorldWordCard, OpensClearOfTheWorldNameOnEveryMap) {
  for (const test::ScreenShape& shape : test::SCREEN_SHAPES) {
    test::GameHarness g("word-card-place", shape.width, shape.height);
    const int worlds = static_cast<int>(Main::Instance().universes[0].worlds.size());
    for (int w = 0; w < worlds; ++w) {
      const WorldEditor& world = *Main::Instance().universes[0].worlds[static_cast<size_t>(w)];
      for (int e = 0; e < world.elementCount(); ++e) {
        if (!world.elements[static_cast<size_t>(e)].isPuzzle()) continue;
        SCOPED_TRACE(std::string(shape.name) + " world " + std::to_string(w) + " element " + std::to_string(e));
        const Json state = tapPerfectedIcon(g, w, e);
        const Json* name = textOf(state, "WorldNamePrefab/Name");
        ASSERT_NE(name, nullptr) << state["faceType"] << " " << state["texts"].dump().substr(0, 300);
        ASSERT_EQ(state["face"]["wordCards"].size(), 1u) << "one card is open";
        EXPECT_EQ(state["face"]["wordCards"][0]["index"], e) << "the tapped icon's, not a neighbour's";
        const float half = state["boxWidth"].get<float>() / 2;
        for (const Json& card : state["face"]["wordCards"]) {
          const float x0 = card["min"][0], y0 = card["min"][1], x1 = card["max"][0], y1 = card["max"][1];
          EXPECT_LT(y1, (*name)["min"][1].get<float>()) << "card " << card["index"] << " reaches the world's name";
          EXPECT_GE(x0, -half);
          EXPECT_LE(x1, half);
          EXPECT_GE(y0, -8.0f);
        }
      }
    }
  }
}

}  // namespace
}  // namespace qt
