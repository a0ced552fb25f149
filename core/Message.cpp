/*
 * Shows developer messages as labels that time out, and copies them to the platform log. Log
 * creates an object for each message and gives it a row; its MessageController then counts the
 * time down, redraws the label and destroys the object.
 */
#include "core/Message.h"

#include "core/Main.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/text/ScreenLabel.h"

namespace qt {

void Message::Log(const std::string& text) {
  // Checked first so that logging never creates a Main through Instance().
  if (!Main::HasContent()) return;
  Main& main = Main::Instance();
  if (main.gameMode != GameMode::Developer) return;
  const std::string line = "[" + std::to_string(Time::frameCount()) + "] " + text;
  SceneObject* object = Scene::current().createObject("Message");
  object->setTag("Message");
  object->addComponent<MessageController>()->init(line, main.developerMessageCount);
  main.developerMessageCount += 1;
  // Rows run from 0 to 30 and then start again at the top, where a new message may overlap one
  // still showing.
  if (main.developerMessageCount > maxMessageCount) main.developerMessageCount = 0;
  qt::Log::info("dev: " + line);
}

void MessageController::init(std::string text, int row) {
  s = std::move(text);
  marker = row;
  d = 10.0f;
  if (!getComponent<ScreenLabel>()) gameObject().addComponent<ScreenLabel>();
  updateLabel();
}

void MessageController::updateLabel() {
  auto* label = getComponent<ScreenLabel>();
  if (!label) return;
  const Rect r = screenRect(Application::screenWidth());
  label->x = r.x;
  label->y = r.y;
  label->width = r.width;
  label->height = r.height;
  label->text = s;
  label->fontPixels = 14.0f;
  label->color = Color::white().withAlpha(opacity());
}

// The remaining seconds serve as alpha: 10 down to 1 clamp to opaque, and 0.25 gives 0.25.
float MessageController::opacity() const { return mathf::clamp01(d); }

MessageController::Rect MessageController::screenRect(int screenWidth) const {
  // Rows are 20 pixels apart, so row 3 starts at y = 70.
  return {10.0f, static_cast<float>(marker) * 20.0f + 10.0f, static_cast<float>(screenWidth) - 10.0f, 60.0f};
}

void MessageController::onUpdate() {
  d -= Time::deltaTime();
  if (d <= 0) {
    // Returns right after this, so the label of a destroyed object is not updated.
    scene().destroy(&gameObject());
    return;
  }
  updateLabel();
}

}  // namespace qt
