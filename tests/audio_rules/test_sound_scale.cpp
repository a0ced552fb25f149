#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "audio/SoundRandom.h"
#include "audio/SoundSettings.h"
#include "platform/Random.h"

namespace qt {
namespace {

TEST(SoundScale, StepsFoldOntoTheFiveNoteScale) {
  struct Case {
    int step;
    int semitones;
  };
  const Case cases[] = {
      {-7, 0}, {-1, 0},                                                    // no step: pitch 1
      {0, -6}, {1, -5}, {2, -1}, {3, 1}, {4, 2}, {5, 6}, {6, 7}, {7, 11},  // the scale itself
      {8, 13}, {9, 14}, {10, 18},                                          //
      {11, 14}, {12, 13}, {15, 6}, {19, -5},                               // back down
      {20, -6}, {25, 6}, {29, 14}, {30, -6}, {31, -5}, {110, -6},          // wrap around
  };
  for (const auto& c : cases) EXPECT_EQ(SoundSettings::getPentatonic(c.step), c.semitones) << "step " << c.step;
}

TEST(SoundScale, PitchOfAStepIsTheRoundedSemitonePower) {
  EXPECT_NEAR(SoundSettings::pitchOfStep(0), 0.70712f, 1e-4f);
  EXPECT_FLOAT_EQ(SoundSettings::pitchOfStep(-3), 1.0f);
  EXPECT_FLOAT_EQ(SoundSettings::pitchOfStep(12), std::pow(1.05946f, 13.0f));
  EXPECT_FLOAT_EQ(SoundSettings::pitchOfStep(25), SoundSettings::pitchOfStep(5));
  EXPECT_NEAR(SoundSettings::pitchOfStep(10), 2.8284f, 1e-3f);
}

TEST(SoundRandom, EdgesAreDeterministic) {
  Random::seed(7);
  struct Case {
    int n, last, expected;
  };
  const Case cases[] = {{0, 3, 0}, {1, 0, 0}, {5, -1, 0}, {11, -1, 0}, {2, 0, 1}, {2, 1, 0}, {4, 9, 0}};
  for (const auto& c : cases) {
    for (int i = 0; i < 50; ++i)
      ASSERT_EQ(SoundRandom::excludingLastIndex(c.n, c.last), c.expected) << c.n << ", " << c.last;
  }
}

TEST(SoundRandom, NeverRepeatsAndLeansUpward) {
  Random::seed(11);
  std::map<int, int> counts;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) {
    const int pick = SoundRandom::excludingLastIndex(5, 2);
    ASSERT_NE(pick, 2);
    ASSERT_GE(pick, 0);
    ASSERT_LT(pick, 5);
    ++counts[pick];
  }
  EXPECT_EQ(counts.size(), 4u);
  const double above = static_cast<double>(counts[3] + counts[4]) / draws;
  EXPECT_NEAR(above, 0.51, 0.015);
  // last = 0 and last = n - 1 only have one side to pick from.
  for (int i = 0; i < 200; ++i) {
    EXPECT_GE(SoundRandom::excludingLastIndex(4, 0), 1);
    EXPECT_LE(SoundRandom::excludingLastIndex(4, 3), 2);
  }
}

}  // namespace
}  // namespace qt
