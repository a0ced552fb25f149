/*
 * Plays a stored solution in a sky puzzle, waits for the card that follows, and checks how it
 * grows, sounds and answers a tap. The card's checks depend on game time counted from the frame in
 * which it is first found.
 */
#include <gtest/gtest.h>

#include "faces/sky/WorldInstrument.h"
#include "platform/Physics.h"
#include "puzzles/common/PuzzleVocabularyContainer.h"
#include "tests/black_face/BlackFaceWorld.h"

namespace qt {
namespace {

using namespace test;

// A solved sky puzzle shows the instrument it brings, large and tappable,
// instead of a word.
TEST(SkyPuzzleCard, ASolvedSkyPuzzleShowsItsInstrumentLargeAndSoundsIt) {
  BlackFaceWorld w("sky-card", 0, 9, 3);
  ASSERT_NE(w.face(), nullptr) << "the sky's element 3 is a black puzzle in a sky of mixed kinds";
  // The name repeats the numbers given to the world above: universe 0, world 9, element 3.
  const auto solution = PuzzleBlackSolution::load("00_09_03");
  ASSERT_TRUE(solution);
  w.play(*solution);
  ASSERT_TRUE(w.face()->isPuzzleFinished());
  EXPECT_EQ(SaveData::runtime.progress.saveUniverses[0].saveWorlds[9].saveElements[3], Element::Progress::Perfected);

  WorldInstrumentContainer* card = nullptr;
  // Stepping frame by frame stops as soon as the card exists, so the times below start there. 900
  // frames is the limit if it never comes.
  for (int i = 0; i < 900 && !card; ++i) {
    w.h.step();
    card = BoxController::Instance().newFace()->getComponentInChildren<WorldInstrumentContainer>(true);
  }
  ASSERT_NE(card, nullptr) << "the instrument card";
  EXPECT_TRUE(card->isOverrideActive);
  EXPECT_EQ(card->picture, "Art/Instruments/Instrument_03");
  EXPECT_EQ(card->audioClip, "Sound/Instruments/Instrument_3");
  EXPECT_EQ(BoxController::Instance().newFace()->getComponentInChildren<PuzzleVocabularyContainer>(true), nullptr);
  // The waits reach 0.4, 1.1 and 1.3 s: before the growth at 0.5 s, then on either side of the
  // sound at 1.2 s.
  w.seconds(0.4f);
  EXPECT_FLOAT_EQ(card->discScale(), 0.0f) << "it waits half a second before it grows";
  EXPECT_EQ(card->playCount, 0);
  w.seconds(0.7f);
  EXPECT_NEAR(card->discScale(), WorldInstrumentContainer::iconFastScales.x * WorldInstrumentContainer::overrideScale,
              0.05f);
  EXPECT_EQ(card->playCount, 0) << "the sound comes at 1.2 s";
  w.seconds(0.2f);
  EXPECT_EQ(card->playCount, 1);
  ASSERT_TRUE(card->sphereCollider && card->sphereCollider->enabled()) << "the large card can be tapped";
  w.seconds(1.0f);
  w.h.press(0, 0);
  w.h.release();
  EXPECT_EQ(card->playCount, 2) << "a tap sounds it again";

  Json state;
  w.face()->writeState(state);
  EXPECT_EQ(state["card"], "instrument");
  EXPECT_EQ(state["instrumentCard"]["plays"], 2);
}

}  // namespace
}  // namespace qt
