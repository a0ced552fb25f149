/*
 * Drives the game through the test harness and checks when arrival sounds, pop-up sounds, ambience
 * and music are heard. Most tests attach a component to the face in view, step frames and read the
 * sound output or the component's own state. The play count keeps running through a test, so it is
 * compared with a value taken beforehand. The timing tests take sixty steps as one second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/MusicSettings.h"
#include "audio/SceneAudio.h"
#include "audio/SoundManager.h"
#include "box/BoxController.h"
#include "core/FaceSize.h"
#include "platform/Random.h"
#include "platform/audio/Audio.h"
#include "tests/support/GameHarness.h"

namespace qt {
namespace {

using namespace test;

struct SceneAudio : ::testing::Test {
  GameHarness g{"scene-audio"};
  void SetUp() override {
    SaveData::runtime.settings.swipeTutorialDone = true;
    g.settle();
  }
  // A running total that already includes whatever sounded while the harness settled, so only
  // differences mean anything.
  static int plays() { return SoundManager::Instance().output()->playCount(); }
  SoundSettings* sound(const char* key) { return SoundManager::Instance().bank().getSoundSettings(key); }
};

TEST_F(SceneAudio, ArrivalFadesEveryOtherAmbienceButItsOwn) {
  const auto stops = PlayAudioAfterLoading::getStopAmbients({sound("OceanAmbient")});
  std::vector<std::string> names;
  for (SoundSettings* s : stops) names.push_back(s->name());
  EXPECT_EQ(names,
            (std::vector<std::string>{"OverviewAmbient", "CrossingLinesAmbient", "ParticlesAmbient", "WorldAmbient"}));
}

TEST_F(SceneAudio, SoundOffStillGreetsButStartsNoAmbience) {
  for (const bool enabled : {true, false}) {
    SaveData::runtime.settings.soundEnabled = enabled;
    const int before = plays();
    // The component removes itself once it has played, so this pointer must not be used after the
    // frames below.
    auto* arrival = g.box().newFace()->addComponent<PlayAudioAfterLoading>();
    arrival->setup(std::vector<std::string>{"ToOverview"}, {"OverviewAmbient"});
    g.step(2);
    // One play in both passes: the ambience started by the first pass is not part of this count.
    EXPECT_EQ(plays(), before + 1) << enabled;
    EXPECT_EQ(sound("OverviewAmbient")->ambientActive, enabled);
    EXPECT_TRUE(g.box().newFace()->getComponents<PlayAudioAfterLoading>().empty()) << "it removes itself";
    // Ends the ambience of the first pass; otherwise it would still be active when the second pass
    // expects none.
    SoundManager::Instance().ambientStop("OverviewAmbient");
  }
}

TEST(SceneAudioByHand, ArrivalWaitsWhileTheBoxIsTurnedByHand) {
  // From the overview a finger pulls the credits face in and holds it there.
  const auto plays = [] { return SoundManager::Instance().output()->playCount(); };
  // Built by hand because the start face has to be chosen before settling, and the fixture settles
  // in its SetUp.
  GameHarness turned{"scene-audio-hand"};
  SaveData::runtime.settings.swipeTutorialDone = true;
  turned.box().setStartFaceType(FaceSelector::FaceType::Overview);
  turned.settle();
  const float w = FaceSize::Instance().boxWidth();
  const int before = plays();
  // Pressing at a quarter of the width and moving to the centre turns the box far enough to show
  // the credits face, but not far enough to keep it.
  turned.press(w / 4, 0);
  turned.moveTo(0, 0, 5);
  ASSERT_TRUE(turned.box().inManualRotation());
  ASSERT_EQ(turned.face(), FaceSelector::FaceType::Credits);
  turned.step(5);
  EXPECT_EQ(plays(), before) << "no greeting while the turn may still fall back";
  // The finger is now three quarters of the box width, less 1.5, away from where it was pressed.
  turned.moveTo(-w / 2 + 1.5f, 0, 3);
  turned.release();
  turned.step();
  EXPECT_EQ(plays(), before + 1) << "let go past half-way, the credits face greets";
}

TEST_F(SceneAudio, PopupsPlayOnePerFrameLatestFirst) {
  auto* player = g.box().newFace()->addComponent<WorldAudioPlayer>();
  using T = WorldAudioPlayer::SoundType;
  // Ten sounds are queued in one frame. The first is then relabelled End, a type no other entry
  // has, so its place in the queue can be followed.
  for (int i = 0; i < 10; ++i) player->addSound(i % 2 ? T::Continued : T::Start, 0.0f);
  player->datas[0].soundType = T::End;
  const int before = plays();
  g.step();  // the first pop-up
  // Sounds leave from the back, one per frame: after the first frame nine remain, after the tenth
  // none. The step at the end of the last round runs on an empty queue and must play nothing,
  // which is why the total stays at ten.
  for (int frame = 1; frame <= 10; ++frame) {
    EXPECT_EQ(player->datas.size(), static_cast<size_t>(10 - frame)) << frame;
    EXPECT_EQ(plays(), before + frame);
    if (!player->datas.empty()) {
      EXPECT_EQ(player->datas.front().soundType, T::End) << "the first queued plays last";
    }
    g.step();
  }
  EXPECT_TRUE(player->datas.empty());
  EXPECT_EQ(plays(), before + 10);
}

TEST_F(SceneAudio, AmbienceSinksAfterThirtySecondsWithoutATouch) {
  auto* muter = g.box().newFace()->addComponent<AmbienceMuter>();
  // 1800 frames are exactly thirty seconds, and the level has not moved yet.
  g.step(60 * 30);
  EXPECT_FLOAT_EQ(muter->level(), 0.0f);
  // Five seconds and one frame later the level has come down to -15.
  g.step(60 * 5 + 1);
  EXPECT_NEAR(muter->level(), -15.0f, 1e-3f);
  // The finger stays down during the steps that follow, so a long hold has to count as touching,
  // not just its first frame.
  g.press(0, 0);
  g.step(60 * 5 + 1);
  EXPECT_NEAR(muter->level(), 0.0f, 1e-3f) << "holding a finger brings it back and keeps it";
  g.release();
}

}  // namespace
}  // namespace qt

namespace qt {
namespace {

TEST(MusicSettingsTest, NeverTheSameNoteTwiceAndAboveHalfTheTime) {
  Random::seed(11);
  int above = 0, below = 0;
  for (int i = 0; i < 4000; ++i) {
    // Visits each index from 0 to 10 in turn, so both ends of the scale are tested hundreds of
    // times.
    const int last = i % 11;
    const int next = MusicSettings::nextIndex(last);
    ASSERT_NE(next, last == 0 ? 0 : last);
    ASSERT_GE(next, 0);
    ASSERT_LE(next, 10);
    if (last == 0) {
      ASSERT_GE(next, 1);
    }
    if (last == 10) {
      ASSERT_LE(next, 9);
    }
    // The ends are left out of the tally: 0 can only go up and 10 only down, which would say
    // nothing about the preference.
    if (last > 0 && last < 10) (next > last ? above : below)++;
  }
  // About 3270 draws are counted, so chance alone moves the share by roughly 0.01 and the
  // tolerance is some three times that.
  EXPECT_NEAR(static_cast<double>(above) / (above + below), 0.51, 0.03);
}

TEST_F(SceneAudio, MusicIsSilentUntilPlayed) {
  auto* music = g.box().newFace()->addComponent<MusicSettings>();
  ASSERT_EQ(music->audioSources.size(), 11u);
  // One source per scale step, each tuned in advance: index 8 has the 13 semitones of step 8.
  EXPECT_NEAR(music->audioSources[8]->pitch(), std::pow(1.05946f, 13.0f), 1e-3f);
  g.step(60 * 6);
  EXPECT_EQ(music->notesPlayed, 0);
  music->musicPlay();
  // Marks where the music begins in the record, so that earlier sounds are not searched.
  const size_t before = SoundManager::Instance().output()->played().size();
  g.step(60 * 12);
  // Twelve seconds leave room for a varying number of notes, so a range is checked here and the
  // exact number against the record below.
  EXPECT_GE(music->notesPlayed, 2);
  EXPECT_LE(music->notesPlayed, 8);
  // Each note is heard, so the run's record lists it with its clip and pitch.
  const auto& played = SoundManager::Instance().output()->played();
  int notes = 0;
  for (size_t i = before; i < played.size(); ++i) {
    // Other sounds may be recorded in the same stretch; the clip tells the music's notes apart.
    if (played[i].clip != music->metal) continue;
    ++notes;
    EXPECT_EQ(played[i].key, "NarrativeMetal_0");
    EXPECT_FLOAT_EQ(played[i].volume, music->volumeFixed);
    EXPECT_GE(played[i].pitch, 1.0f);
  }
  EXPECT_EQ(notes, music->notesPlayed);
}

}  // namespace
}  // namespace qt
