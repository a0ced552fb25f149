#pragma once
// Gives one text material a fixed outline softness. The value is kept here
// as "_OutlineSoftness" for the object's mesh renderer until renderers are bound.
#include "platform/Component.h"

namespace qt {

class TextSoftnessAdjustment : public Component {
 public:
  float softness = 0.9f;

  // The "_OutlineSoftness" written when the component was created.
  float outlineSoftness() const { return outlineSoftness_; }

 protected:
  void onCreate() override { outlineSoftness_ = softness; }

 private:
  float outlineSoftness_ = 0;
};

}  // namespace qt
