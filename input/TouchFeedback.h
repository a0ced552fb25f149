#pragma once
// The ring that grows where a button was pressed.
#include "platform/Component.h"

namespace qt {

class Transform;

class TouchFeedback : public Component {
 public:
  float currentSize = 0;
  float speed = 0;
  Transform* representation = nullptr;

 private:
  float ringAlpha = 1.0f;

 protected:
  void onFirstFrame() override;
  void onUpdate() override;
};

}  // namespace qt
