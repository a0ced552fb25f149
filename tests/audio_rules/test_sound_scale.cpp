/*
 * Pins how a step number becomes semitones and then a playback pitch. Negative steps leave the
 * pitch at 1, and other steps are folded onto 0 to 10 before the scale is looked up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/SoundSettings.h"

namespace qt {
namespace {

TEST(SoundScale, StepsFoldOntoTheFiveNoteScale) {
  struct Case {
    int step;
    int semitones;
  };
  // Steps 11 to 19 mirror back, so 12 acts as 20 - 12 = 8 and gives 13. From 20 on the last digit
  // decides: 25 acts as 5, 110 as 0.
  const Case cases[] = {
      {-7, 0},  {-1, 0},                                                             // no step: pitch 1
      {0, -6},  {1, -5},  {2, -1},  {3, 1},   {4, 2},   {5, 6},    {6, 7}, {7, 11},  // the scale itself
      {8, 13},  {9, 14},  {10, 18},                                                  //
      {11, 14}, {12, 13}, {15, 6},  {19, -5},                                        // back down
      {20, -6}, {25, 6},  {29, 14}, {30, -6}, {31, -5}, {110, -6},                   // wrap around
  };
  for (const auto& c : cases) EXPECT_EQ(SoundSettings::getPentatonic(c.step), c.semitones) << "step " << c.step;
}

TEST(SoundScale, PitchOfAStepIsTheRoundedSemitonePower) {
  // Step 0 is -6 semitones, and 1.05946^-6 is about 0.70712.
  EXPECT_NEAR(SoundSettings::pitchOfStep(0), 0.70712f, 1e-4f);
  EXPECT_FLOAT_EQ(SoundSettings::pitchOfStep(-3), 1.0f);
  EXPECT_FLOAT_EQ(SoundSettings::pitchOfStep(12), std::pow(1.05946f, 13.0f));
  EXPECT_FLOAT_EQ(SoundSettings::pitchOfStep(25), SoundSettings::pitchOfStep(5));
  EXPECT_NEAR(SoundSettings::pitchOfStep(10), 2.8284f, 1e-3f);
}

}  // namespace
}  // namespace qt
