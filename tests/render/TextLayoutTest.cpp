#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextMesh.h"
#include "tests/support/TestScene.h"

namespace qt {
namespace {

// Layout against the game's atlas, as the text components see it.
class TextLayoutTest : public ::testing::Test {
 protected:
  TextLayoutResult lay(const std::string& text, TextStyle style) {
    TextLayoutResult r;
    layoutText(font, text, style, r);
    return r;
  }
  test::TestEnvironment env{"textlayout"};
  Font& font = Font::main();
};

TEST(RichText, ColourTagsNestAndUnknownTagsStayText) {
  const Color base{0.6f, 0.6f, 0.6f, 0.5f};
  struct Case {
    std::string text;
    std::vector<std::pair<char, Color>> expected;
  };
  const Color grey{0.6f, 0.6f, 0.6f, 0.5f};
  const Case cases[] = {
      {"a<color=#ff0000>b</color>c", {{'a', grey}, {'b', {1, 0, 0, 0.5f}}, {'c', grey}}},
      {"<#888>q</color>", {{'q', {0x88 / 255.0f, 0x88 / 255.0f, 0x88 / 255.0f, 0.5f}}}},
      {"<color=#00F>x<color=white>y</color>z</color>",
       {{'x', {0, 0, 1, 0.5f}}, {'y', {1, 1, 1, 0.5f}}, {'z', {0, 0, 1, 0.5f}}}},
      {"<color=#AAAAAA80>k", {{'k', {0xAA / 255.0f, 0xAA / 255.0f, 0xAA / 255.0f, 0x80 / 255.0f * 0.5f}}}},
      {"<u>", {{'<', grey}, {'u', grey}, {'>', grey}}},
      {"</color>a<b>", {{'a', grey}}},
      {"1<2", {{'1', grey}, {'<', grey}, {'2', grey}}},
  };
  for (const Case& c : cases) {
    const auto styled = parseRichText(c.text, base, true);
    ASSERT_EQ(styled.size(), c.expected.size()) << c.text;
    for (size_t i = 0; i < styled.size(); ++i) {
      EXPECT_EQ(styled[i].c, static_cast<uint32_t>(c.expected[i].first)) << c.text;
      EXPECT_NEAR(styled[i].color.r, c.expected[i].second.r, 1e-3f) << c.text;
      EXPECT_NEAR(styled[i].color.b, c.expected[i].second.b, 1e-3f) << c.text;
      EXPECT_NEAR(styled[i].color.a, c.expected[i].second.a, 1e-3f) << c.text;
    }
  }
  EXPECT_EQ(parseRichText("<color=red>x", base, false).size(), 12u);
}

TEST_F(TextLayoutTest, TheAtlasHoldsEveryScriptOfTheGame) {
  ASSERT_GT(font.glyphCount(), 500u);
  for (uint32_t c : {U'A', U'é', U'ß', U'Œ', U'ł', U'ひ', U'カ', U'ー', U'世', U'界', U'这', U'，'})
    EXPECT_NE(font.find(c, false), nullptr) << std::hex << c;
  // Some Han characters take another shape in Chinese.
  int differ = 0;
  for (uint32_t c = 0x4E00; c < 0xA000; ++c)
    if (font.find(c, false) && font.find(c, true) != font.find(c, false)) ++differ;
  EXPECT_GT(differ, 10);
}

TEST_F(TextLayoutTest, WrapsAtSpacesInsideTheRectangle) {
  TextStyle s;
  s.fontSize = 0.5f;
  s.rect = {4.0f, 3.0f};
  s.alignment = TextAlignment::TopLeft;
  const auto one = lay("The quick brown fox jumps over the lazy dog", s);
  EXPECT_GE(one.lineCount, 3);
  EXPECT_GE(one.blockMin.x, -2.0f - 1e-4f);
  EXPECT_LE(one.blockMax.x, 2.0f + 1e-4f);
  // Glyph quads carry the distance field's margin beyond the ink.
  for (const GlyphQuad& q : one.quads) {
    EXPECT_GE(q.min.x, -2.0f - 0.1f);
    EXPECT_LE(q.max.x, 2.0f + 0.1f);
  }
  EXPECT_LE(one.size.x, 4.0f);
  // The first line hangs from the rectangle's top edge.
  EXPECT_NEAR(one.blockMax.y, 1.5f, 1e-4f);
  s.wrap = false;
  EXPECT_EQ(lay("The quick brown fox jumps over the lazy dog", s).lineCount, 1);
  EXPECT_EQ(lay("one\ntwo\n\nfour", s).lineCount, 4);
}

TEST_F(TextLayoutTest, BreaksBetweenKanaAndHanButNotBeforeClosingMarks) {
  TextStyle s;
  s.fontSize = 1.0f;
  s.rect = {5.2f, 10};
  // Each character is about one em wide: five fit on a line.
  const auto r = lay("ひらがなとカタカナ、世界", s);
  EXPECT_GE(r.lineCount, 2);
  // "、" never starts a line: count the quads on the line that holds it.
  const auto plain = lay("あいうえお、かきくけこ", s);
  ASSERT_EQ(plain.quads.size(), 11u);
  // The sixth glyph is the comma: it must sit on the same line as the fifth.
  EXPECT_NEAR(plain.quads[5].min.y, plain.quads[4].min.y, 0.3f);
}

// Chinese and Japanese set quotation marks and full-width colons between
// characters without spaces: a closing mark or colon never starts a line and
// an opening mark never ends one, whatever the width.
TEST_F(TextLayoutTest, WideScriptQuotesAndColonsKeepToTheirCharacters) {
  struct Case {
    const char* text;
    const char* fitting;   // what the rectangle holds: the greedy first line
    size_t mark, partner;  // glyph indices that must share a line
  };
  const Case cases[] = {
      {"他说：“你好”", "他说：“", 3, 4},  // the opening mark moves down with its character
      {"“你好”", "“你好", 3, 2},          // the closing mark takes its character along
      {"我数：来自", "我数", 2, 1},       // a full-width colon stays behind its character
      {"她说「好」", "她说「", 2, 3},     // corner brackets, as before
  };
  for (const Case& c : cases) {
    TextStyle s;
    s.fontSize = 1.0f;
    s.wrap = false;
    s.rect = {100, 10};
    const float fits = lay(c.fitting, s).size.x + 0.05f;
    s.wrap = true;
    s.rect = {fits, 10};
    const auto r = lay(c.text, s);
    ASSERT_GT(r.quads.size(), std::max(c.mark, c.partner)) << c.text;
    EXPECT_GE(r.lineCount, 2) << c.text;
    // Tops, not bottoms: a quotation mark is short and sits high on its line.
    EXPECT_NEAR(r.quads[c.mark].max.y, r.quads[c.partner].max.y, 0.5f) << c.text;
  }
  // German closes with “: the space after it is still a place to break, so a
  // narrow line breaks there rather than inside "sagte".
  TextStyle s;
  s.fontSize = 1.0f;
  s.wrap = false;
  s.rect = {100, 10};
  const float fits = lay("„Ja“ sag", s).size.x + 0.05f;
  s.wrap = true;
  s.rect = {fits, 10};
  const auto german = lay("„Ja“ sagte er", s);
  ASSERT_EQ(german.quads.size(), 11u);
  EXPECT_NEAR(german.quads[4].max.y, german.quads[7].max.y, 0.5f) << "\"sagte\" is split";
  EXPECT_GT(german.quads[3].max.y, german.quads[4].max.y + 0.5f) << "the quote ends the first line";
}

TEST_F(TextLayoutTest, FrenchSpacedMarksStayWithTheirWord) {
  TextStyle s;
  s.fontSize = 1.0f;
  s.wrap = false;
  s.rect = {100, 10};
  // The rectangle holds "Mais pourquoi" but not " ?" after it.
  const float fits = lay("Mais pourquoi", s).size.x + 0.05f;
  s.wrap = true;
  s.rect = {fits, 10};
  for (const char* text : {"Mais pourquoi ?", "Mais pourquoi !", "Mais pourquoi »"}) {
    const auto r = lay(text, s);
    ASSERT_GE(r.quads.size(), 2u) << text;
    EXPECT_EQ(r.lineCount, 2) << text;
    // The mark sits on the line of the word before it.
    EXPECT_NEAR(r.quads.back().min.y, r.quads[r.quads.size() - 2].min.y, 0.3f) << text;
  }
  // An opening guillemet never ends a line: it moves down with its word.
  const auto open = lay("Mais pourquoi « oui »", s);
  ASSERT_GE(open.quads.size(), 4u);
  const GlyphQuad& guillemet = open.quads[open.quads.size() - 5];
  EXPECT_NEAR(guillemet.min.y, open.quads[open.quads.size() - 4].min.y, 0.3f);
}

TEST_F(TextLayoutTest, AlignmentPlacesEachLineInTheRectangle) {
  TextStyle s;
  s.fontSize = 0.5f;
  s.rect = {8, 2};
  struct Case {
    TextAlignment a;
    float left, right;  // expected block edges, NaN where free
  };
  const auto wide = lay("Wide", s);
  const float w = wide.size.x;
  for (const Case& c : {Case{TextAlignment::Left, -4, -4 + w}, Case{TextAlignment::Center, -w / 2, w / 2},
                        Case{TextAlignment::BottomRight, 4 - w, 4}}) {
    s.alignment = c.a;
    const auto r = lay("Wide", s);
    EXPECT_NEAR(r.blockMin.x, c.left, 1e-4f);
    EXPECT_NEAR(r.blockMax.x, c.right, 1e-4f);
  }
  s.alignment = TextAlignment::BottomRight;
  EXPECT_NEAR(lay("Wide", s).blockMin.y, -1.0f, 1e-4f);
}

TEST_F(TextLayoutTest, MissingCharactersDrawABoxAndWarnOncePerCharacter) {
  LogCapture log;
  TextStyle s;
  const auto r = lay("aกขกb", s);  // Thai is in neither font's part of the atlas
  EXPECT_EQ(r.boxes, 3);
  EXPECT_EQ(r.quads.size(), 5u);
  EXPECT_EQ(log.count("U+0E01"), 1u);
  EXPECT_EQ(log.count("U+0E02"), 1u);
  lay("ก", s);
  EXPECT_EQ(log.count("U+0E01"), 1u);
  // Malformed UTF-8 never crashes; it draws the replacement box.
  EXPECT_NO_FATAL_FAILURE(lay(std::string("x\xC3\x28\xFF"), s));
}

TEST_F(TextLayoutTest, TextMeshRebuildsOnlyWhenAFieldChanges) {
  Scene scene;
  auto* t = scene.createObject("text")->addComponent<TextMesh>();
  t->text = "Hello";
  t->fontSize = 0.4f;
  RenderView view;
  bool world = true;
  const Mesh* m = t->meshForView(view, Matrix4x4::identity(), world);
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(world);
  EXPECT_EQ(m->vertexCount(), 20);
  const uint64_t v = m->version();
  t->meshForView(view, Matrix4x4::identity(), world);
  EXPECT_EQ(m->version(), v);
  t->color = Color::red();
  t->meshForView(view, Matrix4x4::identity(), world);
  EXPECT_GT(m->version(), v);
  EXPECT_EQ(m->colors()[0], Color::red());
  // The text material has the atlas and the wipe values.
  EXPECT_NE(t->sharedMaterial()->getTexture("_MainTex"), nullptr);
  EXPECT_EQ(t->sharedMaterial()->shader()->name(), "Quarterturn/Text");
  t->text.clear();
  EXPECT_EQ(t->meshForView(view, Matrix4x4::identity(), world), nullptr);
}

TEST_F(TextLayoutTest, PlainTextMeshAnchorsItsBlockOnTheOrigin) {
  Scene scene;
  auto* t = scene.createObject("text")->addComponent<PlainTextMesh>();
  t->text = "ab\nabcd";
  t->characterSize = 0.1f;
  t->fontSize = 120;
  EXPECT_FLOAT_EQ(t->emSize(), 1.2f);
  struct Case {
    TextAnchor anchor;
    float minX, maxX, minY, maxY;  // which edges must sit at 0 (others NaN)
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Case& c : {Case{TextAnchor::UpperLeft, 0, nan, nan, 0}, Case{TextAnchor::LowerRight, nan, 0, 0, nan},
                        Case{TextAnchor::MiddleCenter, nan, nan, nan, nan}}) {
    t->anchor = c.anchor;
    const Bounds b = t->textBounds();
    if (!std::isnan(c.minX)) {
      EXPECT_NEAR(b.min().x, c.minX, 1e-4f);
    }
    if (!std::isnan(c.maxX)) {
      EXPECT_NEAR(b.max().x, c.maxX, 1e-4f);
    }
    if (!std::isnan(c.minY)) {
      EXPECT_NEAR(b.min().y, c.minY, 1e-4f);
    }
    if (!std::isnan(c.maxY)) {
      EXPECT_NEAR(b.max().y, c.maxY, 1e-4f);
    }
    if (c.anchor == TextAnchor::MiddleCenter) {
      EXPECT_NEAR(b.center.x, 0, 1e-4f);
      EXPECT_NEAR(b.center.y, 0, 1e-4f);
    }
  }
  EXPECT_EQ(t->lineCount(), 2);
}

}  // namespace
}  // namespace qt
