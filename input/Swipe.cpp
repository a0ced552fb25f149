/*
 * Holds one direction's swipe: the command it leads to, whether it is open, and the arrow, glow
 * and hint text that show it. Changing the command or the permission calls back into
 * SwipeController, which updates the hint texts of its swipes. setup() must run before arrow, glow
 * or text can appear, since until then the text sink is empty and nothing is attached. The
 * controller then drives moveIndicator() with a progress from 0 to 1, and reset() hides arrow and
 * glow and starts over.
 */
#include "input/Swipe.h"

#include "core/FaceSize.h"
#include "input/SwipeController.h"
#include "input/SwipeIndicatorClick.h"
#include "platform/SceneObject.h"
#include "text/Localization.h"

namespace qt {

const char* commandName(Swipe::Commands c) {
  switch (c) {
    case Swipe::Commands::Start:
      return "Start";
    case Swipe::Commands::lastWorld:
      return "lastWorld";
    case Swipe::Commands::currentWorld:
      return "currentWorld";
    case Swipe::Commands::nextWorld:
      return "nextWorld";
    case Swipe::Commands::lastElement:
      return "lastElement";
    case Swipe::Commands::currentElement:
      return "currentElement";
    case Swipe::Commands::nextElement:
      return "nextElement";
    case Swipe::Commands::Between:
      return "Between";
    case Swipe::Commands::Credits:
      return "Credits";
    case Swipe::Commands::Overview:
      return "Overview";
    case Swipe::Commands::None:
      return "None";
    case Swipe::Commands::Sky:
      return "Sky";
  }
  // Reached only by a value outside the enum; without a default case the compiler can warn when a
  // new command is missing.
  return "UNKNOWN";
}

void Swipe::setCommand(Commands command, bool allowed) {
  command_ = command;
  // Can open a swipe but not close one: with allowed false the earlier state stays.
  // overrideCommandAllowed() or setAllowed() closes it.
  if (allowed) allowed_ = true;
  SwipeController::Instance().updateSwipeTexts(false);
}

void Swipe::overrideCommandAllowed(Commands command, bool allowed) {
  command_ = command;
  allowed_ = allowed;
  SwipeController::Instance().updateSwipeTexts(false);
}

void Swipe::setAllowed(bool allowed) {
  allowed_ = allowed;
  SwipeController::Instance().updateSwipeTexts(false);
}

void Swipe::attach(SceneObject* indicator, SceneObject* fade, SceneObject* holder) {
  swipeIndicator = indicator;
  swipeFade = fade;
  if (holder) {
    if (indicator) indicator->transform().setParent(&holder->transform(), true);
    if (fade) fade->transform().setParent(&holder->transform(), true);
  }
  // The front face lies half the box width towards the viewer; a width of 9 gives -4.5.
  swipeZ = -FaceSize::Instance().boxWidth() / 2;
  if (indicator)
    if (auto* click = indicator->getComponent<SwipeIndicatorClick>()) click->init(direction(), this);
}

void Swipe::setup(SceneObject* indicator, SceneObject* fade, SceneObject* holder, HintTextSink text) {
  hintText_ = std::move(text);
  attach(indicator, fade, holder);
}

void RightSwipe::setup(SceneObject* indicator, SceneObject* fade, SceneObject* holder, HintTextSink text) {
  if (fade) fade->transform().setLocalScale({-1, 1, 1});
  Swipe::setup(indicator, fade, holder, std::move(text));
}

void TopSwipe::setup(SceneObject* indicator, SceneObject* fade, SceneObject* holder, HintTextSink text) {
  // After the quarter turn the quad's x scale runs vertically, which is why the top glow is given
  // its height first and its width second.
  if (fade) fade->transform().rotate(Vector3::forward(), 90);
  Swipe::setup(indicator, fade, holder, std::move(text));
}

void Swipe::hideIndicator() {
  // The flag spares a closed swipe, which is hidden again frame after frame, repeated setActive
  // calls; showIndicator() clears it.
  if (swipeIndicator && !indicatorResetted) {
    swipeIndicator->setActive(false);
    indicatorResetted = true;
  }
}

void Swipe::reset() {
  hideIndicator();
  if (swipeFade && !fadeResetted) {
    swipeFade->setActive(false);
    fadeResetted = true;
  }
  animation = 0;
}

void Swipe::showIndicator() {
  if (swipeIndicator) swipeIndicator->setActive(true);
  indicatorResetted = false;
}

void Swipe::showFade() {
  if (swipeFade) swipeFade->setActive(true);
  fadeResetted = false;
}

void Swipe::placeIndicator(const Vector3& localPosition) {
  showIndicator();
  if (swipeIndicator) swipeIndicator->transform().setLocalPosition(localPosition);
}

namespace {
// Slow start and stop: 0, 0.5 and 1 stay put, while 0.25 becomes 0.156 and then 0.066.
float doubleSmooth(float t) { return mathf::smoothstep(0, 1, mathf::smoothstep(0, 1, t)); }
}  // namespace

void Swipe::takeFaceDepth() {
  // The face's depth follows the screen: after a resize the arrow must stay
  // in front of the face, not behind it.
  swipeZ = -FaceSize::Instance().boxWidth() / 2;
}

void LeftSwipe::moveIndicator(float animLerp) {
  takeFaceDepth();
  const float edge = FaceSize::Instance().arrowEdge();
  // Slides 0.5 units inwards from the edge and stands 0.1 in front of the face.
  placeIndicator({-edge + 0.5f * doubleSmooth(animLerp), -7, swipeZ - 0.1f});
}

void RightSwipe::moveIndicator(float animLerp) {
  takeFaceDepth();
  const float edge = FaceSize::Instance().arrowEdge();
  placeIndicator({edge - 0.5f * doubleSmooth(animLerp), -7, swipeZ - 0.1f});
}

void TopSwipe::moveIndicator(float animLerp) {
  takeFaceDepth();
  const FaceSize& size = FaceSize::Instance();
  const float s = doubleSmooth(animLerp);
  // The arrow stands nearer the camera than the face, so perspective pushes it
  // outwards by about 2 %: at 7.875 its tip would pass the top edge of a 9:16
  // screen. It rests at 7.75, its whole tip on screen.
  const float a = size.isIPhoneX() ? s : s * 0.75f;
  // Beside a landscape face it stands in the room right of the face's top.
  const float x = size.hintsBesideFace() ? size.boxWidth() / 2 + 0.6f : size.displayWidth() / 2 - 1;
  placeIndicator({x, 8.5f - a, swipeZ - 0.1f});
}

// Gives the label key used to look up the hint, unlike commandName(), which gives the enum name:
// Overview is "map" here. Commands without a label give an empty string.
std::string Swipe::getCommandName() const {
  switch (command_) {
    case Commands::lastWorld:
      return "lastWorld";
    case Commands::currentWorld:
      return "currentWorld";
    case Commands::nextWorld:
      return "nextWorld";
    case Commands::lastElement:
      return "lastElement";
    case Commands::currentElement:
      return "currentElement";
    case Commands::nextElement:
      return "nextElement";
    case Commands::Credits:
      return "options_header";
    case Commands::Overview:
      return "map";
    case Commands::Sky:
      return "Sky";
    default:
      return "";
  }
}

void Swipe::sendText(const std::string& content, bool fadeIn, float delay, const std::string& key) {
  // Remembered so that resetTextFadeIn() and replaceHintText() can send the same text again.
  shownText_ = content;
  shownKey_ = key;
  if (hintText_) hintText_({content, key, fadeIn, delay});
}

void Swipe::updateTextFadeController(float delay, bool bruteForce) {
  if (!hintText_) return;
  if (bruteForce) {
    if (allowed_)
      sendText(Localization::returnContent(getCommandName()), true, delay, getCommandName());
    else
      sendText("", false, delay);
  }
  // An open swipe that already shows a text is left alone: a change to one swipe refreshes its
  // neighbours too, and their fades would otherwise restart.
  if (!allowed_)
    sendText("", false, 0);
  else if (!beforeAllowed || shownText_.empty())
    sendText(Localization::returnContent(getCommandName()), true, delay, getCommandName());
  beforeAllowed = allowed_;
}

void Swipe::resetTextFadeIn() {
  // Restarting the fade shows the same text again from hidden.
  if (hintText_ && !shownText_.empty()) hintText_({shownText_, shownKey_, true, 0});
}

void Swipe::replaceHintText() {
  if (hintText_ && !shownText_.empty()) hintText_({shownText_, shownKey_, false, 0});
}

// No key goes along, since the text is put in directly and is not looked up as a label.
void Swipe::overrideIndicatorText(const std::string& text) {
  if (hintText_) sendText(text, true, 0);
}

}  // namespace qt
