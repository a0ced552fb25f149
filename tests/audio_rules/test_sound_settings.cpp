/*
 * Checks how one sound picks clip, pitch and volume per play, and how an ambience loop fades frame
 * by frame. Setups are built in code and handed to SoundSettings, which reports to a recording
 * fake; stepOf turns recorded pitches back into scale steps. Clip and pitch choices depend on the
 * random seed and on counters inside the sound, so the fixture seeds first. An ambience also needs
 * a player handle from the output before it can be started.
 */
#include <gtest/gtest.h>

#include <set>

#include "FakeSoundOutput.h"
#include "audio/SoundSettings.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace qt {
namespace {

// Clips are numbered from 0, so a recorded path tells which one was chosen.
SoundSetup oneShot(const std::string& name, int clipCount) {
  SoundSetup setup;
  setup.name = name;
  setup.channel = "SFX";
  for (int i = 0; i < clipCount; ++i) setup.clips.push_back("Sound/Clips/" + name + "_" + std::to_string(i));
  return setup;
}

// With random off, the sound walks through the steps in order; variations is the number of steps
// used, starting at step 0.
SoundSetup halftones(bool random, int variations) {
  SoundSetup setup = oneShot("MoonStart", 1);
  setup.pitchMode = PitchMode::Halftones;
  setup.halftonesRandom = random;
  setup.halftonesVariations = variations;
  return setup;
}

// Which scale step a pitch belongs to (steps 0..10 have distinct pitches).
int stepOf(float pitch) {
  // Returns -1 for a pitch off the scale, so a wrong pitch shows as a wrong step.
  for (int s = 0; s <= 10; ++s)
    if (std::fabs(SoundSettings::pitchOfStep(s) - pitch) < 1e-5f) return s;
  return -1;
}

class SoundSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { Random::seed(42); }
  test::FakeSoundOutput out;
};

TEST_F(SoundSettingsTest, ClipZeroFirstThenNeverTheSameTwice) {
  SoundSettings sound(oneShot("AnyTap", 3), &out);
  std::set<std::string> heard;
  // With 300 plays and three clips, the set check below can expect to hear them all.
  for (int i = 0; i < 300; ++i) sound.play();
  ASSERT_EQ(out.played.size(), 300u);
  EXPECT_EQ(out.played[0].clip, "Sound/Clips/AnyTap_0");
  for (size_t i = 1; i < out.played.size(); ++i) {
    ASSERT_NE(out.played[i].clip, out.played[i - 1].clip) << "play " << i;
    heard.insert(out.played[i].clip);
  }
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(out.played[0].channel, "SFX");
}

TEST_F(SoundSettingsTest, ASingleClipAlwaysPlays) {
  SoundSettings sound(oneShot("StartGong", 1), &out);
  // With one clip the rule against repeats has to give way.
  for (int i = 0; i < 5; ++i) sound.play();
  for (const auto& p : out.played) EXPECT_EQ(p.clip, "Sound/Clips/StartGong_0");
}

TEST_F(SoundSettingsTest, RandomHalftonesStartAtStepZeroAndNeverRepeat) {
  SoundSettings sound(halftones(true, 11), &out);
  for (int i = 0; i < 400; ++i) sound.play();
  EXPECT_NEAR(out.played[0].pitch, 0.7071f, 1e-3f);
  std::set<int> steps;
  for (size_t i = 0; i < out.played.size(); ++i) {
    const int step = stepOf(out.played[i].pitch);
    ASSERT_GE(step, 0) << "pitch off the scale: " << out.played[i].pitch;
    if (i > 0) {
      // Neighbouring plays must differ, while 400 plays are enough to visit all eleven steps, 0 to
      // 10.
      ASSERT_NE(step, stepOf(out.played[i - 1].pitch)) << "play " << i;
    }
    steps.insert(step);
  }
  EXPECT_EQ(steps.size(), 11u);
}

TEST_F(SoundSettingsTest, SteppingWalksUpAndBackAndRestartsOnReset) {
  struct Case {
    int variations;
    std::vector<int> steps;
  };
  // The walk turns at the last step without playing it twice: four variations peak at 3 and repeat
  // after 2 * 3 = 6 plays.
  const Case cases[] = {
      {11, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 8}},
      {4, {0, 1, 2, 3, 2, 1, 0, 1, 2}},
      {2, {0, 1, 0, 1}},
  };
  for (const auto& c : cases) {
    out.played.clear();
    SoundSettings sound(halftones(false, c.variations), &out);
    for (size_t i = 0; i < c.steps.size(); ++i) sound.play();
    std::vector<int> heard;
    for (const auto& p : out.played) heard.push_back(stepOf(p.pitch));
    EXPECT_EQ(heard, c.steps) << "variations " << c.variations;

    // The eleven-step walk was on its way down (10, 9, 8), so hearing 0 and then 1 shows that the
    // reset restores the direction too.
    sound.pentatonicCounterReset();
    out.played.clear();
    sound.play();
    sound.play();
    EXPECT_EQ(stepOf(out.played[0].pitch), 0);
    EXPECT_EQ(stepOf(out.played[1].pitch), 1);
  }
}

TEST_F(SoundSettingsTest, PlayWithIdUsesThatStepAndLeavesTheCountersAlone) {
  SoundSettings sound(halftones(false, 11), &out);
  sound.play();  // step 0, counter moves to 1
  // The ids fold onto the scale: 12 becomes step 8, 25 becomes step 5, and a negative id means
  // pitch 1.
  sound.play(12);
  sound.play(25);
  sound.play(-4);
  sound.play();  // the walk carries on at step 1
  ASSERT_EQ(out.played.size(), 5u);
  EXPECT_FLOAT_EQ(out.played[1].pitch, SoundSettings::pitchOfStep(8));
  EXPECT_FLOAT_EQ(out.played[2].pitch, SoundSettings::pitchOfStep(5));
  EXPECT_FLOAT_EQ(out.played[3].pitch, 1.0f);
  EXPECT_EQ(stepOf(out.played[4].pitch), 1);
  // Still at its initial -1: this index belongs to the random choice, and a play with an id must
  // not touch it there either.
  EXPECT_EQ(sound.lastHalftoneIndex, -1);

  SoundSettings random(halftones(true, 11), &out);
  random.play(3);
  EXPECT_EQ(random.lastHalftoneIndex, -1);
}

TEST_F(SoundSettingsTest, PitchAndVolumeModes) {
  SoundSetup fixed = oneShot("ToWorld", 1);
  fixed.pitchFixed = 0.8f;
  fixed.volumeFixed = 0.35f;
  SoundSettings fixedSound(fixed, &out);
  fixedSound.play();
  EXPECT_FLOAT_EQ(out.played.back().pitch, 0.8f);
  EXPECT_FLOAT_EQ(out.played.back().volume, 0.35f);

  SoundSetup ranged = oneShot("TextCrumble", 2);
  ranged.pitchMode = PitchMode::Range;
  ranged.pitchRange = {0.9f, 1.1f};
  ranged.volumeMode = VolumeMode::Range;
  ranged.volumeRange = {0.2f, 0.3f};
  SoundSettings rangedSound(ranged, &out);
  std::set<float> pitches;
  for (int i = 0; i < 100; ++i) {
    rangedSound.play();
    const auto& p = out.played.back();
    ASSERT_GE(p.pitch, 0.9f);
    ASSERT_LE(p.pitch, 1.1f);
    ASSERT_GE(p.volume, 0.2f);
    ASSERT_LE(p.volume, 0.3f);
    pitches.insert(p.pitch);
  }
  // Many different values show that the pitch is drawn anew per play from within the range, not
  // just from its ends.
  EXPECT_GT(pitches.size(), 50u);
}

TEST_F(SoundSettingsTest, NoClipsLogsAndPlaysNothing) {
  LogCapture log;
  SoundSettings sound(halftones(false, 11), &out);
  // Cleared after construction, so the check has to happen at play time. The step counter stays at
  // 0, because a play without clips must not advance the walk.
  sound.soundSetup.clips.clear();
  sound.play();
  sound.play(3);
  EXPECT_TRUE(out.played.empty());
  EXPECT_EQ(log.count("MoonStart has no AudioClips loaded!"), 2u);
  EXPECT_EQ(sound.pentatonicCounter, 0);
}

class AmbienceTest : public ::testing::Test {
 protected:
  // Binary-exact numbers: each frame in adds 1/64, each frame out takes 1/32.
  static constexpr float DT = 0.125f;
  void SetUp() override {
    // Per frame the volume changes by full volume * DT / fade seconds: 0.5 * 0.125 / 4 = 1/64 in
    // and 0.5 * 0.125 / 2 = 1/32 out.
    SoundSetup setup = oneShot("OceanAmbient", 1);
    setup.isAmbientLoop = true;
    setup.volumeFixed = 0.5f;
    setup.ambientFadeInSeconds = 4.0f;
    setup.ambientFadeOutSeconds = 2.0f;
    sound = std::make_unique<SoundSettings>(setup, &out);
    // No bank is involved here, so the test assigns the handle itself; it is 0, the first player.
    sound->ambienceAudioSource = out.createAmbiencePlayer(setup);
  }
  const test::FakeSoundOutput::Player& player() const { return out.players.at(0); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) sound->updateAmbience(DT);
  }
  test::FakeSoundOutput out;
  std::unique_ptr<SoundSettings> sound;
};

TEST_F(AmbienceTest, FadesInOverItsSecondsAndHoldsFullVolume) {
  sound->ambientPlay();
  EXPECT_TRUE(player().playing);
  frames(16);  // 2 s of 4
  EXPECT_FLOAT_EQ(player().volume, 0.25f);
  frames(16);
  EXPECT_FLOAT_EQ(player().volume, 0.5f);
  // Extra frames must not push the volume past 0.5.
  frames(10);
  EXPECT_FLOAT_EQ(player().volume, 0.5f);
  EXPECT_EQ(player().starts, 1);
}

TEST_F(AmbienceTest, StopRightAfterPlayFadesFromTheCurrentVolumeAndStopsBelowZero) {
  sound->ambientPlay();
  // The fade out starts from 4/64 = 1/16, not from full volume, so two frames of 1/32 bring it to
  // zero and the third goes below.
  frames(4);  // 4/64
  sound->ambientStop();
  EXPECT_TRUE(player().playing);
  frames(1);
  EXPECT_FLOAT_EQ(player().volume, 1.0f / 32.0f);
  frames(1);
  EXPECT_FLOAT_EQ(player().volume, 0.0f);
  EXPECT_TRUE(player().playing) << "exactly zero is not below zero";
  frames(1);
  EXPECT_FALSE(player().playing);
  EXPECT_EQ(player().stops, 1);
  // Once stopped, further frames neither stop the player again nor leave the volume negative.
  frames(5);
  EXPECT_EQ(player().stops, 1);
  EXPECT_FLOAT_EQ(player().volume, 0.0f);
}

TEST_F(AmbienceTest, PlayDuringFadeOutRisesAgainWithoutRestarting) {
  sound->ambientPlay();
  frames(32);
  sound->ambientStop();
  // Eight frames at 1/32 take 0.25 off the full 0.5. The new play adds 1/64 to what is left, with
  // no jump to zero and no second start.
  frames(8);  // down to 0.25
  sound->ambientPlay();
  frames(1);
  EXPECT_FLOAT_EQ(player().volume, 0.25f + 1.0f / 64.0f);
  EXPECT_EQ(player().starts, 1);
  EXPECT_EQ(player().stops, 0);
}

TEST_F(AmbienceTest, OneShotsIgnoreAmbienceCalls) {
  SoundSettings tap(oneShot("AnyTap", 1), &out);
  LogCapture log;
  tap.ambientPlay();
  tap.updateAmbience(DT);
  EXPECT_FALSE(tap.ambientActive);
  EXPECT_TRUE(log.contains("[SoundSettings] AnyTap is no ambience loop"));
  // The fixture's own player still has its initial volume, so the one-shot did not reach it.
  EXPECT_EQ(player().volume, -1.0f);
}

}  // namespace
}  // namespace qt
