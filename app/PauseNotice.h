#pragma once
// Says on screen that the game stands still and how to go on. The frames
// stop while the game is paused, so the notice is drawn by the overlay and
// placed when the pause begins.
#include "platform/Component.h"
#include "platform/Json.h"

namespace qt {

class ScreenLabel;
class SceneObject;

class PauseNotice : public Component {
 public:
  bool shown() const;
  void writeState(Json& state) const;

 protected:
  void onCreate() override;
  void onPause(bool paused) override;

 private:
  void place();

  SceneObject* dim_ = nullptr;  // darkens the still picture behind the words
  ScreenLabel* title_ = nullptr;
  ScreenLabel* hint_ = nullptr;
};

}  // namespace qt
