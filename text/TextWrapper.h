#pragma once
// Line breaking for fixed-size text fields by a width table per character
// class (1.0 = an average Latin letter), and the quote markers of story texts.
#include <string>

#include "platform/Math.h"

namespace qt {

class TextWrapper {
 public:
  static constexpr float narrowSize = 0.536f;
  static constexpr float defaultSize = 1.0f;
  static constexpr float mediumWideSize = 1.247f;
  static constexpr float wideSize = 1.605f;
  static constexpr float extraWideSize = 2.0f;
  static constexpr char16_t quoteIn = u'\u2022';   // •
  static constexpr char16_t quoteOut = u'\u25D8';  // ◘

  enum class Snap { Top = 0, Center = 1, Bottom = 2 };
  enum class Anchor { UpperCenter, MiddleCenter, LowerCenter };

  // What getWrappedAutomatic puts on a plain text mesh.
  struct AutomaticText {
    std::string text;  // wrapped and enquoted
    float characterSize = 0;
    int fontSize = 120;
    Anchor anchor = Anchor::MiddleCenter;
  };

  // Width of one UTF-16 unit.
  static float getCharWidth(char16_t unicode);
  // Sum over the UTF-16 units of a UTF-8 text.
  static float getStringWidth(const std::string& stringInput);
  // Breaks at spaces and line feeds; `lines` counts the inserted breaks.
  static std::string getWrapped(float textWidth, const std::string& stringInput, int& lines);
  // Sizes a text to a field: longer texts get smaller characters.
  static AutomaticText getWrappedAutomatic(Vector2 textField, const std::string& stringInput, Snap snap);
  // Replaces the quote markers by coloured typographic quotes; stores back and returns.
  static std::string enquote(std::string& stringInput);
  static std::string convertToQuote(char16_t c);
  static std::string quote(const std::string& q);

 private:
  static std::string wrapScaled(float textWidth, const std::string& stringInput, float scale, int& lines);
};

}  // namespace qt
