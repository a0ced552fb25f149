/*
 * Drives the player pool with fake players, so a test decides when a sound ends. The pool gets its
 * players from a factory that also records them, which lets a test reach the player behind a pool
 * index. A test plays sounds, clears a fake's playing flag, and calls update() so that the pool
 * takes the player back. Ambience players come from the same factory but are kept apart from the
 * pool's counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "audio/PooledSoundOutput.h"

namespace qt {
namespace {

// A player that keeps playing until the test lets it finish.
struct FakePlayer : SoundPlayer {
  // Leaves the player stopped, so play() has to follow. The plays counter is kept across setups
  // and thus shows reuse.
  void setup(const std::string& c, float p, float v, const std::string& ch, bool l) override {
    clip = c;
    pitch = p;
    volume = v;
    channel = ch;
    loop = l;
    playing = false;
  }
  void setVolume(float v) override { volume = v; }
  void play() override {
    playing = true;
    ++plays;
  }
  void stop() override { playing = false; }
  bool isPlaying() const override { return playing; }

  std::string clip, channel;
  float pitch = 0, volume = 0;
  bool loop = false, playing = false;
  int plays = 0;
};

class SoundPoolTest : public ::testing::Test {
 protected:
  // The pool owns the player; the raw pointer kept here is valid while that pool lives. The
  // fixture must outlive the factory, which captures it.
  PooledSoundOutput::PlayerFactory factory() {
    return [this] {
      auto p = std::make_unique<FakePlayer>();
      made.push_back(p.get());
      return p;
    };
  }
  std::vector<FakePlayer*> made;  // in creation order; the pool's players come first
};

TEST_F(SoundPoolTest, GrowsPastTheMinimumWhenAllAreBusyAndReusesFinishedPlayers) {
  PooledSoundOutput out(factory(), 20);
  ASSERT_EQ(out.poolSize(), 20);
  EXPECT_EQ(out.availableCount(), 20);

  std::set<int> used;
  // The first 20 plays use up the initial players, and the other 5 force the pool to grow.
  for (int i = 0; i < 25; ++i) {
    out.playInPool(1.0f, 0.5f, "Sound/Clips/AnyTap_0", "SFX");
    used.insert(out.lastPoolPlayer());
  }
  EXPECT_EQ(out.poolSize(), 25) << "five players added while all were busy";
  EXPECT_EQ(used.size(), 25u) << "no busy player is handed out twice";
  EXPECT_EQ(out.busyCount(), 25);
  EXPECT_EQ(out.playCount(), 25);

  // Players 3 and 7 finish; the next frame hands them out again before growing.
  made[3]->playing = false;
  made[7]->playing = false;
  out.update();
  EXPECT_EQ(out.availableCount(), 2);
  out.playInPool(1.0f, 0.5f, "Sound/Clips/AnyTap_0", "SFX");
  out.playInPool(1.0f, 0.5f, "Sound/Clips/AnyTap_0", "SFX");
  // Either of the two may come last. The play counts below prove that both were reused once.
  EXPECT_EQ(std::set<int>({3, 7}).count(out.lastPoolPlayer()), 1u);
  EXPECT_EQ(made[3]->plays, 2);
  EXPECT_EQ(made[7]->plays, 2);
  EXPECT_EQ(out.poolSize(), 25) << "free players are reused, not added";
  // All 25 are busy again, so this play has to add a player.
  out.playInPool(1.0f, 0.5f, "Sound/Clips/AnyTap_0", "SFX");
  EXPECT_EQ(out.poolSize(), 26);

  // The pool never shrinks, even when everything has finished.
  for (FakePlayer* p : made) p->playing = false;
  out.update();
  EXPECT_EQ(out.poolSize(), 26);
  EXPECT_EQ(out.availableCount(), 26);
  EXPECT_EQ(out.busyCount(), 0);
}

TEST_F(SoundPoolTest, FreePlayerStartedFromElsewhereCountsAsBusy) {
  PooledSoundOutput out(factory(), 2);
  // Started behind the pool's back: update() must notice it and move it to the busy side, or the
  // next play would cut it off.
  made[0]->playing = true;
  out.update();
  EXPECT_EQ(out.busyCount(), 1);
  out.playInPool(1.0f, 1.0f, "c", "SFX");
  EXPECT_EQ(out.lastPoolPlayer(), 1);
}

TEST_F(SoundPoolTest, PlaysAreSetUpOneShotAndDirectPlaysUseTheReverbChannel) {
  PooledSoundOutput out(factory(), 1);
  out.playInPool(1.25f, 0.3f, "Sound/Clips/MoonStart_1", "SFX");
  EXPECT_EQ(made[0]->clip, "Sound/Clips/MoonStart_1");
  EXPECT_FLOAT_EQ(made[0]->pitch, 1.25f);
  EXPECT_FLOAT_EQ(made[0]->volume, 0.3f);
  EXPECT_EQ(made[0]->channel, "SFX");
  EXPECT_FALSE(made[0]->loop);

  // The overload without pitch and channel takes the volume first, then fills in pitch 1 and the
  // Reverb channel. The first player is still busy, so a second one is made.
  out.playInPool(0.8f, "Sound/Vocabulary/voc_umi");
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[1]->clip, "Sound/Vocabulary/voc_umi");
  EXPECT_FLOAT_EQ(made[1]->pitch, 1.0f);
  EXPECT_FLOAT_EQ(made[1]->volume, 0.8f);
  EXPECT_EQ(made[1]->channel, "Reverb");
  EXPECT_FALSE(made[1]->loop);
}

TEST_F(SoundPoolTest, AmbiencePlayersLoopTheirFirstClipOutsideThePool) {
  PooledSoundOutput out(factory(), 3);
  SoundSetup setup;
  setup.name = "OceanAmbient";
  setup.channel = "ElementAmbient";
  setup.clips = {"Sound/Clips/OceanAmbient_0", "Sound/Clips/Other"};
  setup.pitchFixed = 0.9f;
  setup.volumeFixed = 0.6f;
  const int handle = out.createAmbiencePlayer(setup);
  // Creating the ambience player called the factory last, so its fake is at the back, behind the
  // pool's three.
  FakePlayer* loop = made.back();
  EXPECT_EQ(loop->clip, "Sound/Clips/OceanAmbient_0");
  EXPECT_TRUE(loop->loop);
  EXPECT_FLOAT_EQ(loop->pitch, 0.9f);
  EXPECT_FALSE(out.isPlaying(handle)) << "created stopped";
  out.start(handle);
  // Replaces the volume from the setup, which is how a fade drives a running loop.
  out.setVolume(handle, 0.2f);
  EXPECT_TRUE(out.isPlaying(handle));
  EXPECT_FLOAT_EQ(loop->volume, 0.2f);
  EXPECT_EQ(out.poolSize(), 3);
  EXPECT_EQ(out.busyCount(), 0);

  EXPECT_FALSE(out.isPlaying(99));  // an unknown handle is logged, not a crash
  // Sounds without an ambience player carry the handle -1, so it must be harmless here.
  out.start(-1);
}

}  // namespace
}  // namespace qt
