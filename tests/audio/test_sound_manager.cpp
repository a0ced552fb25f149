/*
 * Checks the sound manager in headless scenes: loading, play counting, reuse of pooled players,
 * the sound switch and the list of ambiences to stop, along with the mixer's decibel maths. The
 * fixture tests build a scene, attach a manager and read the counters of its output. Settings and
 * mixer values outlive a scene, so the fixture puts the sound switch back and returns the master
 * to 0 dB after each test.
 */
#include <gtest/gtest.h>

#include "audio/ArrivalSounds.h"
#include "audio/SoundManager.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/audio/Audio.h"
#include "progress/SaveData.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

// A headless scene with the build's generated sound definitions.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { savedEnabled_ = SaveData::runtime.settings.soundEnabled; }
  void TearDown() override {
    SaveData::runtime.settings.soundEnabled = savedEnabled_;
    AudioDevice::setFloat("MasterVolume", 0.0f);
  }
  // The component lives in the given scene, so the reference must not outlive it.
  SoundManager& create(Scene& scene) { return *scene.createObject("SoundManager")->addComponent<SoundManager>(); }
  bool savedEnabled_ = true;
};

TEST_F(SoundManagerTest, HeadlessLoadsEverySetupAndStillCountsPlays) {
  test::TestEnvironment env("sound-manager");
  Scene scene;
  // Capturing starts before the manager exists, because the "loaded" line is logged while it is
  // being created.
  LogCapture log;
  SoundManager& manager = create(scene);
  const size_t setups = Resources::listFolder("Sound/Setups", ".json").size();
  ASSERT_GT(setups, 30u) << "the build generates the definitions into the assets folder";
  EXPECT_TRUE(log.contains("[SoundManager] loaded " + std::to_string(setups) + " sounds!"));
  EXPECT_FALSE(AudioDevice::isOpen()) << "headless runs open no device";

  PooledSoundOutput& out = *manager.output();
  EXPECT_EQ(out.poolSize(), 20);
  EXPECT_EQ(out.ambienceCount(), 5);

  manager.play("AnyTap");
  manager.play("MoonStart", 4);
  manager.playVocabulary("voc_umi", 0.7f);
  manager.play("NoSuchKey");
  // Four calls but three plays: the unknown key is not counted.
  EXPECT_EQ(out.playCount(), 3);
  // Silent one-shots end at once, so the same players come back every frame.
  test::stepFrames(scene, 1);
  EXPECT_EQ(out.busyCount(), 0);
  // Thirty plays exceed the pool of 20, so this only holds if finished players are reused. With
  // the three plays above the total comes to 33.
  for (int i = 0; i < 30; ++i) {
    manager.play("AnyTap");
    test::stepFrames(scene, 1);
  }
  EXPECT_EQ(out.poolSize(), 20);
  EXPECT_EQ(out.playCount(), 33);
}

struct SwitchCase {
  bool enabled;
  // Expected MasterVolume once the manager has been created.
  float masterDb;
};

TEST_F(SoundManagerTest, SoundSwitchMutesTheMasterAndKeepsOneShotsButNoAmbience) {
  for (const SwitchCase c : {SwitchCase{true, 0.0f}, SwitchCase{false, -80.0f}}) {
    SCOPED_TRACE(c.enabled ? "sound on" : "sound off");
    test::TestEnvironment env("sound-switch");
    // The mixer is checked right after creation with no frame in between, so the switch has to be
    // set first.
    SaveData::runtime.settings.soundEnabled = c.enabled;
    Scene scene;
    SoundManager& manager = create(scene);
    // The fallback of 1 matches neither case, so a missing value fails as well.
    EXPECT_EQ(AudioDevice::getFloat("MasterVolume").value_or(1.0f), c.masterDb);
    EXPECT_FLOAT_EQ(AudioDevice::channelGain("SFX"), c.enabled ? 1.0f : 0.0f);

    SoundBank& bank = manager.bank();
    SoundSettings* ocean = bank.getSoundSettings("OceanAmbient");
    SoundSettings* arrival = bank.getSoundSettings("ToElement");
    ASSERT_TRUE(ocean && arrival);
    ArrivalSounds::play(bank, {arrival}, {ocean}, ArrivalSounds::getStopAmbients(bank, {ocean}), c.enabled);
    // With sound on the ocean ambience starts too, yet the count stays at 1: playCount covers
    // one-shots, not ambiences.
    EXPECT_EQ(manager.output()->playCount(), 1) << "arrival sounds play either way";
    EXPECT_EQ(ocean->ambientActive, c.enabled);
    EXPECT_EQ(manager.output()->isPlaying(ocean->ambienceAudioSource), c.enabled);
    // Ambience fades in from silence, so its volume is looked at after sixty frames and not at
    // once.
    test::stepFrames(scene, 60);
    EXPECT_EQ(ocean->ambientVolume > 0.0f, c.enabled);
  }
}

TEST_F(SoundManagerTest, StopListLeavesOutTheStartedAmbience) {
  test::TestEnvironment env("sound-stops");
  Scene scene;
  SoundBank& bank = create(scene).bank();
  SoundSettings* ocean = bank.getSoundSettings("OceanAmbient");
  const auto stops = ArrivalSounds::getStopAmbients(bank, {ocean});
  std::vector<std::string> names;
  for (SoundSettings* s : stops) names.push_back(s->name());
  // Order counts as well: the ambiences other than the ocean, in a fixed sequence.
  EXPECT_EQ(names,
            (std::vector<std::string>{"OverviewAmbient", "CrossingLinesAmbient", "ParticlesAmbient", "WorldAmbient"}));
}

TEST(AudioMixerTest, DecibelValuesBecomeChannelGains) {
  AudioDevice::setFloat("MasterVolume", 0.0f);
  ASSERT_TRUE(AudioDevice::setFloat("GameAmbientVolume", -6.0f));
  // A gain is 10^(dB / 20), so -6 dB gives about 0.501; with the master at -6 dB too, 0.501 *
  // 0.501 is about 0.251.
  EXPECT_NEAR(AudioDevice::channelGain("GameAmbient"), 0.501f, 0.001f);
  EXPECT_FLOAT_EQ(AudioDevice::channelGain("SFX"), 1.0f);
  ASSERT_TRUE(AudioDevice::setFloat("MasterVolume", -6.0f));
  EXPECT_NEAR(AudioDevice::channelGain("GameAmbient"), 0.251f, 0.001f) << "master and channel multiply";
  // At -80 dB the formula would give 0.0001, but the gain has to be exactly zero, so that
  // switching sound off is true silence.
  EXPECT_FLOAT_EQ(AudioDevice::decibelToGain(-80.0f), 0.0f);
  EXPECT_FLOAT_EQ(AudioDevice::decibelToGain(-200.0f), 0.0f);

  LogCapture log;
  EXPECT_FALSE(AudioDevice::setFloat("LoudnessVolume", 0.0f));
  // A bare channel name is refused; the mixer value is called "MasterVolume".
  EXPECT_FALSE(AudioDevice::setFloat("Master", 0.0f));
  EXPECT_TRUE(log.contains("[AudioDevice] no mixer value LoudnessVolume"));
  EXPECT_FALSE(AudioDevice::getFloat("Nothing").has_value());
  // This test runs without the fixture, so it resets the shared mixer itself.
  AudioDevice::setFloat("MasterVolume", 0.0f);
  AudioDevice::setFloat("GameAmbientVolume", 0.0f);
}

}  // namespace
}  // namespace qt
