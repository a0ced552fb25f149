// Landscape windows, fullscreen and phones held sideways: the face fills the
// height, a pointer lands on what is drawn under it, swipes count beside the
// face, the arrows and their texts stand beside it and survive a resize.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/GameScene.h"
#include "app/UprightHint.h"
#include "core/FaceSize.h"
#include "platform/Json.h"
#include "tests/support/GameHarness.h"
#include "text/LocalizationHandler.h"

namespace qt {
namespace {

using test::GameHarness;
using FaceType = FaceSelector::FaceType;

struct Screen {
  int width, height;
  const char* name;
};

void resizeScreen(int width, int height, float dpi = -1) {
  LaunchOptions o = Application::options();
  o.width = width;
  o.height = height;
  if (dpi >= 0) o.dpi = dpi;
  Application::setupForTests(o);
}

// The pixel at which the camera draws a point of the face in front.
Vector2 drawnAt(const Vector2& face) {
  const Camera& camera = *FaceSize::Instance().cameras()[0];
  const Vector3 p = camera.worldToScreenPoint({face.x, face.y, -FaceSize::Instance().boxWidth() / 2});
  return {p.x, p.y};
}

// Pointer input in pixels, one event per frame, as a mouse delivers it.
void dragPixels(GameHarness& g, const Vector2& from, const Vector2& to, int steps = 12) {
  Input::beginFrame();
  Input::pressMouse(from);
  g.step();
  for (int i = 1; i <= steps; ++i) {
    Input::beginFrame();
    Input::moveMouse(Vector2::lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    g.step();
  }
  Input::beginFrame();
  Input::releaseMouse(to);
  g.step();
  Input::beginFrame();
}

const Json* textWithKey(const Json& state, const std::string& key) {
  for (const Json& t : state["texts"])
    if (t.value("key", std::string()) == key) return &t;
  return nullptr;
}

TEST(Landscape, ALineDrawnByPointerLandsOnTheMoonUnderIt) {
  const Screen screens[] = {
      {900, 600, "window"}, {1920, 1080, "fullscreen"}, {2400, 1080, "phone sideways"}, {1080, 1920, "portrait"}};
  for (const Screen& s : screens) {
    GameHarness g(std::string("landscape-line-") + std::to_string(s.width), s.width, s.height);
    g.startOnPuzzle(0, 7);
    const Json moons = test::gameState()["face"]["moons"];
    ASSERT_GE(moons.size(), 5u) << s.name;
    const auto moonAt = [&](int i) { return Vector2(moons[i]["position"][0], moons[i]["position"][1]); };
    // 1 drop into 2 and 1 into 3: both legal, each drawn where the moons are drawn.
    dragPixels(g, drawnAt(moonAt(0)), drawnAt(moonAt(1)));
    g.step(30);
    dragPixels(g, drawnAt(moonAt(3)), drawnAt(moonAt(4)));
    g.step(30);
    const Json state = test::gameState();
    EXPECT_EQ(state["faceType"], "Puzzle") << s.name << ": the drags did not turn the box";
    std::vector<std::pair<int, int>> lines;
    for (const Json& l : state["face"]["lines"]) lines.emplace_back(l["from"].get<int>(), l["to"].get<int>());
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::pair{0, 1}), lines.end()) << s.name;
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::pair{3, 4}), lines.end()) << s.name;
    EXPECT_EQ(lines.size(), 2u) << s.name;
  }
}

TEST(Landscape, AResizeKeepsTheArrowsInFrontOfTheFaceAndPlacesTheirTexts) {
  const struct {
    Screen from, to;
  } cases[] = {
      {{1080, 1920, "portrait"}, {900, 600, "a landscape window"}},
      {{1920, 1080, "fullscreen"}, {1080, 1920, "a portrait window"}},
      {{900, 600, "a landscape window"}, {1536, 2048, "a tablet"}},
      {{1080, 1920, "portrait"}, {2400, 1080, "a phone turned"}},
  };
  for (const auto& c : cases) {
    GameHarness g("landscape-resize", c.from.width, c.from.height);
    SaveData::runtime.settings.swipeTutorialDone = true;
    g.settle();
    g.step(300);  // the right arrow has slid in and its text is shown
    ASSERT_FALSE(test::gameState()["swipes"]["right"]["indicator"].is_null()) << c.from.name;

    resizeScreen(c.to.width, c.to.height);
    g.step(3);
    g.settle();
    g.step(120);
    const std::string what = std::string(c.from.name) + " to " + c.to.name;
    const FaceSize& size = FaceSize::Instance();
    ASSERT_EQ(size.displayWidth(), static_cast<float>(c.to.width) / static_cast<float>(c.to.height) * 16) << what;
    const Json state = test::gameState();
    const Json& arrow = state["swipes"]["right"]["indicator"];
    ASSERT_FALSE(arrow.is_null()) << what << ": the right arrow is hidden";
    const Vector3 at = g.swipes().rightSwipe().swipeIndicator->transform().position();
    EXPECT_LT(at.z, -size.boxWidth() / 2) << what << ": the arrow is behind the face";
    EXPECT_LE(arrow["max"][0].get<float>(), size.shownWidth() / 2) << what << ": the arrow is off the screen";
    const Json* text = textWithKey(state, "map");
    ASSERT_NE(text, nullptr) << what;
    if (size.hintsBesideFace()) {
      EXPECT_GE(arrow["min"][0].get<float>(), size.boxWidth() / 2) << what << ": the arrow is not beside the face";
      EXPECT_LE(arrow["max"][0].get<float>(), size.boxWidth() / 2 + 1.5f) << what << ": the arrow is far from the face";
      EXPECT_GE((*text)["min"][0].get<float>(), size.boxWidth() / 2) << what << ": the text is on the face";
    }
    EXPECT_LE((*text)["max"][0].get<float>(), size.shownWidth() / 2) << what << ": the text is off the screen";
  }
}

TEST(Landscape, ASwipeBesideTheFaceTurnsTheBox) {
  for (const Screen& s : {Screen{900, 600, "window"}, Screen{2400, 1080, "phone sideways"}}) {
    GameHarness g("landscape-swipe", s.width, s.height);
    SaveData::runtime.settings.swipeTutorialDone = true;
    g.settle();
    ASSERT_EQ(g.face(), FaceType::Start);
    const FaceSize& size = FaceSize::Instance();
    // Wholly in the room right of the face, a finger moving left by 4 units.
    const float x = size.boxWidth() / 2 + size.sideRoom() - 1.0f;
    dragPixels(g, drawnAt({x, -2}), drawnAt({x - 4.0f, -2}));
    g.settle();
    EXPECT_EQ(g.face(), FaceType::Overview) << s.name;
  }
}

TEST(Landscape, APhoneHeldSidewaysAsksToBeTurnedBack) {
  const struct {
    int width, height;
    float dpi;
    bool mobile, phone, shown;
  } cases[] = {
      {2400, 1080, 400, false, true, true},     // a phone's browser, sideways
      {1080, 2400, 400, false, true, false},    // the same phone upright
      {900, 600, 96, false, false, false},      // a desktop window
      {1920, 1080, 0, false, false, false},     // a screen reporting no density
      {2048, 1536, 264, true, true, true},      // a mobile device is held in the hand
      {1600, 1200, 4000, false, false, false},  // a density no screen has
  };
  for (const auto& c : cases)
    EXPECT_EQ(UprightHint::isPhoneScreen(c.width, c.height, c.dpi, c.mobile), c.phone) << c.width << "x" << c.height;
  for (const auto& c : cases) {
    if (c.mobile) continue;  // the test runs on a desktop
    GameHarness g("landscape-upright", c.width, c.height);
    resizeScreen(c.width, c.height, c.dpi);
    g.settle();
    g.step(120);
    const Json state = test::gameState();
    const Json* hint = textWithKey(state, UprightHint::kLabel);
    EXPECT_EQ(hint != nullptr, c.shown) << c.width << "x" << c.height << " at " << c.dpi;
    if (!hint) continue;
    const FaceSize& size = FaceSize::Instance();
    EXPECT_LE((*hint)["max"][0].get<float>(), -size.boxWidth() / 2) << "the hint lies on the face";
    EXPECT_GE((*hint)["min"][0].get<float>(), -size.shownWidth() / 2) << "the hint is off the screen";
    // Turned upright, it goes.
    resizeScreen(c.height, c.width, c.dpi);
    g.settle();
    g.step(60);
    EXPECT_EQ(textWithKey(test::gameState(), UprightHint::kLabel), nullptr);
  }
}

// Every hint text in every language, beside the face where there is room:
// wholly on the screen, off the face, and not cut by its own rectangle.
TEST(Landscape, EveryHintFitsBesideTheFaceInEveryLanguage) {
  const char* keys[] = {"lastWorld",   "currentWorld",   "nextWorld", "lastElement", "currentElement",
                        "nextElement", "options_header", "map",       "Sky"};
  for (const Screen& s : {Screen{1188, 1000, "least room"}, Screen{900, 600, "window"}, Screen{2400, 1080, "phone"}}) {
    GameHarness g("landscape-hints", s.width, s.height);
    SaveData::runtime.settings.swipeTutorialDone = true;
    g.settle();
    const FaceSize& size = FaceSize::Instance();
    ASSERT_TRUE(size.hintsBesideFace()) << s.name;
    for (int language = 0; language < 7; ++language) {
      for (const char* key : keys) {
        const std::string content =
            LocalizationHandler::Instance().returnContent(key, LocalizationHandler::GetLanguage());
        for (size_t side = 0; side < 3; ++side) g.swipes().hintTexts[side]({content, key, false, 0});
        g.step(3);
        const Json state = test::gameState();
        int seen = 0;
        for (const Json& t : state["texts"]) {
          if (t.value("key", std::string()) != key) continue;
          ++seen;
          const std::string what = std::string(s.name) + " " + key + " in language " + std::to_string(language);
          const float x0 = t["min"][0], x1 = t["max"][0];
          EXPECT_GE(x0, -size.shownWidth() / 2) << what << ": off the screen";
          EXPECT_LE(x1, size.shownWidth() / 2) << what << ": off the screen";
          EXPECT_TRUE(x1 <= -size.boxWidth() / 2 || x0 >= size.boxWidth() / 2) << what << ": on the face";
          EXPECT_FALSE(t.value("clipped", false)) << what << ": cut";
        }
        EXPECT_EQ(seen, 3) << s.name << " " << key;
      }
      LocalizationHandler::ToggleLanguage(1);
    }
  }
}

}  // namespace
}  // namespace qt
