/*
 * Draws developer read-outs through ScreenLabel objects made as children in onCreate and refreshed
 * in onUpdate; RemoveMe is a plain countdown beside them. The read-out components sit on the
 * parent and switch the child objects on and off, so their own updates keep running while nothing
 * is shown and can bring the labels back.
 */
#include "devtools/DebugReadouts.h"

#include <cstdio>

#include "core/Main.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/text/ScreenLabel.h"
#include "progress/SaveData.h"

namespace qt {

std::string DebugShowElement::textFor(int universe, int world, int element) {
  return std::to_string(universe) + " - " + std::to_string(world) + " - " + std::to_string(element);
}

void DebugShowElement::onCreate() {
  label_ = scene().createObject("DebugShowElement", &transform())->addComponent<ScreenLabel>();
  label_->fontPixels = 18.0f;
  label_->color = Color::white();
}

void DebugShowElement::onUpdate() {
  // HasContent stands first so that Main::Instance is not asked for while there is no content.
  const bool developer = Main::HasContent() && Main::Instance().gameMode == GameMode::Developer;
  label_->gameObject().setActive(developer);
  if (!developer) return;
  const SaveData& save = SaveData::runtime;
  label_->x = 15;
  label_->y = static_cast<float>(Application::screenHeight()) - 30;
  label_->width = 400;
  label_->height = 50;
  const SaveCache at = save.getSaveCache();
  label_->text = textFor(at.universe, at.world, at.element);
}

namespace {
std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
  return text;
}
}  // namespace

void DebugTouchPressure::onCreate() {
  for (int i = 0; i < 3; ++i) {
    labels_[i] = scene().createObject("Pressure" + std::to_string(i), &transform())->addComponent<ScreenLabel>();
    labels_[i]->x = 25;
    // The rows start at 25, 50 and 75, one label height apart.
    labels_[i]->y = 25.0f * static_cast<float>(i + 1);
    labels_[i]->width = 200;
    labels_[i]->height = 25;
    labels_[i]->fontPixels = 15.0f;
  }
}

void DebugTouchPressure::onUpdate() {
  // A mouse has no pressure: the read-out waits for the first touch.
  touched_ = touched_ || Input::touchCount() > 0;
  for (ScreenLabel* label : labels_) label->gameObject().setActive(touched_);
  if (!touched_) return;
  const bool down = Input::touchCount() > 0 || Input::getMouseButton(0);
  // A held mouse button turns the text green too, but the numbers keep the values of the last
  // touch.
  if (down) {
    debugColor = {0.3f, 1, 0.3f, 1};
    if (Input::touchCount() > 0) {
      const Touch first = Input::getTouch(0);
      maxTouchPressure = first.maximumPossiblePressure;
      inputTouchPressure = first.pressure;
      // A reported maximum of 0 gives 0 instead of a division by zero; otherwise 1.5 of 6 gives
      // 0.25.
      normalizedTouchPressure = maxTouchPressure > 0 ? inputTouchPressure / maxTouchPressure : 0;
    }
  } else {
    debugColor = Color::white();
  }
  const std::string texts[3] = {"Max: " + number(maxTouchPressure), "Last: " + number(inputTouchPressure),
                                "Normed: " + number(normalizedTouchPressure)};
  for (int i = 0; i < 3; ++i) {
    labels_[i]->text = texts[i];
    labels_[i]->color = debugColor;
  }
}

void RemoveMe::onUpdate() {
  countdown -= Time::deltaTime();
  // With the default of 1 and frames of 0.4 seconds, the third frame reaches -0.2 and the object
  // goes.
  if (countdown <= 0) scene().destroy(&gameObject());
}

}  // namespace qt
