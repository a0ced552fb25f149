// Story pages in the running game: opening, reading, re-reading, touch areas,
// and the way on from the world map.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameScene.h"
#include "box/BoxController.h"
#include "core/BoxEvents.h"
#include "core/FaceSize.h"
#include "core/Main.h"
#include "input/SwipeController.h"
#include "narrative/NarrativeEditor.h"
#include "narrative/NarrativeFace.h"
#include "narrative/NarrativeShapes.h"
#include "narrative/NarrativeText.h"
#include "narrative/TouchTextRuntime.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/text/TextMesh.h"
#include "progress/SaveData.h"
#include "tests/support/TestScene.h"
#include "text/LocalizationHandler.h"
#include "text/TextFadeController.h"
#include "text/Utf.h"

namespace qt {
namespace {

using P = Element::Progress;
using FaceType = FaceSelector::FaceType;

// The whole game on one element's face (or the map), headless.
struct PageGame {
  // Order matters here: the scene is built, the save data and start face are set, then the hook
  // runs, and only then does the first frame open the page. Whatever the hook changes, such as the
  // language or an element's page, is therefore in place when the page is created.
  PageGame(int world, int element, FaceType start = FaceType::Narrative, int width = 1080, int height = 1920,
           std::function<void()> beforeFirstFrame = {})
      : env("narrative", width, height) {
    buildGameScene(scene);
    SaveData& save = SaveData::runtime;
    save.settings.swipeTutorialDone = true;
    save.setSaveCache({0, world, element});
    // Takes no element, so the save cursor has to be set first. Starting at Unlocked lets a test
    // see opening the page raise the progress.
    save.setCurrentElementProgress(P::Unlocked);
    BoxController::Instance().setStartFaceType(start);
    if (beforeFirstFrame) beforeFirstFrame();
    settle();
  }

  void step(int frames = 1) { test::stepFrames(scene, frames); }
  // Steps once first so that a change just asked for can begin, then waits for it to end. The
  // limit of 300 frames makes a turn that never ends show up as a failed check, not a hang.
  void settle() {
    step();
    for (int i = 0; i < 300 && (BoxEvents::Instance().faceChanging() || BoxController::Instance().currentlyRotating());
         ++i)
      step();
    step(2);
  }
  // Face units have their origin in the middle of the screen, with y running from -8 to 8. On a
  // screen 1080 by 1920, the point (0, 0) becomes (540, 960) and y = -8 becomes 0.
  Vector2 pixels(float x, float y) const {
    return {(x + FaceSize::Instance().displayWidth() / 2) / FaceSize::Instance().displayWidth() *
                static_cast<float>(Application::screenWidth()),
            (y + 8) / 16 * static_cast<float>(Application::screenHeight())};
  }
  void press(float x, float y) {
    Input::beginFrame();
    Input::pressMouse(pixels(x, y));
    step();
  }
  void release() {
    Input::beginFrame();
    // Lifts the finger wherever the last event left it, so a drag ends at its last point.
    Input::releaseMouse(Input::mousePosition());
    step();
    // Opens a new input frame, so the release is over before whatever the test does next.
    Input::beginFrame();
  }
  void tap(float x, float y) {
    press(x, y);
    release();
  }
  // Spreads the path over six frames, so the game sees a movement and not a jump: from x = 3 to -3
  // the finger stands at 2, 1, 0, -1, -2 and -3. Any turn it starts has finished on return, within
  // the limit of settle.
  void drag(Vector2 from, Vector2 to) {
    press(from.x, from.y);
    for (int i = 1; i <= 6; ++i) {
      const Vector2 p = Vector2::lerp(from, to, static_cast<float>(i) / 6.0f);
      Input::beginFrame();
      Input::moveMouse(pixels(p.x, p.y));
      step();
    }
    release();
    settle();
  }

  // Null when there is no new face or when it is not a story page, as on the world map; tests
  // assert on it before using the page.
  NarrativeFace* page() const {
    SceneObject* face = BoxController::Instance().newFace();
    return face ? face->getComponent<NarrativeFace>() : nullptr;
  }
  P progress(int e) const { return SaveData::runtime.getElementProgress(e); }
  bool allowed(Direction d) { return SwipeController::Instance().isSwipeAllowed(d); }
  // Gives an empty object when no story page is in front.
  Json state() const {
    Json face = Json::object();
    if (page()) page()->writeState(face);
    return face;
  }
  // The item's centre in face units, as the state reports it.
  Vector2 item(int i) const {
    const Json s = state();
    return {s["items"][static_cast<size_t>(i)]["position"][0].get<float>(),
            s["items"][static_cast<size_t>(i)]["position"][1].get<float>()};
  }

  // Declared before the scene, so it is constructed first and destroyed last, and the scene's
  // teardown still has its environment.
  test::TestEnvironment env;
  Scene scene;
};

TEST(NarrativeFace, OpeningCompletesAndTheLastParagraphPerfectsAndOpensTheWayOn) {
  PageGame game(0, 6);
  ASSERT_NE(game.page(), nullptr);
  EXPECT_EQ(game.progress(6), P::Completed) << "opening counts as read once";
  EXPECT_EQ(game.progress(7), P::Unlocked) << "and opens the links";
  EXPECT_EQ(game.page()->reading().paragraphCount(), 3);
  EXPECT_FALSE(game.allowed(Direction::right));

  for (int i = 0; i < 3; ++i) {
    // Checked before each tap, so the third pass proves that two paragraphs out of three are not
    // enough.
    EXPECT_EQ(game.progress(6), P::Completed) << "not perfected before the last paragraph";
    const Vector2 at = game.item(i);
    game.tap(at.x, at.y);
    EXPECT_EQ(game.page()->touchTextIndices(), i + 1) << "item " << i;
  }
  EXPECT_EQ(game.progress(6), P::Perfected);
  EXPECT_TRUE(game.allowed(Direction::right));
  EXPECT_TRUE(game.allowed(Direction::up));
  const Json s = game.state();
  EXPECT_EQ(s["paragraphsRevealed"], 3);
  // Only the paragraph read last stays visible. Its icon is Active, while the icons of earlier
  // ones are Enabled and can be chosen again.
  EXPECT_EQ(s["paragraphs"][2]["visible"], true);
  EXPECT_EQ(s["paragraphs"][0]["visible"], false);
  EXPECT_EQ(s["icons"][2]["state"], "Active");
  EXPECT_EQ(s["icons"][0]["state"], "Enabled");
  EXPECT_EQ(s["lineActivated"], true);
  for (const Json& item : s["items"]) EXPECT_EQ(item["touched"], true);
}

TEST(NarrativeFace, ItemsRevealInOrderOnceEachAndIconsReReadWithoutProgress) {
  PageGame game(0, 6);
  // Item 2 is touched before item 0 on purpose. Paragraphs follow the order of touching, not the
  // item's index, so item 2 gets paragraph 0 and item 0 gets paragraph 1.
  const Vector2 lantern = game.item(2), moon = game.item(0);
  game.tap(lantern.x, lantern.y);
  game.tap(lantern.x, lantern.y);
  EXPECT_EQ(game.page()->touchTextIndices(), 1) << "a touched item takes no second touch";
  game.tap(moon.x, moon.y);
  Json s = game.state();
  EXPECT_EQ(s["items"][2]["paragraph"], 0);
  EXPECT_EQ(s["items"][0]["paragraph"], 1);
  EXPECT_EQ(s["shownParagraph"], 1);

  // Icon 0 shows the first paragraph again; nothing is revealed or perfected.
  game.step(90);
  const Vector2 icon0{s["icons"][0]["position"][0].get<float>(), s["icons"][0]["position"][1].get<float>()};
  const Vector2 icon2{s["icons"][2]["position"][0].get<float>(), s["icons"][2]["position"][1].get<float>()};
  game.tap(icon0.x, icon0.y);
  s = game.state();
  EXPECT_EQ(s["shownParagraph"], 0);
  EXPECT_EQ(s["paragraphs"][0]["visible"], true);
  EXPECT_EQ(s["paragraphs"][1]["visible"], false);
  // Read right after the tap, when a wipe that has just restarted is still near its beginning.
  EXPECT_GT(s["paragraphs"][0]["wipe"].get<float>(), 0.5f) << "a re-read paragraph wipes in again";
  EXPECT_EQ(s["paragraphsRevealed"], 2);
  EXPECT_EQ(game.progress(6), P::Completed);
  // A hidden paragraph's icon cannot be chosen.
  game.tap(icon2.x, icon2.y);
  // Only two paragraphs are revealed, so tapping the third icon leaves the first paragraph
  // showing.
  EXPECT_EQ(game.state()["shownParagraph"], 0);
}

TEST(NarrativeFace, CustomShapesAndCapsulesAreTouchedWhereDrawnOnly) {
  {
    // The inner scope ends this game before the second one is built, so two games never exist at
    // once.
    PageGame game(3, 7);
    NarrativeFace* page = game.page();
    ASSERT_NE(page, nullptr);
    // The whale's back is item 1 (a custom outline, a capsule on the tail).
    const Vector2 back = game.item(1);
    // Offsets are measured from the item's centre. Each one is a near miss, and the count must
    // stay at zero after every tap because the same page is reused.
    const struct {
      Vector2 offset;
      bool hits;
    } backCases[] = {{{2.9f, 0.5f}, false},    // above the tail, outside outline and capsule
                     {{0.0f, 0.55f}, false},   // above the back
                     {{-1.9f, 0.4f}, false}};  // beyond the head
    for (const auto& c : backCases) {
      game.tap(back.x + c.offset.x, back.y + c.offset.y);
      EXPECT_EQ(page->touchTextIndices(), 0) << c.offset.x << ", " << c.offset.y;
    }
    // The tail capsule counts on release over it, not on press.
    const Vector2 tail{back.x + 2.94f, back.y + 0.10f};
    game.press(tail.x, tail.y);
    EXPECT_EQ(page->touchTextIndices(), 0);
    game.release();
    EXPECT_EQ(page->touchTextIndices(), 1) << "the tail capsule";
    EXPECT_TRUE(page->touchTextRuntimes[1]->deactivated());
  }
  // A fresh page: the back itself counts at the moment of the press.
  PageGame again(3, 7);
  const Vector2 back2 = again.item(1);
  // No release comes before the check: the outline counts on the press, unlike the tail capsule
  // above.
  again.press(back2.x + 0.6f, back2.y + 0.05f);
  EXPECT_EQ(again.page()->touchTextIndices(), 1) << "inside the outline";
  again.release();
}

TEST(NarrativeFace, NarrowScreensShrinkThePage) {
  const struct {
    int width, height;
    // With the screen 16 units tall, 1080 by 1920 is 9 units wide and fits the page at full size.
    // At 1080 by 2400 the width is 16 * 1080 / 2400 = 7.2, and 7.2 / 9 gives 0.8.
    float scale;
  } cases[] = {{1080, 1920, 1.0f}, {1080, 2400, 0.8f}};
  for (const auto& c : cases) {
    PageGame game(0, 6, FaceType::Narrative, c.width, c.height);
    ASSERT_NE(game.page(), nullptr);
    EXPECT_NEAR(game.page()->narrative->transform().localScale().x, c.scale, 1e-3f) << c.height;
    const Vector2 moon = game.item(0);
    // The position shrinks with the page: 1.58 * 0.8 is about 1.26.
    EXPECT_NEAR(moon.x, 1.58f * c.scale, 1e-3f);
    game.tap(moon.x, moon.y);
    EXPECT_EQ(game.page()->touchTextIndices(), 1) << "the shrunk moon is touched where it is drawn";
  }
}

// A page built in the test instead of the one the element names.
std::function<void()> replacePage(const NarrativePage& page) {
  // The page is captured by value here and again in the builder, because both run after the
  // caller's argument may be gone; one caller passes a temporary.
  return [page] {
    auto t = std::make_shared<const Template>("Narratives/test", [page](Scene& s) {
      SceneObject* o = s.createObject("test");
      NarrativeEditor::build(*o, page);
      return o;
    });
    // Replaces element 6 only, so the returned hook suits games opened on that element, and it has
    // to run before the first frame creates the page.
    Main::Instance().getWorldEditor().elements[6].elementObject = t;
  };
}

TEST(NarrativeFace, APageWithoutItemsIsPerfectedOnOpening) {
  PageGame game(0, 6, FaceType::Narrative, 1080, 1920, replacePage(NarrativePage{}));
  ASSERT_NE(game.page(), nullptr);
  // There is no last item whose touch could perfect the page, so opening it has to.
  EXPECT_EQ(game.progress(6), P::Perfected) << "nothing to read must not hold the world back";
  EXPECT_TRUE(game.allowed(Direction::right));
  EXPECT_TRUE(game.state()["items"].empty());
  game.tap(0, 0);  // a background tap with nothing to sparkle
}

TEST(NarrativeFace, AMissingParagraphKeyShowsTheKey) {
  NarrativePage page;
  TouchTextSetup s;
  s.keyword = "story_nobody_wrote";
  s.position = {0, 0, -0.05f};
  page.touchTextSetups = {s};
  PageGame game(0, 6, FaceType::Narrative, 1080, 1920, replacePage(page));
  game.tap(0, 0);
  const Json state = game.state();
  EXPECT_EQ(state["paragraphs"][0]["text"], "story_nobody_wrote");
  EXPECT_EQ(state["paragraphsRevealed"], 1);
  // With a single item, the first touch is also the last, so one tap both reveals the paragraph
  // and perfects the page.
  EXPECT_EQ(game.progress(6), P::Perfected);
  EXPECT_EQ(state["icons"][0]["position"][0], 0.0f) << "one icon sits in the middle";
}

TEST(NarrativeFace, ABackgroundTapHintsAtMostOncePerCooldown) {
  PageGame game(0, 6);
  NarrativeFace* page = game.page();
  game.tap(-3.8f, -2.0f);  // paper, beside the drawing
  EXPECT_EQ(page->touchTextIndices(), 0);
  // Read straight after the tap, so a value above 2 means that the countdown has only just begun.
  const float cooldown = page->hintCooldown;
  EXPECT_GT(cooldown, 2.0f) << "the tap reached the page";
  game.step(30);
  game.tap(-3.8f, -2.0f);
  // A new hint would have set the countdown back to its start; a lower value shows that it simply
  // kept running.
  EXPECT_LT(page->hintCooldown, cooldown) << "a second tap within 2.2 s does not hint again";
  // Long enough for the rest of the countdown to run out, so the third tap can start a new one.
  game.step(140);
  game.tap(-3.8f, -2.0f);
  EXPECT_GT(page->hintCooldown, 2.0f);
}

TEST(NarrativeFace, LeavingBeforeTheWinEffectCancelsIt) {
  // The run that stays is the control: it shows that 180 frames are enough for the popup to start,
  // so its absence after leaving is not just a matter of waiting too briefly.
  for (const bool leave : {false, true}) {
    PageGame game(0, 6);
    for (int i = 0; i < 3; ++i) {
      const Vector2 at = game.item(i);
      game.tap(at.x, at.y);
    }
    if (leave) game.drag({0, 3}, {0, -4});  // up to the map at once
    game.step(180);
    EXPECT_EQ(SwipeController::Instance().rightSwipe().startedPopup, !leave) << (leave ? "left" : "stayed");
  }
}

// The story page of each world of universe 0, as (world, element).
constexpr std::pair<int, int> STORY_PAGES[] = {{0, 6}, {1, 5}, {2, 7}, {3, 7}, {4, 8}, {5, 7}, {6, 7}, {7, 8}, {8, 14}};

// Opens a new game for each of 3 screens, 7 languages and 9 pages, 189 in all, since language and
// screen size are fixed before the page is created.
TEST(NarrativeFace, ParagraphsFitTheirBoxInEveryLanguageAndScreen) {
  const int languages[] = {10, 15, 14, 21, 34, 22, 40};
  const struct { int width, height; } screens[] = {{540, 960}, {1080, 1920}, {1080, 2400}};
  for (const auto& screen : screens)
    for (const int language : languages)
      for (const auto& [world, element] : STORY_PAGES) {
        PageGame game(world, element, FaceType::Narrative, screen.width, screen.height,
                      [language] { SaveData::runtime.settings.language = language; });
        ASSERT_NE(game.page(), nullptr);
        for (SceneObject* paragraph : game.page()->textObjects) {
          auto* fader = paragraph->getComponent<NarrativeTextFader>();
          ASSERT_NE(fader, nullptr);
          // Paragraphs not yet revealed are hidden, so each is switched on directly and given one
          // frame before it is measured, without tapping its item.
          paragraph->setActive(true);
          game.step();
          TextMesh* mesh = fader->textMesh();
          const Vector2 size = mesh->preferredSize();
          const std::string where =
              std::to_string(language) + " at " + std::to_string(screen.height) + ": " + fader->text().substr(0, 24);
          EXPECT_EQ(mesh->layout().boxes, 0) << where << " has characters the font lacks";
          // Text may fill nine tenths of the box: with a box 9 units wide, lines can be up to 8.1.
          // The small addition absorbs rounding.
          EXPECT_LE(size.x, fader->boxSize().x * 0.9f + 1e-3f) << where;
          EXPECT_LE(size.y, fader->boxSize().y + 1e-3f) << where;
          EXPECT_GE(mesh->fontSize, NarrativeTextFader::smallestFontSize) << where;
          EXPECT_NEAR(fader->boxSize().x, FaceSize::Instance().getAdjustedScale() * 9.0f, 1e-4f);
          // A paragraph of one line is exempt, because its last line is the whole text.
          if (mesh->lineCount() > 1)
            EXPECT_GE(NarrativeTextFader::lastLineLength(mesh->layout()), NarrativeTextFader::shortestLastLine)
                << where << " ends on a line of a character or two";
        }
      }
}

// Greedy breaking leaves "さ」" (or a word's last letters) alone on the last
// line for some lengths; the paragraph narrows its lines instead.
TEST(NarrativeFace, AParagraphsLastLineIsNotLeftWithACharacterOrTwo) {
  const struct {
    int language;
    const char* repeated;
    const char* end;
  } cases[] = {{22, "の", "さ」"}, {40, "的", "。”"}, {10, "word ", "us."}};
  for (const auto& c : cases) {
    PageGame game(0, 6, FaceType::Narrative, 540, 960, [&] { SaveData::runtime.settings.language = c.language; });
    ASSERT_NE(game.page(), nullptr);
    SceneObject* paragraph = game.page()->textObjects[0];
    paragraph->setActive(true);
    game.step();
    auto* fader = paragraph->getComponent<NarrativeTextFader>();
    // Adding one repeat at a time moves the line breaks gradually, so the short ending lands at
    // many different places on the last line.
    for (int n = 8; n <= 90; ++n) {
      std::string text;
      for (int i = 0; i < n; ++i) text += c.repeated;
      fader->setText(text + c.end);
      TextMesh* mesh = fader->textMesh();
      // With a single line there is no short remainder to avoid.
      if (mesh->lineCount() < 2) continue;
      EXPECT_GE(NarrativeTextFader::lastLineLength(mesh->layout()), NarrativeTextFader::shortestLastLine)
          << c.repeated << " x " << n;
      // Narrower lines can mean more of them, so the cure for a short last line must not push the
      // text out of the box.
      EXPECT_LE(mesh->preferredSize().y, fader->boxSize().y + 1e-3f) << c.repeated << " x " << n;
    }
  }
}

// Narration is one ink in every paragraph, speech another, and each language
// shows its own quotation marks around the speech.
TEST(NarrativeFace, SpeechShowsItsLanguagesMarksAndNarrationKeepsOneInk) {
  // The marks are written as escapes so that the no-break spaces inside one pair are visible; they
  // belong to the mark and must appear in the text too.
  const struct {
    int language;
    const char* open;
    const char* close;
  } languages[] = {{10, "\u201C", "\u201D"}, {15, "\u201E", "\u201C"}, {14, "\u00AB\u00A0", "\u00A0\u00BB"},
                   {21, "\u00AB", "\u00BB"}, {34, "\u00AB", "\u00BB"}, {22, "\u300C", "\u300D"},
                   {40, "\u201C", "\u201D"}};
  for (const auto& l : languages) {
    PageGame game(0, 6, FaceType::Narrative, 1080, 1920, [&] { SaveData::runtime.settings.language = l.language; });
    ASSERT_NE(game.page(), nullptr);
    const std::vector<SceneObject*>& paragraphs = game.page()->textObjects;
    ASSERT_EQ(paragraphs.size(), 3u);
    for (size_t i = 0; i < paragraphs.size(); ++i) {
      const auto* fader = paragraphs[i]->getComponent<NarrativeTextFader>();
      TextMesh* mesh = fader->textMesh();
      EXPECT_EQ(mesh->color, NarrativeTextFader::inkColor) << l.language << " paragraph " << i;
      // A straight quotation mark left in the text would mean that the speech was not given the
      // language's own marks.
      EXPECT_EQ(fader->text().find('"'), std::string::npos) << l.language << ": " << fader->text();
    }
    // The ferrywoman speaks in the second paragraph: her words wear the marks, in the speech ink.
    const std::string speech = game.page()->textObjects[1]->getComponent<NarrativeTextFader>()->text();
    // Gives every character its own colour, with the narration ink as the default, so the loop can
    // sort speech from narration by colour alone.
    const std::vector<StyledChar> chars = parseRichText(speech, NarrativeTextFader::inkColor, true);
    const std::u32string open = utf8ToUtf32(l.open), close = utf8ToUtf32(l.close);
    std::u32string spoken, narrated;
    for (const StyledChar& c : chars) {
      if (c.color == NarrativeTextFader::inkColor) {
        narrated += static_cast<char32_t>(c.c);
        continue;
      }
      spoken += static_cast<char32_t>(c.c);
      // Allows a difference of one step of an 8-bit colour channel.
      EXPECT_NEAR(c.color.r, NarrativeTextFader::speechInkColor.r, 1.0f / 255) << l.language;
      EXPECT_NEAR(c.color.g, NarrativeTextFader::speechInkColor.g, 1.0f / 255) << l.language;
    }
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(spoken.rfind(open, 0), 0u) << l.language << ": speech opens with the language's mark";
    // Narration has been taken out of this string, so two quotations with narration between them
    // become neighbours: “a” she said “b” is collected as “a”“b”, where a closing mark meets an
    // opening one.
    EXPECT_NE(spoken.find(close + open), std::u32string::npos) << l.language << ": two quotations, marks in speech ink";
    EXPECT_EQ(narrated.find(open), std::u32string::npos) << l.language << ": no mark is narration";
    EXPECT_FALSE(narrated.empty()) << l.language;
  }
}

TEST(NarrativeFace, TheFirstStoryPageTellsThePlayerWhatToDo) {
  {
    PageGame game(0, 6);
    NarrativeFace* page = game.page();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->tutText, nullptr) << "the first page of the universe is a tutorial";
    EXPECT_TRUE(page->tutText->gameObject().activeSelf());
    EXPECT_EQ(page->tutText->content(), LocalizationHandler::Instance().returnContent("tutorial_narrative"));
    // Where the paragraphs will be, under the drawing, not over it.
    const Vector3 at0 = page->transform().inverseTransformPoint(page->tutText->transform().position());
    EXPECT_NEAR(at0.y, NarrativeTextFader::posY, 1e-3f);
    EXPECT_FALSE(game.allowed(Direction::up)) << "the map waits until the page is read";
    const Vector2 item = game.item(0);
    game.tap(item.x, item.y);
    // Hidden by the first touch alone, while two more items are still unread.
    EXPECT_FALSE(page->tutText->gameObject().activeSelf()) << "the first paragraph takes its place";
  }
  PageGame later(3, 7);
  ASSERT_NE(later.page(), nullptr);
  EXPECT_EQ(later.page()->tutText, nullptr) << "later pages need no telling";
}

// Every round or square golden item takes a tap a fingertip's width from its
// centre, on the side away from its neighbours, on the narrowest screen (the
// long outlines, hulls and backs, are hit along their length as drawn).
TEST(NarrativeFace, EveryGoldenItemLeavesRoomForAFinger) {
  for (const auto& [world, element] : STORY_PAGES) {
    int count = 0;
    {
      // Used only to count the items; it ends with this scope, before the games that are tapped
      // are built.
      PageGame probe(world, element, FaceType::Narrative, 540, 960);
      ASSERT_NE(probe.page(), nullptr);
      count = static_cast<int>(probe.page()->touchTextRuntimes.size());
    }
    for (int i = 0; i < count; ++i) {
      // Each item gets a new game, so no earlier tap has revealed a paragraph or used up an item.
      PageGame game(world, element, FaceType::Narrative, 540, 960);
      if (game.page()->touchTextRuntimes[static_cast<size_t>(i)]->shape == ShapeMesh::Custom) continue;
      const Vector2 centre = game.item(i);
      // Kept as it is when the page has a single item and so no neighbour to point away from.
      Vector2 away{1, 0};
      float nearest = 1e9f;
      for (int j = 0; j < count; ++j) {
        const Vector2 d = centre - game.item(j);
        // Keeps the closest neighbour and the unit vector leading away from it. For an item at (1,
        // 0) with its neighbour at (0, 0), the tap moves further along positive x.
        if (j != i && d.magnitude() < nearest) nearest = d.magnitude(), away = d.normalized();
      }
      // At 85 percent of the smallest touch radius the tap is near the rim but still inside it.
      const Vector2 at = centre + away * (narrativeshapes::minTouchRadius * 0.85f);
      game.tap(at.x, at.y);
      EXPECT_EQ(game.state()["items"][static_cast<size_t>(i)]["touched"], true)
          << "page " << world << "," << element << " item " << i << " tapped at " << at.x << ", " << at.y;
    }
  }
}

TEST(NarrativeFace, ReadFromTheWorldMapToTheNextElement) {
  PageGame game(0, 6, FaceType::World);
  ASSERT_EQ(BoxController::Instance().newFaceType(), FaceType::World);
  // A finger moving up pulls the face below in: the element under the cursor.
  game.drag({0, -4}, {0, 3});
  ASSERT_EQ(BoxController::Instance().newFaceType(), FaceType::Narrative);
  for (int i = 0; i < 3; ++i) {
    const Vector2 at = game.item(i);
    game.tap(at.x, at.y);
  }
  EXPECT_EQ(game.progress(6), P::Perfected);
  game.step(150);  // the way on glows
  // A finger moving left brings in the face on the right, which is open only once the page is
  // perfected.
  game.drag({3, 0}, {-3, 0});
  EXPECT_EQ(BoxController::Instance().newFaceType(), FaceType::Puzzle);
  const int next = SaveData::runtime.getSaveCache().element;
  // The page links to more than one element and either may be chosen, so the test accepts both and
  // then checks the progress of the one it got.
  EXPECT_TRUE(next == 7 || next == 8) << next;
  EXPECT_EQ(game.progress(next), P::Unlocked);
}

}  // namespace
}  // namespace qt
