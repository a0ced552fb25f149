/*
 * Loads a bank from inline JSON and checks that calls by key reach the right sound. The fake
 * output records the resulting plays and ambience players, while the log shows failed lookups.
 * Loading comes first, since it also creates the ambience players whose handles the sounds keep.
 */
#include <gtest/gtest.h>

#include "FakeSoundOutput.h"
#include "audio/SoundBank.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace qt {
namespace {

class SoundBankTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Random::seed(3);
    // Five definitions, four sounds: Broken has a number where a list of clips belongs. The second
    // MoonStart is kept, but lookups stop at the first.
    bank.load({{"MoonStart", R"({"channel": "SFX", "clips": ["Sound/Clips/MoonStart_0"], "volumeFixed": 0.4})"},
               {"Broken", R"({"clips": 5})"},
               {"OceanAmbient", R"({"channel": "ElementAmbient", "clips": ["Sound/Clips/OceanAmbient_0"],
                                    "isAmbientLoop": true})"},
               {"NarrativeMetal", R"({"clips": ["Sound/Clips/NarrativeMetal_0"], "pitchMode": "Halftones",
                                      "halftonesRandom": false})"},
               {"MoonStart", R"({"clips": ["Sound/Clips/Second_0"]})"}},
              &out);
  }
  // Declared before the bank, which holds a pointer to it, so it is destroyed after the bank.
  test::FakeSoundOutput out;
  SoundBank bank;
};

TEST(SoundBankLoad, LogsTheCountOfReadableDefinitions) {
  LogCapture log;
  SoundBank bank;
  // No output is needed here, as neither readable definition is an ambience loop. An empty object
  // is a valid definition; the cut-off one is logged by name and left out of the count.
  bank.load({{"A", "{}"}, {"B", "{oops"}, {"C", "{}"}}, nullptr);
  EXPECT_TRUE(log.contains("[SoundManager] loaded 2 sounds!"));
  EXPECT_TRUE(log.contains("[SoundSetup] B:"));
  EXPECT_EQ(bank.settings().size(), 2u);
}

TEST_F(SoundBankTest, LooksUpTheFirstExactMatch) {
  ASSERT_EQ(bank.settings().size(), 4u);
  const auto* moon = bank.getSoundSettings("MoonStart");
  ASSERT_NE(moon, nullptr);
  EXPECT_EQ(moon->soundSetup.clips[0], "Sound/Clips/MoonStart_0");
  // The same address, not a copy: the setup lives inside its settings.
  EXPECT_EQ(bank.getSoundSetup("MoonStart"), &moon->soundSetup);

  LogCapture log;
  EXPECT_EQ(bank.getSoundSettings("moonstart"), nullptr);
  EXPECT_EQ(bank.getSoundSettings("Broken"), nullptr);
  EXPECT_EQ(bank.getSoundSetup("MoonStar"), nullptr);
  // Wrong case and the unreadable definition make two misses. The failed setup lookup logs its own
  // message and does not add to this count.
  EXPECT_EQ(log.count("[SoundManager] No SoundSettings for this key found."), 2u);
  EXPECT_EQ(log.count("[SoundManager] No SoundSetup for this key found."), 1u);
}

TEST_F(SoundBankTest, KeyOperationsReachTheirSound) {
  bank.play("MoonStart");
  ASSERT_EQ(out.played.size(), 1u);
  EXPECT_EQ(out.played[0].clip, "Sound/Clips/MoonStart_0");
  EXPECT_EQ(out.played[0].channel, "SFX");
  EXPECT_FLOAT_EQ(out.played[0].volume, 0.4f);

  // The walk gives steps 0 and 1, and the reset brings it back to 0. The explicit 12 folds to step
  // 8, because the scale turns at 10 and 20 - 12 = 8.
  bank.play("NarrativeMetal");
  bank.play("NarrativeMetal");
  bank.pentatonicCounterReset("NarrativeMetal");
  bank.play("NarrativeMetal");
  bank.play("NarrativeMetal", 12);
  EXPECT_FLOAT_EQ(out.played[1].pitch, SoundSettings::pitchOfStep(0));
  EXPECT_FLOAT_EQ(out.played[2].pitch, SoundSettings::pitchOfStep(1));
  EXPECT_FLOAT_EQ(out.played[3].pitch, SoundSettings::pitchOfStep(0));
  EXPECT_FLOAT_EQ(out.played[4].pitch, SoundSettings::pitchOfStep(8));

  LogCapture log;
  bank.play("Nothing");
  bank.ambientPlay("Nothing");
  EXPECT_EQ(out.played.size(), 5u);
  EXPECT_EQ(log.count("No SoundSettings"), 2u);
}

TEST_F(SoundBankTest, EveryAmbienceGetsItsOwnPlayerAndFadesByFrame) {
  ASSERT_EQ(out.players.size(), 1u);
  EXPECT_EQ(out.players[0].name, "OceanAmbient");
  EXPECT_EQ(bank.getSoundSettings("OceanAmbient")->ambienceAudioSource, 0);
  // One-shots get no ambience player and keep -1.
  EXPECT_EQ(bank.getSoundSettings("MoonStart")->ambienceAudioSource, -1);

  bank.ambientPlay("OceanAmbient");
  EXPECT_TRUE(out.players[0].playing);
  // Eight frames of 0.5 s make up the 4 s, which reaches the default volume, since the definition
  // names none.
  for (int i = 0; i < 8; ++i) bank.updateAmbience(0.5f);  // the default 4 s fade in
  EXPECT_FLOAT_EQ(out.players[0].volume, 0.5f);
  bank.ambientStop("OceanAmbient");
  for (int i = 0; i < 4; ++i) bank.updateAmbience(0.5f);  // the default 2 s fade out reaches zero
  EXPECT_TRUE(out.players[0].playing);
  // The volume was exactly zero and the loop still running; one more frame takes it below zero,
  // and that stops the player.
  bank.updateAmbience(0.5f);
  EXPECT_FALSE(out.players[0].playing);
}

TEST(VocabularyClipPath, IsUnderTheVocabularyFolder) {
  EXPECT_EQ(VocabularyClip::getPath("kawa"), "Sound/Vocabulary/kawa");
}

}  // namespace
}  // namespace qt
