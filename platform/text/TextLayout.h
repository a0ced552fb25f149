#pragma once
// Lays out a text in a font: rich-text colour tags, line breaks at spaces and
// between wide-script characters, wrapping inside a rectangle, alignment.
// Plain code: the text components call it and tests drive it directly.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Mesh.h"
#include "platform/text/Font.h"

namespace qt {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct TextStyle {
  float fontSize = 1.0f;  // em in local units
  Color color = Color::white();
  // The rectangle centred on the origin the text is aligned (and wrapped) in;
  // with a width of 0 the text is aligned about the origin and never wraps.
  Vector2 rect{0, 0};
  TextAlignment alignment = TextAlignment::Center;
  bool wrap = true;
  bool richText = true;
  float lineSpacing = 1.0f;  // times the font's line height
  HanStyle han = HanStyle::Auto;
};

struct GlyphQuad {
  Vector2 min, max;  // local corners
  Vector2 uvMin, uvMax;
  Color color;
};

struct TextLayoutResult {
  std::vector<GlyphQuad> quads;
  int lineCount = 0;
  Vector2 size;      // width of the longest line, height of the lines
  Vector2 blockMin;  // the laid-out block's corners
  Vector2 blockMax;
  int boxes = 0;  // characters drawn as the missing-glyph box
  // The pen span (left, right) of every character placed, in text order,
  // spaces included, so callers can put things under a given character.
  // Leading spaces of wrapped lines and line breaks are not placed.
  std::vector<Vector2> spans;
};

// Parses "<color=#rgb|#rrggbb|#rrggbbaa|name>", "<#...>" and "</color>"
// (tags nest); "<br>" is a line break, "<b>", "<i>" and their ends are
// dropped; anything else between brackets is text.
struct StyledChar {
  uint32_t c;
  Color color;
};
std::vector<StyledChar> parseRichText(const std::string& utf8, const Color& base, bool richText);
bool parseColorValue(const std::string& value, Color& out);

void layoutText(const Font& font, const std::string& utf8, const TextStyle& style, TextLayoutResult& out);
// Two triangles per quad, wound for the camera's side; uv from the atlas.
void buildTextMesh(const TextLayoutResult& layout, Mesh& mesh);

}  // namespace qt
