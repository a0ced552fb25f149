/*
 * Steps a scene frame by frame and checks how texts fade in, with the delay, the wipe, the crumble
 * sound count and the layout that go with it. A setup call fills the text and resets the wipe, and
 * the following scene steps raise lerp from 0 to 1 while maskWipeControl falls from 1 to 0. A
 * first fade-in also spends two hidden frames before anything moves, so many frame counts below
 * are written as 2 plus something. Save data, face size and the crumble manager are shared through
 * static access, so tests set what they depend on. The last test runs the whole game to check the
 * swipe hints.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/FaceSize.h"
#include "platform/Camera.h"
#include "progress/SaveData.h"
#include "tests/support/FaceChange.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestScene.h"
#include "text/LocalizationHandler.h"
#include "text/TextCrumbleManager.h"
#include "text/TextFadeController.h"
#include "text/TextMeshFadeIn.h"
#include "text/TextWrapper.h"

namespace qt {
namespace {

using test::stepFrames;

struct TextFade : ::testing::Test {
  // Members are built in this order and destroyed in reverse, so the environment is ready before
  // the scene and outlives it.
  test::TestEnvironment env{"text-fade"};
  Scene scene;

  // The runtime save data outlives a test. Without this reset, a language chosen by one test, such
  // as the Japanese left by ReloadWord, would change the words expected by the next.
  TextFade() { SaveData::runtime = SaveData(); }

  TextFadeController* addText(const std::string& name = "Text") {
    return scene.createObject(name)->addComponent<TextFadeController>();
  }
  int crumbles() { return TextCrumbleManager::Instance().crumblesPlayed(); }
};

TEST_F(TextFade, FadeInWaitsTwoFramesThenWipesOverFadeSeconds) {
  TextFadeController* text = addText();
  // Half a second is 30 frames at 60 per second, so lerp grows by 1/30 a frame. The third frame is
  // the first to count.
  text->fadeSeconds = 0.5f;
  text->setupManually("Hello", {});
  EXPECT_FLOAT_EQ(text->maskWipeControl(), 1.0f);

  stepFrames(scene, 2);
  EXPECT_FALSE(text->renderersEnabled()) << "hidden for the first two frames";
  EXPECT_FLOAT_EQ(text->lerp, 0.0f);

  scene.step(1.0f / 60);
  EXPECT_TRUE(text->renderersEnabled());
  EXPECT_NEAR(text->lerp, 1.0f / 30, 1e-5);
  EXPECT_NEAR(text->maskWipeControl(), 1.0f - 1.0f / 30, 1e-5);

  // This makes 29 counted frames, or 29/30. Two more are stepped where one would do, so that
  // rounding in the sum cannot leave lerp just under 1.
  stepFrames(scene, 28);
  EXPECT_LT(text->lerp, 1.0f);
  stepFrames(scene, 2);
  EXPECT_FLOAT_EQ(text->lerp, 1.0f);
  EXPECT_FLOAT_EQ(text->maskWipeControl(), 0.0f);
}

TEST_F(TextFade, TheTwoFrameWaitHappensOncePerComponent) {
  TextFadeController* text = addText();
  text->setupManually("Hello", {});
  stepFrames(scene, 3);
  ASSERT_GT(text->lerp, 0.0f);

  // The component has already spent its two hidden frames, so a single step is enough to move lerp
  // this time.
  text->setupManually("Again", {});
  EXPECT_FLOAT_EQ(text->lerp, 0.0f);
  scene.step(1.0f / 60);
  EXPECT_GT(text->lerp, 0.0f) << "a second fade-in starts at once";
}

TEST_F(TextFade, WithoutFadeInTheTextIsShownAtOnce) {
  TextFadeController* text = addText();
  // fadeInWait is set as well, to show that it has no effect when there is no fade-in to hold
  // back.
  text->setupManually("Hello", {.fadeIn = false, .fadeInWait = true});
  EXPECT_FLOAT_EQ(text->lerp, 1.0f);
  EXPECT_FLOAT_EQ(text->maskWipeControl(), 0.0f);
  scene.step(1.0f / 60);
  EXPECT_TRUE(text->renderersEnabled()) << "no two-frame wait without a fade-in";
  EXPECT_EQ(crumbles(), 0) << "only fading texts crumble";
}

TEST_F(TextFade, StartDelayIsHeldWhileTheBoxTurns) {
  TextFadeController* text = addText();
  text->setupManually("Hello", {.fadeInWait = true, .startDelay = 0.5f});
  EXPECT_FLOAT_EQ(text->startDelay, 0.5f) << "a non-zero override replaces the start delay";
  test::announceFaceChange();
  // Two hidden frames and then two seconds, four times the delay. The timer must not have moved
  // from 0.5, because it only runs while the box stands still.
  stepFrames(scene, 2 + 120);
  EXPECT_FLOAT_EQ(text->startDelayTimer, 0.5f);
  EXPECT_FLOAT_EQ(text->lerp, 0.0f);
  EXPECT_TRUE(text->renderersEnabled()) << "shown, still fully wiped out";
  EXPECT_FLOAT_EQ(text->maskWipeControl(), 1.0f);

  test::cancelFaceChange();
  // The delay of 0.5 seconds is 30 frames. After 29 it still holds, and three more frames carry
  // the text past it and into the wipe.
  stepFrames(scene, 29);
  EXPECT_FLOAT_EQ(text->lerp, 0.0f) << "half a second of standing still first";
  stepFrames(scene, 3);
  EXPECT_GT(text->lerp, 0.0f);
}

TEST_F(TextFade, OverrideDelayZeroKeepsTheAuthoredDelay) {
  TextFadeController* text = addText();
  text->startDelay = 0.25f;
  // A startDelay left at 0 in the options means no override, so the component's own 0.25 stays.
  // fadeInWait alone decides whether the timer is loaded with it: 0.25 with the flag, 0 without.
  text->setupManually("Hello", {.fadeInWait = true});
  EXPECT_FLOAT_EQ(text->startDelay, 0.25f);
  EXPECT_FLOAT_EQ(text->startDelayTimer, 0.25f);
  text->setupManually("Hello", {});
  EXPECT_FLOAT_EQ(text->startDelayTimer, 0.0f);
}

TEST_F(TextFade, TextsStartingTogetherCrumbleOncePerSecond) {
  TextFadeController* texts[] = {addText("A"), addText("B"), addText("C")};
  for (TextFadeController* t : texts) t->setupManually("word", {});
  // Two hidden frames and one fading frame. The three texts ask for their crumble in that same
  // third frame, and only one is played.
  stepFrames(scene, 3);
  for (TextFadeController* t : texts) EXPECT_TRUE(t->playedCrumbleIn);
  EXPECT_EQ(crumbles(), 1);

  // Within the second: muted. After it: the next text crumbles again.
  TextFadeController* late = addText("Late");
  late->setupManually("word", {});
  stepFrames(scene, 3);
  EXPECT_EQ(crumbles(), 1);
  EXPECT_TRUE(late->playedCrumbleIn) << "the request is spent even when muted";
  TextFadeController* later = addText("Later");
  // The hidden frames and the delay last 2 + 60 frames, so this text asks for its crumble more
  // than a second after the earlier ones. At 60 frames it is still waiting, and five more bring it
  // over the line.
  later->setupManually("word", {.fadeInWait = true, .startDelay = 1.0f});
  stepFrames(scene, 2 + 58);
  EXPECT_EQ(crumbles(), 1) << "still in its delay";
  stepFrames(scene, 5);
  EXPECT_EQ(crumbles(), 2);
}

TEST_F(TextFade, EmptyTextNeverCrumblesAndGetsNoShaderValues) {
  TextFadeController* text = addText();
  text->setupManually("", {.autoWidth = true});
  // Automatic width is requested, yet the clip rectangle and the softness keep their zero defaults
  // because there is no text to apply them to.
  EXPECT_EQ(text->clipRect(), Vector4());
  EXPECT_FLOAT_EQ(text->outlineSoftness(), 0.0f);
  stepFrames(scene, 10);
  EXPECT_FALSE(text->playedCrumbleIn);
  EXPECT_GT(text->lerp, 0.0f) << "it still wipes, there is just nothing to see";
  EXPECT_EQ(crumbles(), 0);
}

TEST_F(TextFade, OutlineSoftnessByFontSize) {
  // The uncapped values fit 12 * (0.46 - size)^2 + 0.2 with the size held between 0.2 and 0.425.
  // For 0.3 that is 12 * 0.0256 + 0.2 = 0.5072. Results above 0.9 are cut to 0.9.
  const struct {
    float fontSize, softness;
  } cases[] = {
      {0.1f, 0.9f},  // clamped up to 0.2, then capped
      {0.2f, 0.9f},  // 0.0676 * 12 + 0.2 = 1.011, capped
      {0.25f, 0.7292f}, {0.3f, 0.5072f}, {0.4f, 0.2432f}, {0.425f, 0.2147f}, {1.0f, 0.2147f},  // clamped down to 0.425
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(TextFadeController::outlineSoftnessFor(c.fontSize), c.softness, 1e-4) << c.fontSize;
    TextFadeController* text = addText();
    text->fontSize = c.fontSize;
    text->justThereCustomWord("word");
    EXPECT_NEAR(text->outlineSoftness(), c.softness, 1e-4) << "written by the shader update, " << c.fontSize;
  }
}

TEST_F(TextFade, SetupSizesTheTextToTheBoxFace) {
  // A 10:16 screen makes a face 10 units wide.
  test::TestEnvironment wide{"text-fade-wide", 1000, 1600};
  FaceSize::Instance().setCameras({scene.createObject("Camera")->addComponent<Camera>()});
  // The face size is worked out from the current screen and cameras, so this has to run after both
  // are in place and before the text is set up.
  FaceSize::Instance().aspectSetup();
  ASSERT_FLOAT_EQ(FaceSize::Instance().boxWidth(), 10.0f);
  TextFadeController* text = addText();
  text->rectSize = {4, 3};
  text->keyword = "map";
  text->Setup(false);
  EXPECT_EQ(text->content(), "Map");
  EXPECT_EQ(text->rectSize, Vector2(10, 3));
  // The rectangle is centred on the text and holds left, bottom, right and top. A width of 10 and
  // a height of 3 give half extents of 5 and 1.5.
  EXPECT_EQ(text->clipRect(), Vector4(-5, -1.5f, 5, 1.5f));
  EXPECT_FLOAT_EQ(text->lerp, 1.0f) << "no fade-in requested";

  TextFadeController* fixed = addText("Fixed");
  fixed->autoWidthToBoxSize = false;
  fixed->rectSize = {4, 3};
  fixed->justThereCustomWord("word");
  EXPECT_EQ(fixed->rectSize, Vector2(4, 3));
}

// The width follows the face shown: where the box keeps its minimum width of 6
// on a narrower screen, the text takes the screen's width, less its margins.
TEST_F(TextFade, TheWidthIsTheFaceShownLessTheMargins) {
  struct Case {
    int screenWidth;  // by 1600 pixels high: a face screenWidth / 100 units wide
    float margin, width;
  };
  FaceSize::Instance().setCameras({scene.createObject("Camera")->addComponent<Camera>()});
  // The margin comes off both sides: 720 pixels are 7.2 units, less 2 * 0.5 gives 6.2, and 1200
  // pixels give 12 - 1 = 11. The 540 case is the one below the box's minimum width, and the text
  // gets 5.4 there and not 6.
  for (const Case& c : {Case{900, 0, 9}, Case{540, 0, 5.4f}, Case{720, 0.5f, 6.2f}, Case{1200, 0.5f, 11}}) {
    test::TestEnvironment shape{"text-fade-shape", c.screenWidth, 1600};
    FaceSize::Instance().aspectSetup();
    TextFadeController* text = addText();
    text->widthMargin = c.margin;
    text->setupManually("word", {.autoWidth = true, .fadeIn = false});
    EXPECT_NEAR(text->rectSize.x, c.width, 1e-4f) << c.screenWidth << " / " << c.margin;
    EXPECT_NEAR(text->clipRect().z, c.width / 2, 1e-4f);
  }
  // The face size keeps the last case's 1200 pixels as 12 units. The text margin does not make the
  // box smaller.
  EXPECT_FLOAT_EQ(FaceSize::Instance().boxWidth(), 12.0f);
}

TEST_F(TextFade, ResetsRestartTheWipeWithNewOffsets) {
  TextFadeController* text = addText();
  text->offset = {1, 2, 3};
  text->keyword = "map";
  // This replaces the shown word but not the keyword, so the plain reset below brings "Map" back.
  text->justThereCustomWord("word");
  const float x = text->maskOffsetX(), y = text->maskOffsetY();
  EXPECT_GE(x, -1.0f);
  EXPECT_LE(x, 1.0f);

  text->reset();
  EXPECT_EQ(text->content(), "Map");
  EXPECT_EQ(text->transform().localPosition(), Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(text->lerp, 0.0f);
  EXPECT_FLOAT_EQ(text->maskWipeControl(), 1.0f);
  // The offsets are compared as a pair, since a new pair may by chance repeat one of the two
  // values.
  EXPECT_FALSE(text->maskOffsetX() == x && text->maskOffsetY() == y);

  text->reset("Loose words", Color(1, 0, 0));
  EXPECT_EQ(text->content(), "Loose words");
  EXPECT_EQ(text->color, Color(1, 0, 0));
  // With a single argument the string is stored as the new keyword and looked up, so the content
  // is the table's "Options" and not the key.
  text->reset("options_header");
  EXPECT_EQ(text->keyword, "options_header");
  EXPECT_EQ(text->content(), "Options");
  text->resetOverrideKeyword("Sky");
  EXPECT_EQ(text->keyword, "options_header") << "an override leaves the key alone";
  EXPECT_NE(text->content(), "Options");
}

TEST_F(TextFade, ResetFadeInOnlyForFadingTexts) {
  TextFadeController* shown = addText("Shown");
  shown->setupManually("word", {.fadeIn = false});
  // This text was set up without a fade-in, so the call must leave it fully visible. Restarting it
  // would make a finished text vanish.
  shown->resetFadeIn();
  EXPECT_FLOAT_EQ(shown->lerp, 1.0f);

  TextFadeController* fading = addText("Fading");
  fading->setupManually("word", {});
  stepFrames(scene, 40);
  // Guards the checks below: if the fade had not advanced, a lerp of 0 would prove nothing about
  // the reset.
  ASSERT_GT(fading->lerp, 0.5f);
  fading->resetFadeIn();
  EXPECT_FLOAT_EQ(fading->lerp, 0.0f);
  EXPECT_FLOAT_EQ(fading->maskWipeControl(), 1.0f);
  EXPECT_FLOAT_EQ(fading->startDelayTimer, fading->startDelay);
}

TEST_F(TextFade, ColourIsRememberedBeforeTheFirstFrame) {
  TextFadeController* text = addText();
  text->color = Color(0.2f, 0.4f, 0.6f);
  // The step lets the component remember the colour set above. Only after that can setColor change
  // the text without changing what resetColor returns to.
  scene.step(1.0f / 60);
  text->setColor(Color(1, 0, 0));
  text->resetColor();
  EXPECT_EQ(text->color, Color(0.2f, 0.4f, 0.6f));
}

TEST_F(TextFade, SelfSetupFillsTheTextBeforeTheFirstFrame) {
  TextFadeController* text = addText();
  text->keyword = "map";
  text->selfSetup = true;
  text->useCustomPosition = true;
  text->offset = {0, -7, 0};
  // No setup call is made here. With selfSetup on, the first step has to fill the text from its
  // key and move it to the offset.
  scene.step(1.0f / 60);
  EXPECT_EQ(text->content(), "Map");
  EXPECT_EQ(text->transform().localPosition(), Vector3(0, -7, 0));
}

TEST_F(TextFade, ReloadWordReadsTheKeyInTheNewLanguage) {
  TextFadeController* text = addText();
  text->keyword = "map";
  text->Setup(false);
  ASSERT_EQ(text->content(), "Map");
  SaveData::runtime.settings.language = Language::German;
  // Changing the language does not touch a text already shown, so it has to be reloaded. The
  // reload also restarts the wipe, although this text was set up without a fade-in.
  text->ReloadWord();
  EXPECT_EQ(text->content(), "Karte");
  EXPECT_FLOAT_EQ(text->lerp, 0.0f);
  SaveData::runtime.settings.language = Language::Japanese;
  text->ReloadWord();
  EXPECT_EQ(text->content(), LocalizationHandler::Instance().returnContent("map", Language::Japanese));
  EXPECT_NE(text->content(), "Karte");
}

TEST_F(TextFade, TextMeshFadeInWrapsItsLabelAndFadesAfterTheDelay) {
  auto* fade = scene.createObject("Plain")->addComponent<TextMeshFadeIn>();
  fade->delaySeconds = 0.5f;
  fade->fadeInSeconds = 1.0f;
  scene.step(1.0f / 60);
  // Needed only as the output argument of getWrapped. The wrap width is the label's width divided
  // by its character size, about 97 character units.
  int lines = 0;
  EXPECT_EQ(fade->text,
            TextWrapper::getWrapped(1.1666666f / 0.012f, LocalizationHandler::Instance().returnContent("-"), lines))
      << "the default key shows whatever the table answers";
  EXPECT_FLOAT_EQ(fade->textCharacterSize, 0.012f);
  EXPECT_FLOAT_EQ(fade->color.a, 0.0f);

  // With the first step this makes 29 frames, one short of the 30 in the delay. Four more put
  // alpha a few sixtieths above 0, and the last 62 run past the one-second fade, after which the
  // component switches itself off.
  stepFrames(scene, 28);
  EXPECT_FLOAT_EQ(fade->color.a, 0.0f);
  stepFrames(scene, 4);
  EXPECT_GT(fade->color.a, 0.0f);
  EXPECT_LT(fade->color.a, 0.1f);
  EXPECT_FLOAT_EQ(fade->color.r, 1.0f) << "only alpha changes";
  stepFrames(scene, 62);
  EXPECT_FLOAT_EQ(fade->color.a, 1.0f);
  EXPECT_FALSE(fade->enabled());
}

TEST_F(TextFade, TextMeshFadeInStopsWhenNotNeeded) {
  auto* fade = scene.createObject("Plain")->addComponent<TextMeshFadeIn>();
  fade->delaySeconds = 0;
  // Without a delay the fade could begin at once, so the unchanged alpha of 0 shows that the flag
  // stops it before it starts.
  fade->notNeededAnymore = true;
  stepFrames(scene, 2);
  EXPECT_FALSE(fade->enabled());
  EXPECT_FLOAT_EQ(fade->color.a, 0.0f);
}

TEST(SwipeHintTexts, FollowTheSwipesOfTheFaceInFront) {
  test::GameHarness g("hint-texts");
  SaveData::runtime.settings.swipeTutorialDone = true;
  g.settle();
  g.key("Right");
  g.settle();
  ASSERT_EQ(g.box().newFaceType(), FaceSelector::FaceType::Overview);

  // Gives null both when the object is missing and when it has no fade component, so the pointers
  // are asserted before use.
  const auto hint = [&](const char* name) {
    SceneObject* o = g.scene.find(name);
    return o ? o->getComponent<TextFadeController>() : nullptr;
  };
  TextFadeController* right = hint("RightSwipeText");
  TextFadeController* left = hint("LeftSwipeText");
  ASSERT_NE(right, nullptr);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(right->content(), "Options") << "the overview's right swipe leads to the options";
  EXPECT_TRUE(right->showFadeIn);
  EXPECT_EQ(left->content(), g.swipes().leftSwipe().currentHintText());
  // The hint lies 0.1 beyond half the box width, for example at -5.1 for a box 10 wide.
  EXPECT_FLOAT_EQ(right->transform().localPosition().z, -FaceSize::Instance().boxWidth() / 2 - 0.1f);

  // The delay is rounded up to whole frames, and 70 more leave room for the fade itself. A delay
  // of 0.5 would give 30 + 70 = 100 frames.
  g.step(static_cast<int>(std::ceil(right->startDelay * 60)) + 70);
  EXPECT_FLOAT_EQ(right->lerp, 1.0f) << "fades in after its delay";
}

}  // namespace
}  // namespace qt
