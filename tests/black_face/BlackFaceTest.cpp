/*
 * Plays levels on a running game and checks what the black face shows and records. Each test
 * builds a BlackFaceWorld for one element, draws lines or presses by hand, then steps frames and
 * reads the face, its moons, the hint button, the card or the state JSON. Time matters throughout:
 * effects ease in over frames, so a check is preceded by enough steps for its effect to arrive, or
 * by few enough to show that it has not. The last two groups compare a moon's looks with its drop
 * count, and the lines in view with the lines on the board.
 */
#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "core/PuzzlePalettes.h"
#include "core/SharedLooks.h"
#include "input/SwipeController.h"
#include "platform/Log.h"
#include "platform/render/Renderer.h"
#include "puzzles/black/PuzzleBlackLine.h"
#include "puzzles/black/SolutionButtonBlack.h"
#include "puzzles/common/PuzzleVocabularyContainer.h"
#include "tests/black_face/BlackFaceWorld.h"
#include "text/LocalizationHandler.h"
#include "text/TextFadeController.h"

namespace qt {
namespace {

using namespace test;

TEST(BlackFacePlay, ScriptedDragsSolveTheLevelAndShowTheWordsCard) {
  BlackFaceWorld w("black-play", 0, 0, 5);
  PuzzleBlackFace* face = w.face();
  ASSERT_NE(face, nullptr);
  // The ocean is an entry of moonList too, which is why later loops over this list skip it.
  ASSERT_EQ(face->moonList.size(), 4u);
  EXPECT_FALSE(face->getBoard().oceanIsOpen());
  const auto solution = PuzzleBlackSolution::load("00_00_05");
  ASSERT_TRUE(solution);
  w.play(*solution);

  EXPECT_TRUE(face->isPuzzleFinished());
  // Finishing at the ideal score is what makes the element Perfected rather than just completed;
  // here that is two start moons.
  EXPECT_EQ(face->getCurrentPuzzleScore(), face->getIdealPuzzleScore());
  EXPECT_EQ(face->lineList.size(), solution->datas.size()) << "each release made exactly one line";
  EXPECT_EQ(SaveData::runtime.progress.saveUniverses[0].saveWorlds[0].saveElements[5], Element::Progress::Perfected);
  EXPECT_EQ(face->getBoard().startMoons().size(), 2u);

  // The closing: ring, sounds, shrink, then the card after n × 0.17 + 4 s.
  w.seconds(2.0f);
  for (PuzzleBlackMoon* m : face->moonList) {
    if (m->isOcean()) continue;
    EXPECT_EQ(m->starCollider, nullptr) << "moons in the ring can no longer be pressed";
  }
  // With four entries the card is due at 0.17 × 4 + 4 = 4.68 s; two seconds have already run, so
  // this waits the other 2.68 s and 0.3 s of margin.
  w.seconds(0.17f * 4 + 4.0f - 2.0f + 0.3f);
  auto* card = BoxController::Instance().newFace()->getComponentInChildren<PuzzleVocabularyContainer>(true);
  ASSERT_NE(card, nullptr) << "the vocabulary card";
  // The expected texts are looked up from the element's own keyword, so the card is checked
  // against the localization data and not against fixed strings.
  const std::string keyword = Main::Instance().getElement().contentKeyword;
  const LocalizationHandler& texts = LocalizationHandler::Instance();
  const std::string kana = texts.returnContent(keyword, Language::Japanese);
  EXPECT_FALSE(kana.empty());
  EXPECT_EQ(card->kana->content(), kana);
  EXPECT_EQ(card->translation->content(),
            texts.returnContent(keyword, LocalizationHandler::GetJapaneseVocabularyLanguage()));
  // The romaji is spread over several cells, so they are joined first; a single empty cell is
  // allowed, an entirely empty reading is not.
  std::string romaji;
  for (TextFadeController* cell : card->romajiCells()) romaji += cell->content();
  EXPECT_FALSE(romaji.empty());
  for (PuzzleBlackMoon* m : face->moonList) {
    if (m->isOcean()) continue;
    EXPECT_LT(m->bodyScale().x, 1e-3f) << "the moons have shrunk away";
  }
}

// The five seconds from the last line to the card can be skipped: a tap after
// the end brings the card at once; without one it comes at its time.
TEST(BlackFacePlay, ATapAfterTheLastLineBringsTheCardAtOnce) {
  // The run without a tap is the control: it shows that the early card comes from the tap and not
  // from the time that passed.
  for (const bool tap : {true, false}) {
    SCOPED_TRACE(tap ? "a tap" : "no tap");
    BlackFaceWorld w(tap ? "black-skip" : "black-noskip", 0, 0, 5);
    const auto solution = PuzzleBlackSolution::load("00_00_05");
    ASSERT_TRUE(solution);
    w.play(*solution);
    ASSERT_TRUE(w.face()->isPuzzleFinished());
    // Half a second is well short of the 4.68 s the card takes by itself with four entries in
    // moonList.
    w.seconds(0.5f);
    if (tap) {
      w.h.press(0, 6);
      w.h.release();
    } else {
      w.h.step(2);
    }
    w.h.step(2);
    Json state;
    writeGameState(state);
    EXPECT_EQ(state["face"]["card"].is_null(), !tap);
    EXPECT_EQ(SwipeController::Instance().isSwipeAllowed(Direction::up), tap) << "the map opens with the card";
    // Another five seconds carries the untapped run past 4.68 s, and shows that in the tapped run
    // the card brought early is still there.
    w.seconds(5.0f);
    writeGameState(state);
    EXPECT_EQ(state["face"]["card"], "vocabulary");
  }
}

TEST(BlackFacePlay, AReplayOffersTheHintAndFollowingItKeepsTheButton) {
  BlackFaceWorld w("black-hint", 0, 0, 5);
  auto* first = w.face()->getSolutionButton();
  ASSERT_NE(first, nullptr);
  w.seconds(1.5f);
  EXPECT_FALSE(first->isVisible()) << "a first play shows no hint";

  // The replay swipe keeps the colours: the face is built again.
  const Color colour = w.moon(0)->dropColor;
  // Must be cleared before the face is created again, since the colour comparison below relies on
  // the palette being kept.
  PuzzlePalettes::Instance().resetColors = false;
  w.h.box().createFace(Direction::left, FaceSelector::FaceType::Puzzle);
  w.h.settle();
  EXPECT_EQ(w.moon(0)->dropColor, colour) << "a replay keeps every moon's colour";
  // Fetched again because the face was rebuilt; the button found earlier belongs to the previous
  // face.
  SolutionButtonBlack* button = w.face()->getSolutionButton();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isVisible());
  w.seconds(2.5f);
  EXPECT_GT(button->getLerp(), 0.99f);

  // Two taps with no line drawn between them ask for the same step, so the second must not stack
  // another hint line on the first.
  button->OnMonoMouseUp();
  button->OnMonoMouseUp();
  ASSERT_EQ(button->lineList.size(), 1u) << "a second tap replaces the hint of the same step";
  EXPECT_GT(button->focusParticlesRate, 0);
  const auto step = button->perfectSolution->getData(0);
  ASSERT_TRUE(step);
  w.line(step->from, step->to);
  w.h.step(2);
  EXPECT_TRUE(button->isVisible()) << "drawing the hinted line keeps the button";
  EXPECT_TRUE(button->lineList.empty());
  EXPECT_EQ(button->focusParticlesRate, 0);

  // The second step is also from the perfect solution, but no tap asked for it. The button goes
  // because the hint was not used, not because the move was wrong.
  const auto next = button->perfectSolution->getData(1);
  ASSERT_TRUE(next);
  w.line(next->from, next->to);
  EXPECT_FALSE(button->isVisible()) << "a line drawn without its hint removes the button";
}

// Expected sizes for one drop count. The body values fit 0.2 + drops / 30, so 3 drops give 0.3;
// the halo values fit (drops − 0.5) / 4, so 3 drops give 0.625, with zero drops held at 0 instead
// of going negative.
struct MoonCase {
  int dropCount;
  float bodyFactor;
  float halo;
};

TEST(BlackFaceMoon, BodyScaleAndHaloFollowTheDrops) {
  const MoonCase cases[] = {{0, 0.2f, 0.0f}, {1, 0.23333f, 0.125f}, {3, 0.3f, 0.625f}, {10, 0.53333f, 2.375f}};
  for (const MoonCase& c : cases) {
    EXPECT_NEAR(PuzzleBlackMoon::bodyScaleFactor(c.dropCount), c.bodyFactor, 1e-4f) << c.dropCount;
    EXPECT_NEAR(PuzzleBlackMoon::haloTargetScale(c.dropCount, 1), c.halo, 1e-4f) << c.dropCount;
    // The second argument scales the halo linearly: half of it gives half the target size.
    EXPECT_NEAR(PuzzleBlackMoon::haloTargetScale(c.dropCount, 0.5f), c.halo * 0.5f, 1e-4f) << c.dropCount;
  }
  // Each colour channel is pulled towards white and fits (c + 1) / 3: green 0.2 becomes 1.2 / 3 =
  // 0.4, and blue 1 becomes 2 / 3.
  const Color tint = PuzzleBlackMoon::haloTintFor(Color(0.5f, 0.2f, 1, 1));
  EXPECT_NEAR(tint.r, 0.5f, 1e-5f);
  EXPECT_NEAR(tint.g, 0.4f, 1e-5f);
  EXPECT_NEAR(tint.b, 2.0f / 3.0f, 1e-5f);
  EXPECT_NEAR(tint.a, 0.14f, 1e-5f);

  // On the board: the body from the authored drops, the halo easing to its target.
  BlackFaceWorld w("black-moons", 0, 0, 5);
  // The halo's size and tint ease towards their targets, so the board needs time before they are
  // compared; the leftover is why the tint has the widest tolerance.
  w.seconds(4.0f);
  for (PuzzleBlackMoon* m : w.face()->moonList) {
    if (m->isOcean()) {
      EXPECT_EQ(m->haloScale().x, 0.0f) << "the ocean has no halo";
      continue;
    }
    EXPECT_NEAR(m->bodyScale().x, PuzzleBlackMoon::bodyScaleFactor(m->dropCount()), 1e-4f);
    EXPECT_NEAR(m->starScale, m->bodyScale().x, 1e-6f);
    EXPECT_NEAR(m->haloScale().x, PuzzleBlackMoon::haloTargetScale(m->dropCount(), 1), 1e-3f);
    // More drops mean a fainter halo: one drop gives 0.4 / 2 + 0.07 = 0.27, three give 0.4 / 4 +
    // 0.07 = 0.17.
    EXPECT_NEAR(m->haloTint().a, 0.4f / (m->dropCount() + 1) + 0.07f, 0.02f);
  }
}

TEST(BlackFaceMoon, PressingAMoonThatSentItsDropsWarnsAndStartsNoLine) {
  BlackFaceWorld w("black-warn", 0, 0, 5);
  // Sends moon 0's drops away, so the press that follows falls on a moon that can no longer start
  // a line.
  w.line(0, 2);
  ASSERT_EQ(w.face()->lineList.size(), 1u);
  PuzzleBlackMoon* m = w.moon(0);
  // Capturing starts after the legal line, so the warning found below can only come from the
  // press.
  LogCapture log;
  const Vector3 p = m->transform().localPosition();
  w.h.press(p.x, p.y);
  EXPECT_TRUE(m->isOutlineWrong());
  EXPECT_FALSE(w.face()->isDragging());
  EXPECT_TRUE(log.contains("Moon_0 indicate wrong StartMoon"));
  // The pointer is held on the same spot for 70 steps, giving the outline time to reach its full
  // width.
  w.h.moveTo(p.x, p.y, 70);
  const float body = m->bodyScale().x;
  EXPECT_NEAR(m->outline->transform().localScale().x, body + PuzzleBlackMoon::outLineWidth * 5, 1e-3f)
      << "the red outline grows to five times its margin in a second";
  EXPECT_EQ(m->outline->material()->getColor("_Color").r, SharedLooks::Instance().materialReference.forbiddenColor.r);
  w.h.release();
  EXPECT_FALSE(m->isOutlineWrong());
  EXPECT_EQ(w.face()->lineList.size(), 1u);
  EXPECT_EQ(w.face()->getCurrentPuzzleScore(), 1);
}

TEST(BlackFaceMoon, TheReleaseIsHandledOnceAndARefusedLineLeavesNothing) {
  BlackFaceWorld w("black-release", 0, 0, 5);
  PuzzleBlackFace* face = w.face();
  // A release far from every moon: refused.
  const Vector3 a = w.at(0);
  w.h.drag(Vector2(a.x, a.y), Vector2(-2.5f, -2.5f), 6);
  // Gives the refused line's object time to leave the scene before it is searched for by name.
  w.h.step(2);
  EXPECT_TRUE(face->lineList.empty());
  EXPECT_EQ(face->getCurrentPuzzleScore(), 0);
  EXPECT_EQ(BoxController::Instance().newFace()->transform().find("Line"), nullptr) << "the refused line is gone";

  // Every moon sees the release; the board gets one line only.
  w.line(0, 2);
  // The extra steps would expose a moon that handles the same release late and adds a second line.
  w.h.step(10);
  EXPECT_EQ(face->lineList.size(), 1u);
  EXPECT_EQ(face->getBoard().lines().size(), 1u);
  EXPECT_EQ(face->getCurrentPuzzleScore(), 1);
  EXPECT_FALSE(face->isDragging());
  // The view's drop count must equal the board's, since the board decides the rules and the moon
  // only shows them.
  EXPECT_EQ(w.moon(2)->dropCount(), face->getBoard().moons()[2].dropCount);
  EXPECT_EQ(w.moon(0)->getMoonType(), PuzzleBlackMoon::MoonType::Start);
}

}  // namespace
}  // namespace qt
