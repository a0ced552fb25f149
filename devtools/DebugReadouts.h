#pragma once
// On-screen read-outs for the developers, and an object that removes itself.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace qt {

class ScreenLabel;

// The cursor, "universe - world - element", at the bottom left (developer mode only).
class DebugShowElement : public Component {
 public:
  static std::string textFor(int universe, int world, int element);
  const ScreenLabel* label() const { return label_; }

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  ScreenLabel* label_ = nullptr;
};

// The first touch's pressure: maximum, last value and their ratio; shown from
// the first touch on.
class DebugTouchPressure : public Component {
 public:
  float maxTouchPressure = 0;
  float inputTouchPressure = 0;
  float normalizedTouchPressure = 0;
  Color debugColor = Color::white();

  const ScreenLabel* label(int row) const { return labels_[row]; }

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  ScreenLabel* labels_[3] = {nullptr, nullptr, nullptr};
  bool touched_ = false;
};

// Destroys its object once `countdown` seconds of frame time have passed.
class RemoveMe : public Component {
 public:
  float countdown = 1;

 protected:
  void onUpdate() override;
};

}  // namespace qt
