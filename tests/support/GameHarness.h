/*
 * Builds the game scene once and then moves it on only when a test asks. A pointer or key call
 * opens an input frame, sets the input and steps the scene, so the game sees each input in a frame
 * of its own. Save data, box and input are static or singletons, so what one call leaves behind is
 * what the next one finds.
 */
#pragma once
// The whole game in-process, headless, with scripted pointer and keys.
#include <string>

#include "app/GameScene.h"
#include "box/BoxController.h"
#include "core/BoxEvents.h"
#include "core/FaceSize.h"
#include "core/Main.h"
#include "input/SwipeController.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "progress/SaveData.h"
#include "tests/support/TestScene.h"

namespace qt::test {

struct GameHarness {
  explicit GameHarness(const std::string& name, int width = 1080, int height = 1920,
                       const std::string& mode = "release")
      : env(name, width, height) {
    LaunchOptions o = Application::options();
    o.mode = mode;
    Application::setupForTests(o);
    buildGameScene(scene);
  }

  void step(int frames = 1) { stepFrames(scene, frames); }
  // Frames until the box rests (at most `limit`).
  void settle(int limit = 300) {
    // A change that was only just asked for gets a frame to begin in; otherwise the loop could
    // find the box at rest and stop at once.
    step();
    for (int i = 0;
         i < limit && (BoxEvents::Instance().faceChanging() || BoxController::Instance().currentlyRotating()); ++i)
      step();
    step();
  }

  // Opens puzzle `element` of world `world` (universe 0) as the first face,
  // unlocked, past the swipe tutorial, and lets it come to rest.
  void startOnPuzzle(int world, int element) {
    SaveData::runtime.settings.swipeTutorialDone = true;
    // The unlock on the next line names no element, so the cache has to point at one first.
    SaveData::runtime.setSaveCache({0, world, element});
    SaveData::runtime.setCurrentElementProgress(Element::Progress::Unlocked);
    BoxController::Instance().setStartFaceType(FaceSelector::FaceType::Puzzle);
    settle();
    step(120);
  }

  // Face units to pixels (origin bottom-left).
  Vector2 pixels(float faceX, float faceY) const {
    // A face is 16 units high with zero in the middle: at 1080x1920, y = -8 gives 0, y = 0 gives
    // 960 and y = 8 gives 1920, while x = 0 gives 540.
    const float width = FaceSize::Instance().displayWidth();
    return {(faceX + width / 2) / width * static_cast<float>(Application::screenWidth()),
            (faceY + 8) / 16 * static_cast<float>(Application::screenHeight())};
  }
  void press(float x, float y) {
    Input::beginFrame();
    Input::pressMouse(pixels(x, y));
    step();
  }
  void press(const Vector2& p) { press(p.x, p.y); }
  void moveTo(const Vector2& p) { moveTo(p.x, p.y); }
  void moveTo(float x, float y, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Input::beginFrame();
      Input::moveMouse(pixels(x, y));
      step();
    }
  }
  void release() {
    Input::beginFrame();
    Input::releaseMouse(Input::mousePosition());
    step();
    Input::beginFrame();
  }
  void drag(Vector2 from, Vector2 to, int steps = 6) {
    press(from.x, from.y);
    for (int i = 1; i <= steps; ++i) {
      // With the default 6 steps the pointer moves by sixths, and the last move, at 6/6, reaches
      // `to` before the button is let go there.
      const Vector2 p = Vector2::lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
      moveTo(p.x, p.y);
    }
    release();
  }
  void key(const std::string& name) {
    Input::beginFrame();
    Input::pressKey(name);
    step();
    Input::beginFrame();
    Input::releaseKey(name);
  }

  BoxController& box() { return BoxController::Instance(); }
  SwipeController& swipes() { return SwipeController::Instance(); }
  FaceSelector::FaceType face() { return box().newFaceType(); }

  // Declared before the scene, so the environment is set up first and torn down last.
  TestEnvironment env;
  Scene scene;
};

// What --state would write now.
inline Json gameState() {
  Json state;
  writeGameState(state);
  return state;
}

}  // namespace qt::test
