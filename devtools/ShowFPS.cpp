#include "devtools/ShowFPS.h"

#include <cmath>
#include <cstdio>

#include "core/Main.h"
#include "platform/Application.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/text/ScreenLabel.h"

namespace qt {

std::string showFPS::textFor(float fps) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f FPS", static_cast<double>(fps));
  return text;
}

Color showFPS::colorFor(float fps) {
  if (fps < 10) return {1, 0.2f, 0.2f, 1};
  if (fps < 30) return {1, 0.92f, 0.2f, 1};
  return {0.3f, 1, 0.3f, 1};
}

void showFPS::onFirstFrame() {
  begun_ = true;
  createReadout();
}

void showFPS::createReadout() {
  // The read-out hangs under the application root, so it outlives every face.
  Transform* parent = Main::HasContent() ? &Main::Instance().transform() : nullptr;
  readout_ = scene().createObject("FPS", parent);
  TEXT_fps = readout_->addComponent<ScreenLabel>();
  TEXT_fps->fontPixels = 16.0f;
  TEXT_fps->color = colorFor(60);
  place();
}

void showFPS::place() {
  if (!TEXT_fps) return;
  TEXT_fps->width = 120;
  TEXT_fps->height = 24;
  TEXT_fps->x = static_cast<float>(Application::screenWidth()) - TEXT_fps->width - 8;
  TEXT_fps->y = 8;
}

void showFPS::onUpdate() {
  frames += 1;
  duration += Time::deltaTime();
  sinceMeasure_ += Time::deltaTime();
  // A little slack, so that float sums of the frame time reach the interval on time.
  if (sinceMeasure_ + 1e-4f >= updateInterval) {
    sinceMeasure_ = 0;
    measure();
  }
}

void showFPS::measure() {
  if (duration > 0) {
    const float fps = static_cast<float>(frames) / duration;
    if (std::fabs(fps - shown_) >= 0.01f && TEXT_fps) {
      shown_ = fps;
      TEXT_fps->text = textFor(fps);
      TEXT_fps->color = colorFor(fps);
      place();
    }
  }
  frames = 0;
  duration = 0;
}

void showFPS::onShow() {
  if (begun_ && !readout_) createReadout();
}

void showFPS::onHide() {
  // Switched off: the read-out goes, and comes back when switched on again.
  if (readout_) scene().destroy(readout_);
  readout_ = nullptr;
  TEXT_fps = nullptr;
}

void showFPS::onDestroy() { onHide(); }

}  // namespace qt
