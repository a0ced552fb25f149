#include <gtest/gtest.h>

#include <cmath>

#include "text/TextWrapper.h"
#include "text/Utf.h"

namespace qt {
namespace {

TEST(TextWrapper, CharacterClassesInOrder) {
  struct Case {
    const char* character;
    float width;
  };
  const Case cases[] = {
      {"—", 2.0f},      {"…", 2.0f},   {"Æ", 2.0f},    // extra wide wins over medium wide
      {"w", 1.605f},    {"M", 1.605f}, {"Œ", 1.605f},  // wide wins over medium wide
      {"i", 0.536f},    {"I", 0.536f}, {"ł", 0.536f},    {".", 0.536f}, {"<", 0.0f},   {">", 0.0f},
      {"•", 0.0f},      {"◘", 0.0f},   {"/", 0.0f},      {"A", 1.247f}, {"Z", 1.247f}, {"Q", 1.247f},
      {"É", 1.247f},    {"&", 1.247f}, {"ß", 1.247f},    {"–", 1.0f},   {"“", 1.0f},   {"a", 1.0f},
      {" ", 1.0f},      {"é", 1.0f},   {"\u0237", 1.0f},  // 567, the last narrow-script code
      {"\u0238", 2.0f},                                   // 568
      {"あ", 2.0f},     {"月", 2.0f},
  };
  for (const Case& c : cases) {
    const std::u16string unit = utf8ToUtf16(c.character);
    ASSERT_EQ(unit.size(), 1u);
    EXPECT_FLOAT_EQ(TextWrapper::getCharWidth(unit[0]), c.width) << c.character;
  }
}

TEST(TextWrapper, StringWidthSumsUtf16Units) {
  EXPECT_FLOAT_EQ(TextWrapper::getStringWidth("Hi!"), 1.247f + 0.536f + 0.536f);
  // Tag brackets take no room: c o l o r = # f f f
  EXPECT_FLOAT_EQ(TextWrapper::getStringWidth("<color=#fff>"), 6.0f + 4 * 0.536f);
  EXPECT_FLOAT_EQ(TextWrapper::getStringWidth("つき"), 4.0f);
  EXPECT_FLOAT_EQ(TextWrapper::getStringWidth("\U0001F319"), 4.0f);  // a surrogate pair is two wide units
  EXPECT_FLOAT_EQ(TextWrapper::getStringWidth(""), 0.0f);
}

TEST(TextWrapper, Wrapping) {
  struct Case {
    float width;
    const char* input;
    const char* expected;
    int lines;
  };
  const Case cases[] = {
      {10, "aaaa bbbb ccc", "aaaa bbbb \nccc", 1},
      {100, "aaaa bbbb ccc", "aaaa bbbb ccc", 0},
      {3, "aaaa", "\naaaa", 1},  // a first word that does not fit is preceded by a break
      {3, "aaa aaa aaa", "aaa \naaa \naaa", 2},
      {10, "aa\nbb", "aa bb", 0},  // line feeds become ordinary separators
      {10, "a  b", "a  b", 0},     // consecutive separators give empty words
      {4, "あい うえ", "あい \nうえ", 1},
      // French spaces before closing marks and inside guillemets never leave a mark alone on a line.
      {8, "Bravo !", "Bravo !", 0},
      {8, "Bravo ! Encore ?", "Bravo ! \nEncore ?", 1},
      {9, "Il dit « Oui » et part", "Il dit \n« Oui » et \npart", 2},
      {7, "Quoi ?!", "Quoi ?!", 0},
  };
  for (const Case& c : cases) {
    int lines = -1;
    EXPECT_EQ(TextWrapper::getWrapped(c.width, c.input, lines), c.expected) << c.input;
    EXPECT_EQ(lines, c.lines) << c.input;
  }
}

float automaticScale(Vector2 field, const std::string& text) {
  return std::pow(field.x, 0.4f) * std::pow(field.y, 0.4f) * 2.6f / 120.0f *
         (4.0f - std::pow(TextWrapper::getStringWidth(text), 0.86f) / 120.0f);
}

TEST(TextWrapper, AutomaticWrappingScalesCharactersToTheField) {
  const std::string text = "aaaa bbbb ccc";
  const TextWrapper::AutomaticText result = TextWrapper::getWrappedAutomatic({8, 3}, text, TextWrapper::Snap::Top);
  EXPECT_FLOAT_EQ(result.characterSize, automaticScale({8, 3}, text) / 7.0f);
  EXPECT_EQ(result.fontSize, 120);
  EXPECT_EQ(result.anchor, TextWrapper::Anchor::UpperCenter);
  EXPECT_EQ(result.text, "aaaa bbbb ccc");  // the scale is small, so everything fits in 8 units

  // In a narrow field one scaled word fits and two do not; the markers become quotes.
  const std::string marked = "•aaaa◘ bbbb";
  const Vector2 narrowField{0.5f, 3};
  const float k = automaticScale(narrowField, marked);
  ASSERT_LE(4 * k, narrowField.x);
  ASSERT_GT(8 * k, narrowField.x);
  const auto narrow = TextWrapper::getWrappedAutomatic(narrowField, marked, TextWrapper::Snap::Bottom);
  EXPECT_EQ(narrow.anchor, TextWrapper::Anchor::LowerCenter);
  EXPECT_EQ(narrow.text, "\u2018<color=#AAAAAA>aaaa</color>\u2019 \nbbbb");
  EXPECT_EQ(TextWrapper::getWrappedAutomatic({8, 3}, "a", TextWrapper::Snap::Center).anchor,
            TextWrapper::Anchor::MiddleCenter);
}

TEST(TextWrapper, Quotes) {
  std::string plain = "no markers here, \"quoted\" stays";
  EXPECT_EQ(TextWrapper::enquote(plain), "no markers here, \"quoted\" stays");

  std::string marked = "He said •hello◘ and •bye◘.";
  const std::string expected =
      "He said \u2018<color=#AAAAAA>hello</color>\u2019 and \u2018<color=#AAAAAA>bye</color>\u2019.";
  EXPECT_EQ(TextWrapper::enquote(marked), expected);
  EXPECT_EQ(marked, expected);  // stored back

  EXPECT_EQ(TextWrapper::convertToQuote(u'x'), "");
  EXPECT_EQ(TextWrapper::quote("note"), "<#888>note</color>");
}

}  // namespace
}  // namespace qt
