#pragma once
// Shows each notice raised through SaveNotice once, in front of the box, in
// the player's language: for a while after it appears, then it clears. The
// notices wait their turn, one on screen at a time.
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"
#include "platform/SaveNotice.h"

namespace qt {

class Scene;
class TextFadeController;

class SaveNoticeView : public Component {
 public:
  static constexpr const char* kTypeName = "SaveNoticeView";
  // How long a notice stays: long enough to read a few lines twice.
  static constexpr float kSecondsShown = 9.0f;

  Ref<TextFadeController> text;

  // The text of a raised notice in the current language.
  static std::string textOf(const SaveNoticeEntry& entry);
  // {"key", "text", "onScreen"} of the latest notice raised, or null.
  Json state() const;
  bool showing() const { return showing_; }

 protected:
  void onUpdate() override;

 private:
  void show(const SaveNoticeEntry& entry);
  void hide();

  size_t done_ = 0;  // notices already shown
  bool showing_ = false;
  float secondsLeft_ = 0;
};

// The view's object on `parent`, in front of every face.
void addSaveNoticeView(Scene& s, Transform& parent);

}  // namespace qt
