/*
 * Checks how sound definitions are read from JSON, written back and kept within bounds, then plays
 * halftone sounds into a fake output. The reader takes a name and a JSON text: a wrong type yields
 * no setup and one logged line, while a number out of range yields a corrected setup and a
 * warning. The writer leaves the name out, since the reader gets it as a separate argument. The
 * last test chains both halves, from authored text to the pitches that are played.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "FakeSoundOutput.h"
#include "audio/SoundSettings.h"
#include "audio/SoundSetup.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace qt {
namespace {

TEST(SoundSetupJson, MissingFieldsKeepTheDefaults) {
  const auto setup = readSoundSetup("AnyTap", "{}");
  ASSERT_TRUE(setup);
  // Comparing with a fresh setup covers every field at once, but a changed default would alter
  // both sides alike. The literal values below are what pins the defaults.
  SoundSetup expected;
  expected.name = "AnyTap";
  EXPECT_EQ(*setup, expected);
  EXPECT_EQ(setup->pitchMode, PitchMode::Fixed);
  EXPECT_FLOAT_EQ(setup->pitchFixed, 1.0f);
  EXPECT_TRUE(setup->halftonesRandom);
  EXPECT_EQ(setup->halftonesVariations, 11);
  EXPECT_EQ(setup->pitchRange, Vector2(0.9f, 1.2f));
  EXPECT_FLOAT_EQ(setup->volumeFixed, 0.5f);
  EXPECT_EQ(setup->volumeRange, Vector2(0.1f, 0.3f));
  EXPECT_FALSE(setup->isAmbientLoop);
  EXPECT_FLOAT_EQ(setup->ambientFadeInSeconds, 4.0f);
  EXPECT_FLOAT_EQ(setup->ambientFadeOutSeconds, 2.0f);
}

TEST(SoundSetupJson, WritesEveryFieldInOrderAndReadsItBack) {
  // The fields whose defaults are pinned above get other values here, so one that is lost in
  // writing or reading falls back to its default and fails the final comparison.
  SoundSetup setup;
  setup.name = "OceanAmbient";
  setup.channel = "ElementAmbient";
  setup.clips = {"Sound/Clips/OceanAmbient_0", "Sound/Clips/OceanAmbient_1"};
  setup.pitchMode = PitchMode::Halftones;
  setup.pitchFixed = 0.75f;
  setup.halftonesRandom = false;
  setup.halftonesVariations = 7;
  setup.pitchRange = {0.95f, 1.05f};
  setup.volumeMode = VolumeMode::Range;
  setup.volumeFixed = 0.25f;
  setup.volumeRange = {0.125f, 0.375f};
  setup.isAmbientLoop = true;
  setup.ambientFadeInSeconds = 1.5f;
  setup.ambientFadeOutSeconds = 0.5f;

  const auto j = toJson(setup);
  std::vector<std::string> keys;
  // A JSON type that sorts its keys would put ambientFadeInSeconds first and fail the order check.
  for (const auto& item : j.items()) keys.push_back(item.key());
  const std::vector<std::string> order = {"channel",
                                          "clips",
                                          "pitchMode",
                                          "pitchFixed",
                                          "halftonesRandom",
                                          "halftonesVariations",
                                          "pitchRange",
                                          "volumeMode",
                                          "volumeFixed",
                                          "volumeRange",
                                          "isAmbientLoop",
                                          "ambientFadeInSeconds",
                                          "ambientFadeOutSeconds"};
  EXPECT_EQ(keys, order);
  EXPECT_EQ(j["pitchMode"], "Halftones");
  // Widening the float 0.95 straight to double would print 0.949999988079071.
  EXPECT_EQ(j["pitchRange"]["x"].dump(), "0.95") << "floats are written as typed";
  EXPECT_FALSE(j.contains("name"));

  const auto back = readSoundSetup("OceanAmbient", j.dump(4));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, setup);
}

TEST(SoundSetupJson, AcceptsModeNumbersAndVectorPairs) {
  // Modes may be numbers or names, and a vector may be an [x, y] pair or an object. Here 2 stands
  // for the Range pitch mode.
  const auto setup = readSoundSetup("X", R"({"pitchMode": 2, "volumeMode": "Range", "pitchRange": [0.5, 2],
                                             "volumeRange": {"y": 0.9}})");
  ASSERT_TRUE(setup);
  EXPECT_EQ(setup->pitchMode, PitchMode::Range);
  EXPECT_EQ(setup->volumeMode, VolumeMode::Range);
  EXPECT_EQ(setup->pitchRange, Vector2(0.5f, 2.0f));
  // Only y was given, so x keeps its default of 0.1.
  EXPECT_EQ(setup->volumeRange, Vector2(0.1f, 0.9f));
}

TEST(SoundSetupJson, WrongTypesFailWithOneLineNamingTheField) {
  struct Case {
    const char* text;
    const char* fragment;
  };
  // The near misses matter most. Number 2 is a valid pitchMode but not a volumeMode, 4.5 is
  // refused where a whole number is needed, 1 is not accepted as a boolean, and an explicit null
  // is an error although a missing field is fine. A vector names its faulty member, as in
  // volumeRange.x.
  const Case cases[] = {
      {"not json", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {R"({"channel": 3})", "channel"},
      {R"({"clips": "Sound/Clips/A_0"})", "clips"},
      {R"({"clips": ["Sound/Clips/A_0", 4]})", "clips"},
      {R"({"pitchMode": "Sideways"})", "pitchMode"},
      {R"({"pitchMode": 3})", "pitchMode"},
      {R"({"volumeMode": 2})", "volumeMode"},
      {R"({"pitchFixed": "high"})", "pitchFixed"},
      {R"({"halftonesRandom": 1})", "halftonesRandom"},
      {R"({"halftonesVariations": 4.5})", "halftonesVariations"},
      {R"({"pitchRange": [1]})", "pitchRange"},
      {R"({"volumeRange": {"x": "low"}})", "volumeRange.x"},
      {R"({"isAmbientLoop": "yes"})", "isAmbientLoop"},
      {R"({"ambientFadeOutSeconds": null})", "ambientFadeOutSeconds"},
  };
  for (const auto& c : cases) {
    // A new capture for each case, so that the single expected line belongs to this text.
    LogCapture log;
    EXPECT_FALSE(readSoundSetup("Bad", c.text)) << c.text;
    // Stops the test here on a mismatch, because the next checks read the first line.
    ASSERT_EQ(log.lines().size(), 1u) << c.text;
    EXPECT_TRUE(log.contains("[SoundSetup] Bad: ")) << log.lines()[0];
    EXPECT_TRUE(log.contains(c.fragment)) << log.lines()[0];
  }
}

// Authored numbers beyond what a sound can use are brought to the nearest
// bound as they are read, with one warning; in range they stay as written.
TEST(SoundSetupJson, NumbersAreBoundedWhenRead) {
  const struct {
    // Pasted between braces below, so one entry may hold several members.
    std::string field;  // JSON members
    int variations;
    // Columns for fields that the entry does not name hold the defaults: 11 variations, pitch 1,
    // volume 0.5 and a fade of 4 seconds.
    float pitch, volume, fadeIn;
    // A value exactly on a bound, such as volume 1 or fade 0, counts as in range and gives no
    // warning.
    bool warned;
  } cases[] = {
      {R"("halftonesVariations": 7)", 7, 1.0f, 0.5f, 4.0f, false},
      {R"("halftonesVariations": -2147483648)", 1, 1.0f, 0.5f, 4.0f, true},
      {R"("halftonesVariations": 0)", 1, 1.0f, 0.5f, 4.0f, true},
      {R"("halftonesVariations": 2147483647)", 11, 1.0f, 0.5f, 4.0f, true},
      {R"("halftonesVariations": 12)", 11, 1.0f, 0.5f, 4.0f, true},
      {R"("pitchFixed": 0)", 11, 0.01f, 0.5f, 4.0f, true},
      {R"("pitchFixed": 1e300)", 11, 16.0f, 0.5f, 4.0f, true},
      {R"("volumeFixed": -3, "ambientFadeInSeconds": -1)", 11, 1.0f, 0.0f, 0.0f, true},
      {R"("volumeFixed": 1, "ambientFadeInSeconds": 0)", 11, 1.0f, 1.0f, 0.0f, false},
  };
  // The extremes test the order of work too: 1e300 does not fit a float, yet it must come out as
  // 16 and not as infinity, and the smallest and largest int must end at 1 and 11.
  for (const auto& c : cases) {
    LogCapture log;
    const auto setup = readSoundSetup("Bounded", "{" + c.field + "}");
    ASSERT_TRUE(setup) << c.field;
    EXPECT_EQ(setup->halftonesVariations, c.variations) << c.field;
    EXPECT_FLOAT_EQ(setup->pitchFixed, c.pitch) << c.field;
    EXPECT_FLOAT_EQ(setup->volumeFixed, c.volume) << c.field;
    EXPECT_FLOAT_EQ(setup->ambientFadeInSeconds, c.fadeIn) << c.field;
    // The captured log is checked both ways, so a needless warning for a valid value fails too.
    EXPECT_EQ(log.contains("[SoundSetup] Bounded: "), c.warned) << c.field;
  }
}

// A halftone sound authored with any step count plays notes of the scale,
// stepping or at random, and the walk never leaves the steps in use.
TEST(SoundSetupJson, AnyAuthoredStepCountPlaysOnTheScale) {
  // Floats are looked up by exact equality, which works because a played note should come from the
  // same pitchOfStep call that filled this set.
  std::set<float> scale;
  for (int s = 0; s <= 10; ++s) scale.insert(SoundSettings::pitchOfStep(s));
  for (const char* variations : {"-2147483648", "-1", "0", "1", "3", "2147483647"}) {
    for (const char* random : {"true", "false"}) {
      LogCapture log;
      // The text is joined by hand so that the counts enter it as bare JSON numbers, just as an
      // author would write them.
      const auto setup = readSoundSetup("MoonStart", std::string(R"({"clips": ["Sound/Clips/MoonStart_0"],)") +
                                                         R"("pitchMode": "Halftones", "halftonesRandom": )" + random +
                                                         R"(, "halftonesVariations": )" + variations + "}");
      ASSERT_TRUE(setup) << variations;
      // Seeded again for every combination, so a failure repeats whichever case ran before it.
      Random::seed(7);
      test::FakeSoundOutput out;
      // The sound keeps a pointer to the output, so it is declared after it and destroyed first.
      SoundSettings sound(*setup, &out);
      std::set<float> heard;
      // Sixty plays go round the longest walk of 11 steps more than five times, enough to show a
      // counter running off the end.
      for (int i = 0; i < 60; ++i) sound.play();
      for (const auto& p : out.played) heard.insert(p.pitch);
      for (float pitch : heard) EXPECT_EQ(scale.count(pitch), 1u) << variations << " " << random << ": " << pitch;
      // The bounded count is the limit, not the authored one: "-1" becomes 1 and allows a single
      // pitch, "3" allows up to three. Random choice may hear fewer, hence no exact match.
      EXPECT_LE(heard.size(), static_cast<size_t>(setup->halftonesVariations)) << variations << " " << random;
      // The counter must stay a valid step after the last play too, as the next play starts from
      // it.
      EXPECT_GE(sound.pentatonicCounter, 0) << variations;
      EXPECT_LT(sound.pentatonicCounter, setup->halftonesVariations) << variations;
    }
  }
}

}  // namespace
}  // namespace qt
