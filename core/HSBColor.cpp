/*
 * Converts colours between RGB and hue, saturation and brightness, passing alpha through. For
 * example, RGB (0.2, 0.6, 0.4) has maximum 0.6 and spread 0.4, so its hue is 0.2 / 0.4 * 60 + 120
 * = 150 degrees, and ToColor leads 150 back to the same channels.
 */
#include "core/HSBColor.h"

#include <algorithm>

namespace qt {

HSBColor HSBColor::FromColor(const Color& c) {
  const float max = std::max(c.r, std::max(c.g, c.b));
  // Black has no hue, and returning here keeps dif / max from dividing by zero.
  if (max <= 0.0f) return {0.0f, 0.0f, 0.0f, c.a};
  const float min = std::min(c.r, std::min(c.g, c.b));
  const float dif = max - min;

  float hue = 0.0f;
  // Greys have no spread to divide by, so they keep hue 0 and get saturation 0.
  if (max > min) {
    if (c.g == max) {
      hue = (c.b - c.r) / dif * 60.0f + 120.0f;
    } else if (c.b == max) {
      hue = (c.r - c.g) / dif * 60.0f + 240.0f;
    } else if (c.b > c.g) {
      // Red with more blue than green lies just below a full turn, hence the added 360.
      hue = (c.g - c.b) / dif * 60.0f + 360.0f;
    } else {
      hue = (c.g - c.b) / dif * 60.0f;
    }
    if (hue < 0.0f) hue += 360.0f;
  }
  return {hue / 360.0f, dif / max, max, c.a};
}

Color HSBColor::ToColor(const HSBColor& hsb) {
  float r = hsb.b;
  float g = hsb.b;
  float b = hsb.b;
  if (hsb.s != 0.0f) {
    const float max = hsb.b;
    const float dif = hsb.b * hsb.s;
    const float min = hsb.b - dif;
    const float hue = hsb.h * 360.0f;
    if (hue < 60.0f) {
      r = max;
      g = hue * dif / 60.0f + min;
      b = min;
    } else if (hue < 120.0f) {
      r = -(hue - 120.0f) * dif / 60.0f + min;
      g = max;
      b = min;
    } else if (hue < 180.0f) {
      r = min;
      g = max;
      b = (hue - 120.0f) * dif / 60.0f + min;
    } else if (hue < 240.0f) {
      r = min;
      g = -(hue - 240.0f) * dif / 60.0f + min;
      b = max;
    } else if (hue < 300.0f) {
      r = (hue - 240.0f) * dif / 60.0f + min;
      g = min;
      b = max;
    } else if (hue <= 360.0f) {
      r = max;
      g = min;
      b = -(hue - 360.0f) * dif / 60.0f + min;
    } else {
      r = 0.0f;
      g = 0.0f;
      b = 0.0f;
    }
  }
  return {mathf::clamp01(r), mathf::clamp01(g), mathf::clamp01(b), hsb.a};
}

}  // namespace qt
