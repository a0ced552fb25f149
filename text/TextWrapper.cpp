#include "text/TextWrapper.h"

#include <cmath>
#include <vector>

#include "text/Utf.h"

namespace qt {

namespace {

// Tested in this order; a character listed twice takes the earlier class.
const std::u16string EXTRA_WIDE = u"—…Æ";
const std::u16string WIDE = u"wmWM@%€œŒæ¼½¾√";
const std::u16string NARROW = u"tfjl|!¡.,:;'‘’`()[]{}iîïíīįìiIÎÏÍĪĮÌł";
const std::u16string ZERO = u"<>•◘/";  // tag brackets, quote markers, the slash of closing tags
const std::u16string MEDIUM_WIDE = u"&<>ÈÉÊËĒĖĘŸÛÜÙÚŪÔÖÒÓŒØŌÕÀÁÂÄÆÃÅĀŚŠŽŹŻÇĆČßŁÑŃ";
const std::u16string DEFAULT = u"–“”";

bool in(const std::u16string& set, char16_t c) { return set.find(c) != std::u16string::npos; }

// Marks that French and other languages set after a space but that must not begin a line,
// and the opening guillemets that must not end one.
const std::u16string NO_LINE_START = u"!?:;»›";
const std::u16string NO_LINE_END = u"«‹";

bool startsWithNoLineStart(const std::string& word) {
  const std::u16string w = utf8ToUtf16(word);
  return !w.empty() && in(NO_LINE_START, w.front());
}
bool isNoLineEnd(const std::string& word) {
  const std::u16string w = utf8ToUtf16(word);
  return w.size() == 1 && in(NO_LINE_END, w.front());
}

// Words between spaces and line feeds; consecutive separators give empty words.
// A separator before a closing mark or after an opening guillemet joins its neighbours into one word.
std::vector<std::string> splitWords(const std::string& s) {
  std::vector<std::string> words(1);
  for (const char c : s) {
    if (c == ' ' || c == '\n') {
      if (isNoLineEnd(words.back())) {
        words.back() += ' ';
      } else {
        words.emplace_back();
      }
    } else {
      words.back() += c;
    }
  }
  std::vector<std::string> joined;
  for (std::string& w : words) {
    if (!joined.empty() && !joined.back().empty() && startsWithNoLineStart(w)) {
      joined.back() += " " + w;
    } else {
      joined.push_back(std::move(w));
    }
  }
  return joined;
}

}  // namespace

float TextWrapper::getCharWidth(char16_t unicode) {
  if (in(EXTRA_WIDE, unicode)) return extraWideSize;
  if (in(WIDE, unicode)) return wideSize;
  if (in(NARROW, unicode)) return narrowSize;
  if (in(ZERO, unicode)) return 0.0f;
  if (in(MEDIUM_WIDE, unicode) || (unicode >= 65 && unicode <= 90)) return mediumWideSize;
  if (in(DEFAULT, unicode)) return defaultSize;
  // Wide scripts such as kana count double.
  return unicode < 568 ? defaultSize : extraWideSize;
}

float TextWrapper::getStringWidth(const std::string& stringInput) {
  float width = 0;
  for (const char16_t unit : utf8ToUtf16(stringInput)) width += getCharWidth(unit);
  return width;
}

std::string TextWrapper::wrapScaled(float textWidth, const std::string& stringInput, float scale, int& lines) {
  const std::vector<std::string> words = splitWords(stringInput);
  std::string result;
  lines = 0;
  float sum = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    const float width = getStringWidth(words[i]) * scale;
    if (sum + width > textWidth) {
      result += "\n";
      ++lines;
      sum = 0;
    }
    result += words[i];
    if (i + 1 < words.size()) result += " ";
    sum += width;
  }
  return result;
}

std::string TextWrapper::getWrapped(float textWidth, const std::string& stringInput, int& lines) {
  return wrapScaled(textWidth, stringInput, 1.0f, lines);
}

TextWrapper::AutomaticText TextWrapper::getWrappedAutomatic(Vector2 textField, const std::string& stringInput,
                                                            Snap snap) {
  const float k = std::pow(textField.x, 0.4f) * std::pow(textField.y, 0.4f) * 2.6f / 120.0f *
                  (4.0f - std::pow(getStringWidth(stringInput), 0.86f) / 120.0f);
  int lines = 0;
  std::string wrapped = wrapScaled(textField.x, stringInput, k, lines);
  AutomaticText text;
  text.text = enquote(wrapped);
  text.characterSize = k / 7.0f;
  text.fontSize = 120;
  switch (snap) {
    case Snap::Top:
      text.anchor = Anchor::UpperCenter;
      break;
    case Snap::Bottom:
      text.anchor = Anchor::LowerCenter;
      break;
    case Snap::Center:
    default:
      text.anchor = Anchor::MiddleCenter;
      break;
  }
  return text;
}

std::string TextWrapper::convertToQuote(char16_t c) {
  if (c == quoteIn) return "\u2018<color=#AAAAAA>";
  if (c == quoteOut) return "</color>\u2019";
  return "";
}

std::string TextWrapper::enquote(std::string& stringInput) {
  // Byte-wise on the UTF-8 forms of the markers, so that any other bytes pass untouched.
  const std::string in = utf16ToUtf8(std::u16string(1, quoteIn));
  const std::string out = utf16ToUtf8(std::u16string(1, quoteOut));
  std::string result;
  result.reserve(stringInput.size());
  for (size_t i = 0; i < stringInput.size();) {
    if (stringInput.compare(i, in.size(), in) == 0) {
      result += convertToQuote(quoteIn);
      i += in.size();
    } else if (stringInput.compare(i, out.size(), out) == 0) {
      result += convertToQuote(quoteOut);
      i += out.size();
    } else {
      result += stringInput[i++];
    }
  }
  stringInput = result;
  return stringInput;
}

std::string TextWrapper::quote(const std::string& q) { return "<#888>" + q + "</color>"; }

}  // namespace qt
