#pragma once
// The developer log: short messages drawn on screen for 10 s in rows, in the
// developer mode only, each as a white screen label on its own object.
#include <string>

#include "platform/Component.h"

namespace qt {

class Message {
 public:
  static constexpr int maxMessageCount = 30;
  static void Log(const std::string& text);
};

class MessageController : public Component {
 public:
  std::string s;
  float d = 10.0f;
  int marker = 0;

  void init(std::string text, int row);
  // Fades out during the last second.
  float opacity() const;
  // Where the label is drawn, in pixels from the top-left corner.
  struct Rect {
    float x, y, width, height;
  };
  Rect screenRect(int screenWidth) const;

 protected:
  void onUpdate() override;

 private:
  void updateLabel();
};

}  // namespace qt
