#pragma once
// On a phone turned sideways the box keeps its upright shape in the middle of
// the screen; a short line beside it says the game is meant to be held upright.
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace qt {

class Scene;
class TextFadeController;
class TextMesh;

class UprightHint : public Component {
 public:
  static constexpr const char* kLabel = "landscape_holdUpright";
  // A screen whose shorter side is below this many inches is held in the hand.
  static constexpr float kPhoneShortSideInches = 3.5f;

  Ref<TextFadeController> text;

  // Whether a screen of this size and density is a phone's (a density outside
  // what screens report says nothing, and makes no phone).
  static bool isPhoneScreen(int width, int height, float dpi, bool mobilePlatform);
  // Whether the hint shows on the screen now.
  static bool wanted();

 protected:
  void onUpdate() override;

 private:
  std::string shown_;
  float placedFor_ = -1;
};

// The hint's object on `parent` (the swipes' holder), in the hints' cream.
void addUprightHint(Scene& s, Transform& parent);

}  // namespace qt
