/*
 * Starts a game through the harness, writes element progress into the save data, and lets tests
 * tap the sky face and read back the sounds. Positions from the lookup methods go to tap(),
 * seconds() then steps the scene, and played() returns what sounded. Save data, controller and
 * sound output are reached through globals, not held here.
 */
#pragma once
// The real game, headless, resting on the sky face of universe 0 with the
// sky's progress set by the test.
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "box/BoxController.h"
#include "core/Main.h"
#include "faces/sky/SkyFace.h"
#include "faces/sky/WorldInstrument.h"
#include "faces/world/WorldElementIcon.h"
#include "platform/Physics.h"
#include "tests/support/GameHarness.h"

namespace qt::test {

struct SkyWorld {
  using P = Element::Progress;
  GameHarness h;

  // The settings, progress and start face are written once the harness exists and before settle()
  // runs.
  SkyWorld(const std::string& name, const std::vector<P>& progress) : h(name) {
    SaveData::runtime.settings.swipeTutorialDone = true;
    setProgress(progress);
    BoxController::Instance().setStartFaceType(FaceSelector::FaceType::Sky);
    h.settle();
  }

  // Fills slots from index 0 and leaves those past the end of `progress` as they were; the list
  // must not outnumber the slots.
  static void setProgress(const std::vector<P>& progress) {
    auto& slots = SaveData::runtime.progress.saveUniverses[0].saveWorlds[9].saveElements;
    for (size_t i = 0; i < progress.size(); ++i) slots[i] = progress[i];
  }

  // Looked up afresh on every call, so no face pointer is kept here.
  SkyFace* face() { return BoxController::Instance().newFace()->getComponent<SkyFace>(); }
  WorldInstrumentButton* button(int i) { return face()->buttons()[static_cast<size_t>(i)]; }
  WorldInstrumentContainer* instrument(int i) { return button(i)->worldInstrument; }
  WorldInstrumentToggle* toggle() { return face()->toggle(); }
  Vector2 iconAt(int i) {
    const Vector3 p = face()->icons()[static_cast<size_t>(i)]->transform().localPosition();
    return {p.x, p.y};
  }
  Vector2 toggleAt() {
    const Vector3 p = toggle()->transform().localPosition();
    return {p.x, p.y};
  }
  // The collider's offset is relative to the toggle, hence the sum.
  Vector2 metronomeAt() {
    const Vector3 p =
        toggle()->transform().localPosition() + toggle()->metronomToggleCollider->transform().localPosition();
    return {p.x, p.y};
  }
  void tap(Vector2 at) {
    h.press(at.x, at.y);
    h.release();
  }
  void seconds(float s, float fps = 60) {
    // Rounds to the nearest frame: 0.33 s at 60 fps is 19.8, so 20 frames, not 19.
    const int frames = static_cast<int>(s * fps + 0.5f);
    stepFrames(h.scene, frames, 1.0f / fps);
  }
  // The sound keys played since `from` (an index into the run's record).
  std::vector<PooledSoundOutput::PlayedSound> played(size_t from = 0) {
    const auto& all = SoundManager::Instance().output()->played();
    // Clamping `from` makes an index past the end give an empty list.
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
  }
  // Taken before an action, this is the `from` that leaves earlier sounds out: after 3 sounds,
  // played(3) starts at the fourth.
  size_t playedCount() { return SoundManager::Instance().output()->played().size(); }
  int count(const std::vector<PooledSoundOutput::PlayedSound>& sounds, const std::string& key) {
    int n = 0;
    for (const auto& s : sounds) n += s.key == key ? 1 : 0;
    return n;
  }
};

}  // namespace qt::test
