#pragma once
// A progress value that runs towards 1 (forward) or 0 (backward). The stored
// value keeps any overshoot; every reading is clamped to 0..1.

namespace qt {

class LerpBox {
 public:
  float value = 0;
  bool forward = true;
  bool started = false;

  LerpBox() = default;
  LerpBox(float value_, bool forward_) : value(value_), forward(forward_) {}

  void Start() { started = true; }
  void setDirection(bool forward_) { forward = forward_; }
  void updateValue(float increment);
  // Same as updateValue, answering the new stored (unclamped) value.
  float getUpdatedValue(float increment);

  float getValue() const;
  float getValueMapped(float min, float max) const;
  // At the end it starts from: 0 going forward, 1 going backward.
  bool isReady() const;
  // At the end it runs to: 1 going forward, 0 going backward.
  bool isFinished() const;
  bool isLerping() const;
};

}  // namespace qt
