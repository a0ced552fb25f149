/*
 * Drives the sky face through simulated taps, presses and stepped game time, and checks its
 * instruments, its instrumental mode, its metronome and the pop of changed icons. Each test builds
 * a SkyWorld from a list of progress values, acts through the harness w.h, and then reads the
 * face's components, the save data or the JSON state. Sound checks take the length of the played
 * log first and look only at what was added after it. Time moves only when a test steps it, so the
 * waits must fall between the moments named in the expectations.
 */
#include <gtest/gtest.h>

#include "core/Prefabs.h"
#include "faces/sky/SkyTemplates.h"
#include "input/SwipeGesture.h"
#include "platform/Scene.h"
#include "tests/sky/SkyWorld.h"

namespace qt {
namespace {

using namespace test;
using P = Element::Progress;
// One-letter values let a progress list read as a row of icons: the position is the element's
// index, so {U, X, U} has only element 1 perfected.
constexpr auto U = P::Unlocked, C = P::Completed, X = P::Perfected;
using FaceType = FaceSelector::FaceType;

TEST(SkyFace, WithoutAPerfectedElementThereIsNoToggleAndATapEntersThePuzzle) {
  SkyWorld w("sky-plain", {U, C, U});
  ASSERT_NE(w.face(), nullptr);
  EXPECT_EQ(w.toggle(), nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w.instrument(i), nullptr) << "no instrument before it is perfected";
  // Every sky element is open as soon as the sky is shown.
  for (const Element& e : w.face()->elements()) EXPECT_FALSE(e.isLocked());
  w.tap(w.iconAt(1));
  w.h.settle();
  EXPECT_EQ(w.h.face(), FaceType::Puzzle);
  // The cache must hold the index of the tapped icon, here 1 for iconAt(1). Element 1 is
  // Completed, so a solved but not perfected puzzle can still be entered.
  EXPECT_EQ(SaveData::runtime.getSaveCache().element, 1);
  EXPECT_TRUE(SaveData::runtime.isSky());
}

TEST(SkyFace, ATapOnAPerfectedElementShowsItsInstrumentSlowlyAndSoundsItAtAThird) {
  SkyWorld w("sky-slow", {U, X, U});
  WorldInstrumentContainer* instrument = w.instrument(1);
  ASSERT_NE(instrument, nullptr);
  ASSERT_NE(w.toggle(), nullptr) << "something is perfected";
  // The clip name takes the index as it is, the picture name pads it to two digits: element 1
  // gives Instrument_1 and Instrument_01.
  EXPECT_EQ(instrument->audioClip, "Sound/Instruments/Instrument_1");
  EXPECT_EQ(instrument->picture, "Art/Instruments/Instrument_01");
  EXPECT_FALSE(instrument->shown());

  const size_t before = w.playedCount();
  w.tap(w.iconAt(1));
  EXPECT_EQ(w.count(w.played(before), "ElementVocabularyTap"), 1);
  EXPECT_EQ(w.h.face(), FaceType::Sky) << "a perfected puzzle shows its instrument instead of opening";
  // The waits add up to 1.5, 1.8, 2.8 and 5.4 s after the tap. The first two enclose the sound at
  // 5/3 s, the third finds the disc held open, and the last is past the close at 5 s.
  w.seconds(1.5f);
  EXPECT_EQ(instrument->playCount, 0);
  EXPECT_TRUE(instrument->shown()) << "the disc opens during the first 1.25 s";
  w.seconds(0.3f);
  EXPECT_EQ(instrument->playCount, 1) << "the sound comes at 5/3 s";
  w.seconds(1.0f);
  EXPECT_NEAR(instrument->discScale(), WorldInstrumentContainer::iconSlowScales.y, 0.02f);
  w.seconds(2.6f);
  EXPECT_FALSE(instrument->shown()) << "closed again after 5 s";
  EXPECT_EQ(instrument->playCount, 1);
}

TEST(SkyFace, InInstrumentalModePerfectedIconsSoundOnPressAndNothingIsEntered) {
  SkyWorld w("sky-instrumental", {U, X, X, C});
  ASSERT_NE(w.toggle(), nullptr);
  w.tap(w.iconAt(1));  // a slow display runs ...
  w.tap(w.toggleAt());
  EXPECT_TRUE(w.face()->instrumentalMode());
  w.seconds(0.1f);
  EXPECT_FLOAT_EQ(w.button(1)->currentInstrumentSlowTime, 0.0f) << "... and is cut when the mode goes on";
  // Instrument 2 was never tapped, so only the mode can have opened it. Its disc has the fast
  // scale, not the slow one that a tap in normal mode gives.
  w.seconds(0.5f);
  EXPECT_NEAR(w.instrument(2)->discScale(), WorldInstrumentContainer::iconFastScales.x, 0.02f)
      << "every perfected instrument is shown at once";

  WorldInstrumentContainer* instrument = w.instrument(2);
  const int plays = instrument->playCount;
  // Press and release are sent apart, not as one tap, so that the play count can be read between
  // them.
  w.h.press(w.iconAt(2).x, w.iconAt(2).y);
  EXPECT_EQ(instrument->playCount, plays + 1) << "sounds on the press, before the release";
  w.h.release();
  EXPECT_EQ(instrument->playCount, plays + 1) << "and not again on the release";
  w.h.settle();
  EXPECT_EQ(w.h.face(), FaceType::Sky);

  for (int i : {0, 3}) {  // open but not perfected: silver, and they cannot be tapped
    w.tap(w.iconAt(i));
    w.h.settle();
    EXPECT_EQ(w.h.face(), FaceType::Sky) << "icon " << i;
  }
  w.tap(w.toggleAt());
  EXPECT_FALSE(w.face()->instrumentalMode());
  // Icon 3 is the one that did nothing a moment ago. That it opens now shows that the mode held it
  // back, not its Completed progress.
  w.tap(w.iconAt(3));
  w.h.settle();
  EXPECT_EQ(w.h.face(), FaceType::Puzzle) << "back in normal mode the icons open their puzzles again";
}

// A slow display cut by instrumental mode is over: switched off again, the
// disc closes instead of staying open where the zoom stood.
TEST(SkyFace, ASlowDisplayCutByInstrumentalModeClosesWhenTheModeGoesOff) {
  const struct {
    const char* name;
    // The times pick three phases of the 5 s display: at 0.6 s the disc is still growing, since
    // opening takes 1.25 s, at 2.0 s it stands open, and at 4.2 s it is on its way to closed.
    float openFor;  // seconds of the slow display before the mode goes on
  } cases[] = {{"opening", 0.6f}, {"open", 2.0f}, {"closing", 4.2f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SkyWorld w(std::string("sky-cut-") + c.name, {U, X, X});
    w.tap(w.iconAt(1));
    w.seconds(c.openFor);
    w.tap(w.toggleAt());
    w.seconds(0.5f);
    w.tap(w.toggleAt());
    ASSERT_FALSE(w.face()->instrumentalMode());
    w.seconds(1.0f);
    EXPECT_FALSE(w.instrument(1)->shown()) << "scale " << w.instrument(1)->discScale();
    // Instrument 2 had no slow display at all. It was open only because of the mode and has to
    // close with it.
    EXPECT_FALSE(w.instrument(2)->shown());
    Json state;
    w.face()->writeState(state);
    EXPECT_EQ(state["icons"][1]["instrumentShown"], false);
    // A new tap shows it slowly again.
    w.tap(w.iconAt(1));
    // Two seconds is past the opening and well before the close at 5 s, so the disc must be
    // visible if the cut display left nothing behind that blocks a new one.
    w.seconds(2.0f);
    EXPECT_TRUE(w.instrument(1)->shown());
  }
}

// Every instrument heard is in the run's record, with its clip and volume.
TEST(SkyFace, APerfectedInstrumentSoundsOnPressAndIsListedWithItsClip) {
  SkyWorld w("sky-heard", {U, X});
  w.tap(w.toggleAt());
  const size_t before = w.playedCount();
  w.h.press(w.iconAt(1).x, w.iconAt(1).y);
  // Reads the log anew on every call, so the same filter serves after the press and again after
  // the release. Matching the start of the clip path leaves out other sounds, such as those of the
  // interface.
  const auto instruments = [&] {
    std::vector<PooledSoundOutput::PlayedSound> found;
    for (const auto& p : w.played(before))
      if (p.clip.rfind("Sound/Instruments/", 0) == 0) found.push_back(p);
    return found;
  };
  const auto heard = instruments();
  ASSERT_EQ(heard.size(), 1u) << "the press sounds the instrument at once";
  EXPECT_EQ(heard[0].key, "Instrument_1");
  EXPECT_EQ(heard[0].clip, "Sound/Instruments/Instrument_1");
  EXPECT_FLOAT_EQ(heard[0].volume, WorldInstrumentContainer::instrumentVolume);
  EXPECT_FLOAT_EQ(heard[0].pitch, 1.0f);
  w.h.release();
  EXPECT_EQ(instruments().size(), 1u) << "and not again on the release";
}

TEST(SkyFace, SwitchingTheModeOffStopsTheMetronomeAndOnDoesNotRestartIt) {
  SkyWorld w("sky-metronome-off", {X});
  WorldInstrumentToggle* toggle = w.toggle();
  ASSERT_NE(toggle, nullptr);
  w.tap(w.metronomeAt());
  EXPECT_FALSE(toggle->metronomMode) << "outside instrumental mode the metronome button has no collider";
  w.tap(w.toggleAt());
  w.tap(w.metronomeAt());
  EXPECT_TRUE(toggle->metronomMode);
  // Long enough for more than one beat at 0.5 s each. Beats count from 0, so a lastBeat of 0 or
  // more means that the metronome really ran before it is stopped.
  w.seconds(1.2f);
  EXPECT_GE(toggle->lastBeat, 0);
  w.tap(w.toggleAt());
  EXPECT_FALSE(w.face()->instrumentalMode());
  EXPECT_FALSE(toggle->metronomMode);
  w.tap(w.toggleAt());
  EXPECT_TRUE(w.face()->instrumentalMode());
  EXPECT_FALSE(toggle->metronomMode);
  const size_t before = w.playedCount();
  // A metronome still running would sound about four beats in this time, so silence here is no
  // accident of a short wait.
  w.seconds(2.0f);
  EXPECT_EQ(w.count(w.played(before), "SkyMetronomOne") + w.count(w.played(before), "SkyMetronomOther"), 0);
}

// Held, the metronome button owns its press like every other button: no swipe
// trail follows the finger (only the press used to claim it, so the trail was
// drawn from the second frame on).
TEST(SkyFace, HoldingTheMetronomeButtonDrawsNoSwipeTrail) {
  SkyWorld w("sky-metronome-trail", {X});
  w.tap(w.toggleAt());
  const Vector2 at = w.metronomeAt();
  w.h.press(at.x, at.y);
  for (int i = 1; i <= 6; ++i) {
    // The finger drifts 0.02 a frame, 0.12 in all. The trail is checked on every frame because it
    // could begin on any of them, not just on the press.
    w.h.moveTo(at.x + 0.02f * static_cast<float>(i), at.y);
    EXPECT_TRUE(PreSwipe::Instance().points.empty()) << "frame " << i;
  }
  w.h.release();
  EXPECT_TRUE(w.toggle()->metronomMode) << "the press was the button's";
}

TEST(SkyFace, LeavingTheSkyEndsInstrumentalMode) {
  SkyWorld w("sky-leave", {X, U});
  w.tap(w.toggleAt());
  ASSERT_TRUE(w.face()->instrumentalMode());
  w.h.box().createFace(Direction::up, FaceType::Overview);
  w.h.settle();
  EXPECT_EQ(w.h.face(), FaceType::Overview);
  w.h.box().createFace(Direction::down, FaceType::Sky);
  w.h.settle();
  ASSERT_EQ(w.h.face(), FaceType::Sky);
  // Face and toggle are asked for again after the return. Pointers taken before the sky was left
  // would belong to the earlier face.
  ASSERT_NE(w.toggle(), nullptr);
  EXPECT_FALSE(w.face()->instrumentalMode()) << "the sky comes back in normal mode";
  Json state;
  w.face()->writeState(state);
  EXPECT_EQ(state["instrumentalMode"], false);
}

// Beats every 0.5 s, the accented one every 2 s, whatever the frame rate.
TEST(SkyFace, TheMetronomeKeepsTimeOverTenSecondsAtThirtyAndSixtyFramesPerSecond) {
  for (const float fps : {30.0f, 60.0f}) {
    SkyWorld w("sky-metronome-" + std::to_string(static_cast<int>(fps)), {X});
    w.tap(w.toggleAt());
    // The mark is set before the metronome is tapped, so a beat that sounds during the tap itself
    // is counted too.
    const size_t before = w.playedCount();
    w.tap(w.metronomeAt());
    w.seconds(10.0f, fps);
    std::vector<PooledSoundOutput::PlayedSound> beats;
    for (const auto& s : w.played(before))
      if (s.key == "SkyMetronomOne" || s.key == "SkyMetronomOther") beats.push_back(s);
    ASSERT_FALSE(beats.empty());
    // The ten seconds from the first beat on.
    const int64_t first = beats.front().frame;
    // The window is open at its end. At 30 fps the twentieth beat lies 19 * 15 = 285 frames after
    // the first and stays, while a beat at frame 300 would be the twenty-first and is dropped.
    // Without this, the frames spent on the tap could add a beat.
    std::erase_if(beats, [&](const auto& b) { return b.frame - first >= static_cast<int64_t>(10 * fps); });
    std::string frames;
    for (const auto& b : beats) frames += " " + std::to_string(b.frame - first);
    ASSERT_EQ(beats.size(), 20u) << fps << " fps: 20 beats in 10 s, at frames" << frames;
    // 15 frames at 30 fps and 30 at 60 fps. Both are whole numbers, so the beats can be compared
    // exactly, and since each is measured from the first one, a small drift cannot add up unseen.
    const int64_t framesPerBeat = static_cast<int64_t>(fps / 2);
    for (size_t k = 0; k < beats.size(); ++k) {
      // Beats 0, 4, 8 and so on are accented: four beats of 0.5 s make the 2 s between accents.
      EXPECT_EQ(beats[k].key, k % 4 == 0 ? "SkyMetronomOne" : "SkyMetronomOther") << fps << " fps, beat " << k;
      EXPECT_EQ(beats[k].frame - beats[0].frame, static_cast<int64_t>(k) * framesPerBeat) << fps << " fps, beat " << k;
    }
  }
}

TEST(SkyFace, TheMetronomeLightsRestInInstrumentalModeAndJumpOnTheirBeat) {
  SkyWorld w("sky-lights", {X});
  WorldInstrumentToggle* toggle = w.toggle();
  // The size is asserted, not just expected, because lights 0 and 1 are indexed directly below.
  ASSERT_EQ(toggle->metronomVisuals.size(), 4u);
  for (Transform* light : toggle->metronomVisuals) EXPECT_LT(light->localScale().x, 1e-3f);
  w.tap(w.toggleAt());
  w.seconds(1.0f);
  for (Transform* light : toggle->metronomVisuals)
    EXPECT_NEAR(light->localScale().x, WorldInstrumentToggle::metronomScales.x, 1e-3f);
  w.tap(w.metronomeAt());
  // A single frame after the tap, beat 0 has enlarged light 0 beyond its resting scale, while
  // light 1 still waits for its own beat.
  w.h.step();
  EXPECT_GT(toggle->metronomVisuals[0]->localScale().x, WorldInstrumentToggle::metronomScales.x + 0.03f);
  EXPECT_NEAR(toggle->metronomVisuals[1]->localScale().x, WorldInstrumentToggle::metronomScales.x, 1e-3f);
}

TEST(SkyFace, AnIndexBeyondThePicturesOrClipsKeepsTheTemplatePictureAndPlaysNothing) {
  SkyWorld w("sky-index", {X});
  // The container comes straight from its prefab, not from a perfected element, so setup can be
  // given indices that no sky would ask for.
  SceneObject* o = BoxController::Instance().localCenterPrefabReference(Prefabs::Instance().worldInstrumentContainer);
  ASSERT_NE(o, nullptr);
  auto* instrument = o->getComponent<WorldInstrumentContainer>();
  struct Case {
    int index;
    bool picture, clip;
  };
  for (const Case c : {Case{0, true, true}, Case{kInstrumentPictureCount - 1, true, true}, Case{25, false, false},
                       Case{400, false, false}, Case{-1, false, false}}) {
    // One object serves all the cases. Without clearing, a name left by the case before would look
    // like one chosen for this index.
    instrument->picture.clear();
    instrument->audioClip.clear();
    instrument->iconPictures.resize(kInstrumentPictureCount);
    instrument->setup(c.index);
    EXPECT_EQ(!instrument->picture.empty(), c.picture) << c.index;
    EXPECT_EQ(!instrument->audioClip.empty(), c.clip) << c.index;
    const int plays = instrument->playCount;
    instrument->audioPlayInvoke(0);
    EXPECT_EQ(instrument->playCount, plays + (c.clip ? 1 : 0)) << c.index;
  }
  // Fewer pictures than clips: the sound is still chosen, the picture stays.
  instrument->picture.clear();
  // Index 5 is now beyond the three pictures but still has a clip, which shows that the two limits
  // are checked separately.
  instrument->iconPictures.resize(3);
  instrument->setup(5);
  EXPECT_TRUE(instrument->picture.empty());
  EXPECT_EQ(instrument->audioClip, "Sound/Instruments/Instrument_5");
}

TEST(SkyFace, TheFirstVisitAfterSolvingPopsEveryChangedIconAtOnceWithOneEndSound) {
  SkyWorld w("sky-popup", {U, U, U, U});
  for (WorldElementIcon* icon : w.face()->icons()) EXPECT_EQ(icon->creationIndex, -1) << "nothing changed yet";
  // Against the {U, U, U, U} of the first visit, elements 0, 2 and 3 differ and element 1 does
  // not, hence the 0, -1, 0, 0 expected below.
  SkyWorld::setProgress({X, U, C, X});  // solved in the sky's puzzles meanwhile
  const size_t before = w.playedCount();
  // A new sky face has to be made for the changes to show, as the comparison with the last visit
  // belongs to its creation. The sound mark is already set, so sounds during the turn count as
  // well.
  w.h.box().createFace(Direction::up, FaceType::Sky);
  w.h.settle();
  const std::vector<int> expected = {0, -1, 0, 0};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(w.face()->icons()[i]->creationIndex, expected[i]) << "icon " << i;
    EXPECT_LE(w.face()->icons()[i]->delay, 0.0f) << "icon " << i << " pops as soon as the box rests";
  }
  w.seconds(1.0f);
  const auto sounds = w.played(before);
  EXPECT_EQ(w.count(sounds, "ElementProgressEnd"), 1);
  EXPECT_EQ(w.count(sounds, "ElementProgressStart") + w.count(sounds, "ElementProgressContinued"), 0);
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(w.face()->icons()[i]->shownProgress(), w.face()->elements()[i].progress) << "icon " << i;
}

TEST(SkyFace, StateReportsIconsInstrumentsModeAndMetronome) {
  SkyWorld w("sky-state", {X, U});
  w.tap(w.toggleAt());
  w.tap(w.metronomeAt());
  // Beats fall at 0, 0.5 and 1.0 s. After 0.6 s the latest is the second one, reported as beat 1
  // because counting starts at 0.
  w.seconds(0.6f);
  Json state;
  w.face()->writeState(state);
  EXPECT_EQ(state["kind"], "sky");
  ASSERT_EQ(state["icons"].size(), w.face()->elements().size());
  EXPECT_EQ(state["icons"][0]["progress"], "Perfected");
  // Nobody tapped this icon: instrumental mode alone shows the instrument of a perfected element.
  // Icon 1 is only unlocked and has none to show.
  EXPECT_EQ(state["icons"][0]["instrumentShown"], true);
  EXPECT_EQ(state["icons"][1]["instrumentShown"], false);
  EXPECT_FLOAT_EQ(state["icons"][1]["position"][0].get<float>(), w.iconAt(1).x);
  for (const Json& icon : state["icons"])
    EXPECT_NEAR(icon["drawnScale"].get<float>(), icon["scale"].get<float>(), 1e-4f) << "at rest, drawn as its progress";
  EXPECT_EQ(state["instrumentalMode"], true);
  EXPECT_EQ(state["metronome"]["running"], true);
  EXPECT_EQ(state["metronome"]["beat"], 1);
  EXPECT_FLOAT_EQ(state["toggle"]["position"][1].get<float>(), -7.0f);
}

}  // namespace
}  // namespace qt
