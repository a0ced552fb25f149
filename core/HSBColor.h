#pragma once
// Hue, saturation, brightness and alpha, each 0..1; the hue is a fraction of a turn.
#include "platform/Math.h"

namespace qt {

struct HSBColor {
  float h = 0, s = 0, b = 0, a = 1;

  HSBColor() = default;
  HSBColor(float h_, float s_, float b_, float a_) : h(h_), s(s_), b(b_), a(a_) {}
  HSBColor(float h_, float s_, float b_) : HSBColor(h_, s_, b_, 1.0f) {}
  explicit HSBColor(const Color& c) : HSBColor(FromColor(c)) {}

  // Ties between channels go to green, then blue, then red.
  static HSBColor FromColor(const Color& c);
  static Color ToColor(const HSBColor& hsb);
  Color toColor() const { return ToColor(*this); }
};

}  // namespace qt
