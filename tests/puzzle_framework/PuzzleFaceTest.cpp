/*
 * Plays a puzzle face in a small test world and checks what follows a victory, step by step in
 * simulated time. The result is stored and the next element unlocked inside puzzleVictory itself;
 * about a second later a card, a closing text and the swipes appear, and about a second after that
 * the particles. Further tests start single delayed routines and take the face away during their
 * wait, which must make them give up without placing anything. Each test builds its
 * PuzzleTestWorld first and gets the face from enter, because the box, palettes and texts are
 * reached through shared instances.
 */
#include <gtest/gtest.h>

#include "core/FaceSize.h"
#include "core/PuzzlePalettes.h"
#include "platform/Log.h"
#include "puzzles/common/PuzzleReplayContainer.h"
#include "puzzles/common/PuzzleVocabularyContainer.h"
#include "puzzles/common/PuzzleWinParticles.h"
#include "tests/puzzle_framework/PuzzleTestWorld.h"
#include "tests/support/FaceChange.h"
#include "text/LocalizationHandler.h"
#include "text/TextFadeController.h"

namespace qt {
namespace {

using namespace test;
using Step = TestPuzzleFace::Step;

// Looks the expected text up by key, so the tests hold in whatever language is loaded.
std::string text(const std::string& key) { return LocalizationHandler::Instance().returnContent(key); }

std::string afterPuzzleText(PuzzleTestWorld& w) {
  SceneObject* o = w.onFace("TextFadeTutAfterPuzzlePrefab");
  if (!o) return "<none>";
  return o->getComponent<TextFadeController>()->content();
}

// Three puzzles in a chain, and a second world.
std::vector<WorldSpec> tutorialChain() { return {chain(3), chain(2)}; }

TEST(PuzzleFaceEnd, IdealScorePerfectsUnlocksAndOpensTheSwipesAfterThePause) {
  PuzzleTestWorld w("perfect", tutorialChain());
  TestGame* game = &w.g;
  // As a tutorial the first puzzle keeps the map closed; configure the swipes
  // again as the box does on arrival.
  game->world(0).elements[0].isTutorial = true;
  // The tutorial flag was set after the world was built, so the swipes still follow the old value
  // until they are reset and checked again.
  w.swipes().resetFaceTypes();
  w.swipes().checkFaceTypes(FaceSelector::FaceType::Puzzle);
  ASSERT_FALSE(w.swipes().topSwipe().allowed()) << "an unperfected tutorial keeps the map closed";

  // The ideal is 2, and the two moves below meet it exactly.
  TestPuzzleFace* face = w.enter(2, "tutorial_swipe_left");
  ASSERT_TRUE(face->tutorialText);
  face->move();
  face->move();
  EXPECT_TRUE(w.swipes().leftSwipe().allowed()) << "a valid move offers the restart";
  face->puzzleVictory();

  // No step runs between puzzleVictory and these checks, so the storing may not wait for a frame.
  // Only the direct neighbour changes; the third element keeps its progress.
  EXPECT_EQ(game->get(0, 0), P) << "the result is stored before any closing animation";
  EXPECT_EQ(game->get(0, 1), U) << "the linked element opens at once";
  EXPECT_EQ(game->get(0, 2), L);
  EXPECT_TRUE(face->isPuzzleFinished());
  w.step();
  EXPECT_FALSE(face->tutorialText) << "the tutorial text goes at the end";
  EXPECT_FALSE(w.swipes().rightSwipe().allowed());
  EXPECT_FALSE(w.swipes().topSwipe().allowed());

  // The two waits bracket the pause of about one second: nothing may show at 0.9 s, and the card
  // must be there at about 1.1 s.
  w.seconds(0.9f);
  EXPECT_EQ(w.onFace<PuzzleVocabularyContainer>(), nullptr) << "nothing before the wait ends";
  w.seconds(0.2f);
  EXPECT_NE(w.onFace<PuzzleVocabularyContainer>(), nullptr);
  EXPECT_EQ(w.onFace<PuzzleReplayContainer>(), nullptr);
  EXPECT_TRUE(w.swipes().leftSwipe().allowed());
  EXPECT_TRUE(w.swipes().rightSwipe().allowed()) << "the next element";
  EXPECT_TRUE(w.swipes().topSwipe().allowed()) << "the world map";
  EXPECT_EQ(afterPuzzleText(w), text("tutorial_puzzle_done") + " " + text("tutorial_swipe_left"));

  // The particles come about a second after the card. They sit half a box width from the centre,
  // on the right edge, and slightly off the face in depth.
  w.seconds(1.0f);
  SceneObject* particles = w.onFace("WinParticlesRightPrefab");
  ASSERT_NE(particles, nullptr) << "the closing particles point at the next element";
  EXPECT_FLOAT_EQ(particles->transform().localPosition().x, 0.5f * FaceSize::Instance().boxWidth());
  EXPECT_FLOAT_EQ(particles->transform().localPosition().z, -0.1f);
  EXPECT_TRUE(w.swipes().rightSwipe().popup) << "and the right swipe glows";
}

// One way to end the first puzzle: the progress it had before, the ideal, the number of moves
// made, and the progress and card that must follow.
struct EndCase {
  const char* name;
  Element::Progress before;
  int ideal;
  int score;
  Element::Progress after;
  const char* replayEnding;  // label ending the replay card's explanation, "" when the vocabulary card shows
};

class PuzzleFaceEndings : public ::testing::TestWithParam<EndCase> {};

// A score up to the ideal brings the vocabulary card, a higher one the replay card. With ideal 3,
// one move gives the first and five moves the second. The card follows this attempt and not the
// stored progress: a worse replay keeps the better result but still shows the replay card.
TEST_P(PuzzleFaceEndings, ScoreDecidesTheProgressAndTheCard) {
  const EndCase& c = GetParam();
  PuzzleTestWorld w(c.name, tutorialChain());
  // Set before entering, so that the face meets the earlier result as it would on a real replay.
  w.g.set(0, 0, c.before);
  TestPuzzleFace* face = w.enter(c.ideal);
  for (int i = 0; i < c.score; ++i) face->move();
  face->puzzleVictory();
  EXPECT_EQ(w.g.get(0, 0), c.after);
  EXPECT_EQ(w.g.get(0, 1), U) << "a completed puzzle unlocks too";

  // Just past the closing pause, when exactly one of the two cards must be on the face.
  w.seconds(1.1f);
  auto* replay = w.onFace<PuzzleReplayContainer>();
  if (std::string(c.replayEnding).empty()) {
    EXPECT_EQ(replay, nullptr);
    EXPECT_NE(w.onFace<PuzzleVocabularyContainer>(), nullptr);
    return;
  }
  ASSERT_NE(replay, nullptr);
  EXPECT_EQ(w.onFace<PuzzleVocabularyContainer>(), nullptr);
  // The sentence is built around the ideal, and its ending depends on that number: ideal 1 takes
  // the label ending in "a", while 2 and 3 take the one ending in "b".
  EXPECT_EQ(replay->textExplanation->content(),
            text("tutorial_puzzle_less_starts_1") + " " + std::to_string(c.ideal) + " " + text(c.replayEnding));
  EXPECT_EQ(replay->textScore->content(), std::to_string(c.ideal)) << "the card names the target, not the score";
  EXPECT_EQ(afterPuzzleText(w), text("tutorial_puzzle_completed"));
  EXPECT_TRUE(w.swipes().rightSwipe().allowed());
  EXPECT_TRUE(w.swipes().topSwipe().allowed());
}

// The name of a case also becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PuzzleFaceEndings,
                         ::testing::Values(EndCase{"tie", U, 2, 2, P, ""}, EndCase{"under", U, 3, 1, P, ""},
                                           EndCase{"oneOverIdealOne", U, 1, 2, C, "tutorial_puzzle_less_starts_2_a"},
                                           EndCase{"overIdealThree", U, 3, 5, C, "tutorial_puzzle_less_starts_2_b"},
                                           EndCase{"replayWorseKeepsPerfected", P, 2, 3, P,
                                                   "tutorial_puzzle_less_starts_2_b"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Starts on element 2, the last of a chain of three, with the two before it already done. There is
// no neighbour to the right, so text, swipe and particles must all point up to the map.
TEST(PuzzleFaceEnd, LastPuzzleOfTheWorldPointsToTheMap) {
  PuzzleTestWorld w("last", tutorialChain(), 0, 2);
  w.g.setWorld(0, {P, P, U});
  TestPuzzleFace* face = w.enter(1);
  face->move();
  face->puzzleVictory();
  w.seconds(1.1f);
  EXPECT_EQ(afterPuzzleText(w), text("tutorial_puzzle_done") + " " + text("tutorial_puzzle_to_top"));
  EXPECT_FALSE(w.swipes().rightSwipe().allowed()) << "no next element to offer";
  EXPECT_TRUE(w.swipes().topSwipe().allowed());
  w.seconds(1.0f);
  EXPECT_EQ(w.onFace("WinParticlesRightPrefab"), nullptr);
  SceneObject* top = w.onFace("WinParticlesTopPrefab");
  ASSERT_NE(top, nullptr) << "the next world has just opened";
  // The top particles sit 0.1 beyond the upper edge of the box.
  EXPECT_FLOAT_EQ(top->transform().localPosition().y, 0.5f * FaceSize::boxHeight + 0.1f);
  EXPECT_TRUE(w.swipes().topSwipe().popup);
}

TEST(PuzzleFaceEnd, AnAttemptThatMustBeReplayedEndsWithParticlesOnTheLeft) {
  PuzzleTestWorld w("must-replay", tutorialChain());
  TestPuzzleFace* face = w.enter(1);
  // Two moves against an ideal of 1 put the attempt past perfecting, which is when a replay is
  // encouraged.
  face->move();
  face->move();
  face->encourageReplay(true);
  EXPECT_TRUE(face->isPuzzleMustBeReplayed());
  EXPECT_TRUE(w.swipes().leftSwipe().popup) << "the restart glows";
  // The call with false takes back only the glow; the mark that the attempt must be replayed stays
  // and decides the particles at the end.
  face->encourageReplay(false);
  EXPECT_FALSE(w.swipes().leftSwipe().popup);
  EXPECT_TRUE(face->isPuzzleMustBeReplayed()) << "stopping the cue does not make the attempt perfectible";

  face->puzzleVictory();
  // Past both waits, the one before the card and the one before the particles.
  w.seconds(2.1f);
  SceneObject* left = w.onFace("ParticlesLeftPrefab");
  ASSERT_NE(left, nullptr);
  EXPECT_FLOAT_EQ(left->transform().localPosition().x, -0.5f * FaceSize::Instance().boxWidth());
  EXPECT_EQ(w.onFace("WinParticlesRightPrefab"), nullptr);
  EXPECT_FALSE(w.swipes().rightSwipe().popup);
}

TEST(PuzzleFaceTutorialText, FadesInOnANewPuzzleAndStandsAtOnceOnAReplay) {
  for (const bool resetColors : {true, false}) {
    PuzzleTestWorld w(resetColors ? "tut-new" : "tut-replay", tutorialChain());
    // Must come before enter, because the tutorial text is made on arrival and takes its starting
    // fade from this flag: lerp 0 fades in, lerp 1 stands at once. The flag belongs to a shared
    // instance, so each pass sets it explicitly.
    PuzzlePalettes::Instance().resetColors = resetColors;
    TestPuzzleFace* face = w.enter(1, "tutorial_swipe_left");
    ASSERT_TRUE(face->tutorialText);
    auto* fade = face->tutorialText->getComponent<TextFadeController>();
    EXPECT_EQ(fade->content(), text("tutorial_swipe_left"));
    EXPECT_EQ(fade->showFadeIn, resetColors);
    EXPECT_FLOAT_EQ(fade->lerp, resetColors ? 0.0f : 1.0f);
    EXPECT_EQ(&face->tutorialText->transform().parent()->gameObject(), BoxController::Instance().newFace())
        << "placed on the face, so it goes with it";
  }
}

// One delayed routine and one of the two ways to lose the face during its wait, with the name the
// routine logs when it gives up.
struct AbortCase {
  const char* name;
  Step step;
  bool turning;  // otherwise the box has left the puzzle face
  const char* logName;
};

class PuzzleFaceRoutines : public ::testing::TestWithParam<AbortCase> {};

TEST_P(PuzzleFaceRoutines, GiveUpWhenTheBoxTurnsOrHasLeftThePuzzle) {
  const AbortCase& c = GetParam();
  PuzzleTestWorld w(c.name, tutorialChain());
  TestPuzzleFace* face = w.enter(1);
  // Held from before the change, since newFace may name another face afterwards and the child
  // count must be taken on the puzzle's own object.
  SceneObject* puzzleObject = BoxController::Instance().newFace();
  const size_t childrenBefore = puzzleObject->children().size();
  // The routine waits 0.5 s. The face is lost at 0.3 s and the check comes at about 0.7 s, so the
  // wait runs out while the puzzle is no longer in front.
  face->start(c.step, 0.5f);
  w.seconds(0.3f);
  if (c.turning) {
    test::announceFaceChange();
  } else {
    // The map is built and in front, its loading already over: the puzzle
    // face is no longer the face the box shows.
    BoxController::Instance().createFace(Direction::up, FaceSelector::FaceType::World);
    test::cancelFaceChange();
  }
  LogCapture log;
  w.seconds(0.4f);
  EXPECT_TRUE(log.contains(std::string("[PuzzleFace] ") + c.logName + " gives up"));
  EXPECT_EQ(puzzleObject->children().size(), childrenBefore) << "nothing was placed";
  EXPECT_FALSE(face->isPuzzleSuccessAudio());
  EXPECT_FALSE(w.swipes().rightSwipe().allowed());
  // Ends the change that the turning cases announced and left open.
  test::cancelFaceChange();
}

// Pairs each of the four routines with both ways of losing the face, since a routine that checks
// only for turning would still act once the turn is over.
INSTANTIATE_TEST_SUITE_P(
    Cases, PuzzleFaceRoutines,
    ::testing::Values(AbortCase{"vocabularyTurning", Step::Vocabulary, true, "TransitToVocabulary"},
                      AbortCase{"vocabularyLeft", Step::Vocabulary, false, "TransitToVocabulary"},
                      AbortCase{"audioTurning", Step::SuccessAudio, true, "PlayPuzzleSuccessAudio"},
                      AbortCase{"audioLeft", Step::SuccessAudio, false, "PlayPuzzleSuccessAudio"},
                      AbortCase{"replayTurning", Step::Replay, true, "TransitToReplay"},
                      AbortCase{"replayLeft", Step::Replay, false, "TransitToReplay"},
                      AbortCase{"particlesTurning", Step::Particles, true, "ShowPerfectedParticles"},
                      AbortCase{"particlesLeft", Step::Particles, false, "ShowPerfectedParticles"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PuzzleFaceRoutines, SuccessAudioStartsAfterItsWait) {
  PuzzleTestWorld w("audio", tutorialChain());
  TestPuzzleFace* face = w.enter(1);
  face->start(Step::SuccessAudio, 0.5f);
  // The wait of 0.5 s falls between the two checks, at 0.4 s and about 0.6 s.
  w.seconds(0.4f);
  EXPECT_FALSE(face->isPuzzleSuccessAudio());
  w.seconds(0.2f);
  EXPECT_TRUE(face->isPuzzleSuccessAudio());
}

TEST(PuzzleFaceRoutines, SwipingAwayDuringTheClosingWaitCreatesNothing) {
  PuzzleTestWorld w("swipe-away", tutorialChain());
  TestPuzzleFace* face = w.enter(1);
  face->move();
  face->puzzleVictory();
  // Leaves well inside the closing pause of about a second; the 3 s that follow outlast the times
  // of both the card and the particles.
  w.seconds(0.3f);
  BoxController::Instance().createFace(Direction::up, FaceSelector::FaceType::Between);
  w.settle();
  w.seconds(3.0f);
  EXPECT_EQ(BoxController::Instance().newFaceType(), FaceSelector::FaceType::Between);
  // Searches the whole scene and not one face, so a card or particles placed on the new face by
  // mistake would be found too.
  EXPECT_EQ(w.g.scene.findFirst<PuzzleVocabularyContainer>(), nullptr);
  EXPECT_EQ(w.g.scene.findFirst<PuzzleWinParticles>(), nullptr);
  EXPECT_EQ(w.g.get(0, 0), P) << "the result was stored before the swipe";
}

}  // namespace
}  // namespace qt
