// Text drawn by the GL backend: every script of the game shows its glyphs,
// colour tags colour them, and the wipe, clip and missing-glyph box work.
#include <gtest/gtest.h>

#include "platform/text/ScreenLabel.h"
#include "platform/text/TextMesh.h"
#include "tests/render/OffscreenSupport.h"

namespace qt {
namespace {

class TextPixels : public test::OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    camera->backgroundColor = Color::black();
  }
  TextMesh* text(const std::string& s, float size, const Vector3& at = {0, 0, 0}) {
    SceneObject* o = scene.createObject("text");
    o->transform().setLocalPosition(at);
    auto* t = o->addComponent<TextMesh>();
    t->text = s;
    t->fontSize = size;
    return t;
  }
  // Pixels brighter than half, in a box of image rows and columns.
  int ink(int x0 = 0, int y0 = 0, int x1 = kWidth, int y1 = kHeight, int channel = -1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const test::Rgb p = pixel(x, y);
        const int v = channel == 0 ? p.r : channel == 1 ? p.g : channel == 2 ? p.b : std::max({p.r, p.g, p.b});
        if (v > 128) ++n;
      }
    return n;
  }
  // Columns that hold ink, from the first to the last.
  std::pair<int, int> inkColumns() const {
    int first = -1, last = -1;
    for (int x = 0; x < kWidth; ++x)
      if (ink(x, 0, x + 1, kHeight) > 0) {
        if (first < 0) first = x;
        last = x;
      }
    return {first, last};
  }
};

TEST_F(TextPixels, LatinWithAccentsKanaAndChineseShowTheirGlyphs) {
  struct Case {
    const char* line;
    HanStyle han;
  };
  for (const Case& c : {Case{"Élan façade ÀÖÜ ñ ß ł œ", HanStyle::Auto}, Case{"ひらがな カタカナ", HanStyle::Auto},
                        Case{"下一个世界 简体中文", HanStyle::Chinese}}) {
    Scene lineScene;
    SceneObject* cam = lineScene.createObject("Camera");
    cam->transform().setLocalPosition({0, 0, -10});
    Camera* lineCamera = cam->addComponent<Camera>();
    lineCamera->backgroundColor = Color::black();
    auto* t = lineScene.createObject("text")->addComponent<TextMesh>();
    t->text = c.line;
    t->fontSize = 1.1f;
    t->hanStyle = c.han;
    ASSERT_TRUE(renderer()->render(lineScene, image));
    EXPECT_EQ(t->layout().boxes, 0) << c.line;
    // The ink spans the laid-out width and covers a fair part of its box.
    const Vector3 left = lineCamera->worldToScreenPoint({t->textBounds().min().x, 0, 0});
    const Vector3 right = lineCamera->worldToScreenPoint({t->textBounds().max().x, 0, 0});
    const auto [first, last] = inkColumns();
    EXPECT_NEAR(first, left.x, 4) << c.line;
    EXPECT_NEAR(last, right.x, 4) << c.line;
    // A fair part: the kana's pencil strokes are finer than a Gothic's.
    const int area = (last - first + 1) * 16;
    EXPECT_GT(ink(), area / 12) << c.line;
    EXPECT_LT(ink(), area * 3) << c.line;
  }
}

TEST_F(TextPixels, GlyphsAreCrispShapes) {
  // A big "O": ink on the ring, nothing in its hole or outside.
  TextMesh* o = text("O", 6.0f);
  draw();
  const Bounds b = o->textBounds();
  const float midY = (b.min().y + b.max().y) * 0.5f - 0.1f;
  EXPECT_LT(at({0, midY, 0}).r, 20) << "the hole";
  int ringLeft = -1;
  for (int x = 0; x < kWidth / 2; ++x)
    if (pixel(x, kHeight / 2).r > 200) {
      ringLeft = x;
      break;
    }
  EXPECT_GT(ringLeft, 0) << "the ring";
  // Crisp: from dark to bright within a few pixels.
  EXPECT_LT(pixel(ringLeft - 3, kHeight / 2).r, 40);
}

TEST_F(TextPixels, ChineseAndJapaneseHanTakeTheirOwnShapes) {
  const Font& font = Font::main();
  uint32_t han = 0;
  for (uint32_t c = 0x4E00; c < 0xA000 && !han; ++c)
    if (font.find(c, false) && font.find(c, true) != font.find(c, false)) han = c;
  ASSERT_NE(han, 0u);
  std::string s;
  s += static_cast<char>(0xE0 | (han >> 12));
  s += static_cast<char>(0x80 | ((han >> 6) & 0x3F));
  s += static_cast<char>(0x80 | (han & 0x3F));
  TextMesh* t = text(s, 5.0f);
  t->hanStyle = HanStyle::Japanese;
  draw();
  const Image japanese = image;
  t->hanStyle = HanStyle::Chinese;
  draw();
  int differ = 0;
  for (size_t i = 0; i < image.pixels.size(); i += 4)
    if (std::abs(image.pixels[i] - japanese.pixels[i]) > 64) ++differ;
  EXPECT_GT(differ, 20);
}

TEST_F(TextPixels, ColourTagsColourTheirCharacters) {
  TextMesh* t = text("H<color=#00FF00>H</color>", 3.0f);
  draw();
  const Bounds b = t->textBounds();
  const int mid = static_cast<int>(camera->worldToScreenPoint({b.center.x, 0, 0}).x);
  // White on the left: ink in red; green on the right: ink only in green.
  EXPECT_GT(ink(0, 0, mid, kHeight, 0), 100);
  EXPECT_EQ(ink(mid, 0, kWidth, kHeight, 0), 0);
  EXPECT_GT(ink(mid, 0, kWidth, kHeight, 1), 100);
}

TEST_F(TextPixels, TheWipeRevealsAndTheClipRectangleCuts) {
  TextMesh* t = text("WIPE WIPE", 1.6f);
  Material* m = t->material();
  m->setFloat("_MaskOffsetX", 0.3f);
  m->setFloat("_MaskOffsetY", -0.6f);
  m->setFloat("_MaskWipeControl", 0.0f);
  draw();
  const int shown = ink();
  ASSERT_GT(shown, 250);
  m->setFloat("_MaskWipeControl", 1.0f);
  draw();
  EXPECT_EQ(ink(), 0) << "hidden";
  m->setFloat("_MaskWipeControl", 0.5f);
  draw();
  const int half = ink();
  EXPECT_GT(half, shown / 10) << "half way";
  EXPECT_LT(half, shown * 9 / 10) << "half way";
  // Clipped to the left of the text's origin.
  m->setFloat("_MaskWipeControl", 0.0f);
  m->setVector("_ClipRect", {-100, -100, 0, 100});
  draw();
  const int origin = static_cast<int>(camera->worldToScreenPoint({0, 0, 0}).x);
  EXPECT_EQ(ink(origin + 1, 0, kWidth, kHeight), 0);
  EXPECT_GT(ink(0, 0, origin, kHeight), shown / 3);
}

TEST_F(TextPixels, AMissingCharacterDrawsAVisibleBox) {
  TextMesh* t = text("ก", 4.0f);
  draw();
  EXPECT_EQ(t->layout().boxes, 1);
  EXPECT_GT(ink(), 40);
}

TEST_F(TextPixels, ScreenLabelsSitAtTheirPixelRectangle) {
  quad({0, 0, -1}, {30, 30}, colored("Unlit/Color", Color::black()));  // a near quad the label must still cover
  auto* label = scene.createObject("Message")->addComponent<ScreenLabel>();
  label->text = "[12] hello";
  label->x = 10;
  label->y = 30;
  label->width = 140;
  label->height = 60;
  label->fontPixels = 16;
  draw();
  EXPECT_GT(ink(10, 30, 150, 50), 30);
  EXPECT_EQ(ink(0, 0, kWidth, 28), 0);
  EXPECT_EQ(ink(0, 52, kWidth, kHeight), 0);
  EXPECT_EQ(ink(0, 0, 9, kHeight), 0);
}

}  // namespace
}  // namespace qt
