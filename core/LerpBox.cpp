/*
 * Steps a progress value and answers clamped readings of it.
 */
#include "core/LerpBox.h"

#include "platform/Math.h"

namespace qt {

void LerpBox::updateValue(float increment) {
  // Overshoot counts: a value of 1.3 turned backward must travel 0.3 before its readings leave 1.
  value += forward ? increment : -increment;
  started = true;
}

float LerpBox::getUpdatedValue(float increment) {
  updateValue(increment);
  return value;
}

float LerpBox::getValue() const { return mathf::clamp01(value); }

float LerpBox::getValueMapped(float min, float max) const { return mathf::lerp(min, max, getValue()); }

// Exact comparison works because the clamp answers exactly 0 or 1 at and beyond the ends.
bool LerpBox::isReady() const { return getValue() == (forward ? 0.0f : 1.0f); }

bool LerpBox::isFinished() const { return getValue() == (forward ? 1.0f : 0.0f); }

bool LerpBox::isLerping() const { return !isReady() && !isFinished(); }

}  // namespace qt
