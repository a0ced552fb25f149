/*
 * In exhibition mode, counts down frame time and at zero writes an empty save and swipes to the
 * start content. Input, or the start face being the newest one, refills the countdown.
 */
#include "core/ExhibitionRestart.h"

#include "box/BoxController.h"
#include "core/Main.h"
#include "core/Message.h"
#include "core/Prefabs.h"
#include "input/SwipeController.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "progress/SaveModule.h"

namespace qt {

void ExhibitionRestart::onFirstFrame() { timer = resetTimeInSeconds; }

void ExhibitionRestart::onUpdate() {
  if (Main::Instance().gameMode != GameMode::Exhibition) return;
  // A finger held down keeps refilling the timer, while a mouse does so only in the frame of the
  // press.
  const bool input = Application::isMobilePlatform() ? Input::touchCount() > 0 : Input::getMouseButtonDown(0);
  if (input || BoxController::Instance().newFaceType == FaceSelector::FaceType::Start) {
    timer = resetTimeInSeconds;
    return;
  }
  timer -= Time::deltaTime();
  if (timer > 0) return;
  Message::Log("--- RESET GAME ---");
  SaveModule::createEmptySaveFile();
  BoxController::Instance().addSpecialFace(Prefabs::Instance().specialGameStart, Direction::left);
  SwipeController& swipes = SwipeController::Instance();
  // Allowed first, in case the current face has the left swipe switched off.
  swipes.leftSwipe().setAllowed(true);
  swipes.executeSwipeCommand(Direction::left, Swipe::Commands::Start);
  timer = resetTimeInSeconds;
}

}  // namespace qt
