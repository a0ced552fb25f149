/*
 * Restarts the game on an exhibition device once the countdown runs out. Turn events keep
 * onStartFace_ current, and onUpdate refills the timer on input or while that flag is set;
 * otherwise it counts down, then empties the save and swipes left to a fresh start face.
 */
#include "app/ExhibitionRestart.h"

#include "box/BoxController.h"
#include "core/BoxEvents.h"
#include "core/Main.h"
#include "core/Message.h"
#include "core/Prefabs.h"
#include "input/SwipeController.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "progress/SaveModule.h"

namespace qt {

void ExhibitionRestart::onCreate() {
  BoxEvents& events = BoxEvents::Instance();
  reached_ = events.faceReached.connect([this](const FaceTurn& turn) { onStartFace_ = turn.to == FaceType::Start; });
  // A cancelled turn falls back to the face it came from, so from is tested here, not to.
  cancelled_ =
      events.turnCancelled.connect([this](const FaceTurn& turn) { onStartFace_ = turn.from == FaceType::Start; });
}

void ExhibitionRestart::onFirstFrame() {
  timer = resetTimeInSeconds;
  onStartFace_ = BoxController::Instance().newFaceType() == FaceType::Start;
}

void ExhibitionRestart::onUpdate() {
  if (Main::Instance().gameMode != GameMode::Exhibition) return;
  const bool input = Application::isMobilePlatform() ? Input::touchCount() > 0 : Input::getMouseButtonDown(0);
  if (input || onStartFace_) {
    timer = resetTimeInSeconds;
    return;
  }
  timer -= Time::deltaTime();
  if (timer > 0) return;
  Message::Log("--- RESET GAME ---");
  SaveModule::createEmptySaveFile();
  BoxController::Instance().addSpecialFace(Prefabs::Instance().specialGameStart, Direction::left);
  SwipeController& swipes = SwipeController::Instance();
  swipes.leftSwipe().setAllowed(true);
  swipes.executeSwipeCommand(Direction::left, Swipe::Commands::Start);
  // Refilled at once; a timer left at or below zero would restart again next frame.
  timer = resetTimeInSeconds;
}

}  // namespace qt
