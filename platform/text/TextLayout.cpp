/*
 * Turns a UTF-8 text into coloured glyph quads and those into a mesh. parseRichText takes out the
 * tags and leaves coloured codepoints; layoutText finds their glyphs, breaks them greedily into
 * lines and places the lines; buildTextMesh copies the quads into the mesh's arrays. Positions are
 * in local units with y up, around a rectangle centred on the origin. Results go into objects the
 * caller owns, whose vectors are cleared or resized, so repeated layouts can reuse their memory.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cctype>

namespace qt {

namespace {
// The comparison is exact, so "Red" is not a colour name. out stays as it was when nothing
// matches.
bool named(const std::string& v, Color& out) {
  static const std::pair<const char*, Color> names[] = {
      {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},        {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},      {"blue", {0, 0, 1, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.65f, 0, 1}},    {"purple", {0.5f, 0, 0.5f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}},
  };
  for (const auto& [name, c] : names)
    if (v == name) {
      out = c;
      return true;
    }
  return false;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // tolower is undefined for negative values other than EOF, and char may be signed, hence the
  // cast.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Tags are ASCII; the text between brackets is checked byte by byte.
bool matchTag(const std::vector<uint32_t>& cps, size_t at, std::string& tag, size_t& end) {
  if (cps[at] != '<') return false;
  std::string t;
  // Looks at no more than 39 characters, so a lone "<" doesn't cause a scan of the whole text.
  for (size_t i = at + 1; i < cps.size() && i < at + 40; ++i) {
    if (cps[i] == '>') {
      tag = t;
      end = i + 1;
      return true;
    }
    // A second "<" ends the attempt, so in "a < b<br>" the first bracket stays text and the second
    // starts a tag.
    if (cps[i] == '<' || cps[i] >= 0x80 || cps[i] == '\n') return false;
    t += static_cast<char>(cps[i]);
  }
  return false;
}

// Line-start and line-end rules of Japanese and Chinese, which also keep
// Western closing marks with their word.
bool noLineStart(uint32_t c) {
  static const std::u32string chars =
      U"、。，．！？：；）」』】〉》〕］｝〗〙〟・ーヽヾゝゞ々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮ,.!?:;)]}%»›";
  return chars.find(static_cast<char32_t>(c)) != std::u32string::npos;
}
bool noLineEnd(uint32_t c) {
  static const std::u32string chars = U"「『（【〈《〔［｛〖〘〝([{«‹";
  return chars.find(static_cast<char32_t>(c)) != std::u32string::npos;
}
// Chinese sets curly quotes between characters, without spaces. Only there do
// they bind: German closes with “, so after a space it may well end a line.
bool closingQuote(uint32_t c) { return c == U'”' || c == U'’'; }
bool openingQuote(uint32_t c) { return c == U'“' || c == U'‘'; }
bool isSpace(uint32_t c) { return c == ' ' || c == 0x3000 || c == '\t'; }
}  // namespace

bool parseColorValue(const std::string& value, Color& out) {
  std::string v = value;
  // The length test keeps a single quote mark from counting as both the opening and the closing
  // one.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  if (v.empty()) return false;
  if (v[0] != '#') return named(v, out);
  const std::string h = v.substr(1);
  // Checked up front, so the two helpers below never compute with the -1 that hexDigit gives for a
  // bad digit.
  for (char c : h)
    if (hexDigit(c) < 0) return false;
  auto byte = [&](size_t i) { return static_cast<float>(hexDigit(h[i]) * 16 + hexDigit(h[i + 1])) / 255.0f; };
  // Times 17 equals writing the digit twice: 8 becomes 136, which is 0x88, and f becomes 255.
  auto nibble = [&](size_t i) { return static_cast<float>(hexDigit(h[i]) * 17) / 255.0f; };
  switch (h.size()) {
    case 3:
      out = {nibble(0), nibble(1), nibble(2), 1};
      return true;
    case 4:
      out = {nibble(0), nibble(1), nibble(2), nibble(3)};
      return true;
    case 6:
      out = {byte(0), byte(2), byte(4), 1};
      return true;
    case 8:
      out = {byte(0), byte(2), byte(4), byte(6)};
      return true;
    default:
      return false;
  }
}

std::vector<StyledChar> parseRichText(const std::string& utf8, const Color& base, bool richText) {
  const std::vector<uint32_t> cps = text::decodeUtf8(utf8);
  std::vector<StyledChar> out;
  out.reserve(cps.size());
  // The base colour lies at the bottom and is never popped, so stack.back() is valid even after
  // surplus closing tags, which are simply dropped.
  std::vector<Color> stack{base};
  for (size_t i = 0; i < cps.size();) {
    std::string tag;
    size_t end = 0;
    if (richText && matchTag(cps, i, tag, end)) {
      // Only the tag's name is compared in lower case; the colour value is cut from the original
      // spelling.
      std::string lower = tag;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      Color c;
      bool known = true;
      if (lower == "/color" || lower == "/#") {
        if (stack.size() > 1) stack.pop_back();
      } else if (lower.rfind("color=", 0) == 0 && parseColorValue(tag.substr(6), c)) {
        // The tag's alpha is multiplied by the base alpha, so fading the whole text fades its
        // coloured parts too: "#ff000080" in a text of alpha 0.5 ends at about 0.25.
        stack.push_back(c.withAlpha(c.a * base.a));
      } else if (!tag.empty() && tag[0] == '#' && parseColorValue(tag, c)) {
        stack.push_back(c.withAlpha(c.a * base.a));
      } else if (lower == "br") {
        out.push_back({'\n', stack.back()});
      } else if (lower == "b" || lower == "/b" || lower == "i" || lower == "/i") {
      } else {
        // Only the "<" is then put out as text, and the rest follows character by character. A
        // colour tag whose value can't be read ends here as well.
        known = false;
      }
      if (known) {
        i = end;
        continue;
      }
    }
    out.push_back({cps[i], stack.back()});
    ++i;
  }
  return out;
}

void layoutText(const Font& font, const std::string& utf8, const TextStyle& style, TextLayoutResult& out) {
  out.quads.clear();
  out.lineCount = 0;
  out.size = {0, 0};
  out.blockMin = out.blockMax = {0, 0};
  out.boxes = 0;
  out.spans.clear();

  const std::vector<StyledChar> chars = parseRichText(utf8, style.color, style.richText);
  bool chinese = style.han == HanStyle::Chinese;
  if (style.han == HanStyle::Auto) {
    const bool kana = std::any_of(chars.begin(), chars.end(), [](const StyledChar& s) { return text::isKana(s.c); });
    chinese = !kana && Font::preferredHan() == HanStyle::Chinese;
  }

  struct Item {
    const Glyph* glyph;
    uint32_t c;
    Color color;
    float advance;
  };
  std::vector<Item> items;
  items.reserve(chars.size());
  const float size = style.fontSize;
  for (const StyledChar& s : chars) {
    if (s.c == '\n') {
      // Line breaks are the only items without a glyph.
      items.push_back({nullptr, '\n', s.color, 0});
      continue;
    }
    // Other control characters are dropped before the lookup, so they neither draw a box nor get
    // reported as missing.
    if (s.c < 0x20 && s.c != '\t') continue;
    if (s.c == 0x200B || s.c == 0xFEFF) continue;  // zero width
    const uint32_t c = s.c == '\t' ? ' ' : s.c;
    const Glyph& g = font.glyphOrBox(c, chinese);
    if (&g == &font.box()) ++out.boxes;
    items.push_back({&g, c, s.color, g.advance * size});
  }

  // Greedy line breaking.
  struct Line {
    size_t begin, end;
    float width;
  };
  std::vector<Line> lines;
  const bool wrap = style.wrap && style.rect.x > 0;
  // A glyph may reach past its advance (an italic overhang, a wide final
  // stroke): the line's last glyph counts with its ink, so a line that fits
  // the rectangle is not cut by the clip rectangle drawn with it.
  auto inkOf = [&](const Item& it) {
    return it.glyph ? std::max(it.advance, (it.glyph->left + it.glyph->width) * size) : it.advance;
  };
  // Likewise a first glyph reaching left of its pen.
  auto leadOf = [&](size_t k) {
    return k < items.size() && items[k].glyph ? std::max(0.0f, -items[k].glyph->left * size) : 0.0f;
  };
  // The width a line is aligned by: the first glyph's overhang on the left, the advances between,
  // and the last glyph's ink.
  auto widthOf = [&](size_t b, size_t e) {
    while (e > b && isSpace(items[e - 1].c)) --e;  // trailing spaces take no room
    float w = b < e ? leadOf(b) : 0.0f;
    for (size_t k = b; k < e; ++k) w += k + 1 == e ? inkOf(items[k]) : items[k].advance;
    return w;
  };
  // lastBreak equal to begin means the current line has no place to break yet. pen is the sum of
  // the advances from begin up to the current item.
  size_t begin = 0, lastBreak = 0;
  float pen = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    if (it.c == '\n') {
      lines.push_back({begin, i, widthOf(begin, i)});
      begin = lastBreak = i + 1;
      pen = 0;
      continue;
    }
    if (i > begin) {
      const uint32_t prev = items[i - 1].c;
      // French sets a space before "?" and "!" and inside guillemets: such a mark stays with its word.
      const bool keptWithWord = noLineStart(it.c) || (i > begin + 1 && noLineEnd(items[i - 2].c));
      // A break before this item is allowed at a word after a space, or next to a wide-script
      // character unless a mark forbids it: in "中文。" before "文" but not before "。". The "!" of
      // "Oui !" stays because it may not start a line.
      const bool breakable = (isSpace(prev) && !isSpace(it.c) && !keptWithWord) ||
                             ((text::isWideScript(prev) || text::isWideScript(it.c)) && !noLineStart(it.c) &&
                              !noLineEnd(prev) && !closingQuote(it.c) && !openingQuote(prev) && !isSpace(it.c));
      if (breakable) lastBreak = i;
    }
    // Spaces never cause a wrap; they may hang past the edge. Requiring i > begin puts at least
    // one item on each wrapped line, so a rectangle narrower than a glyph still gets through the
    // text.
    if (wrap && !isSpace(it.c) && i > begin && leadOf(begin) + pen + inkOf(it) > style.rect.x) {
      // Without a break the word is cut at this item. With advances of 1 and a width of 5, "ab
      // cdef" overflows at "e" and breaks before "c".
      const size_t at = lastBreak > begin ? lastBreak : i;
      lines.push_back({begin, at, widthOf(begin, at)});
      begin = lastBreak = at;
      pen = 0;
      // The items between the break and this one move to the new line, so their advances are
      // summed again; this item's own is added below.
      for (size_t k = begin; k < i; ++k) pen += items[k].advance;
    }
    pen += it.advance;
  }
  // Always added, so there is at least one line: an empty text counts as one line of width 0, and
  // a final line break leaves an empty line after it.
  lines.push_back({begin, items.size(), widthOf(begin, items.size())});

  // Vertical placement of the block.
  const float asc = font.ascender() * size;
  const float desc = font.descender() * size;
  const float lineHeight = font.lineHeight() * size * style.lineSpacing;
  const auto n = static_cast<float>(lines.size());
  // desc is negative, so subtracting it adds the depth. Line spacing stretches only the steps
  // between lines: two lines at size 1 with the font's default metrics take 0.93 + 0.24 + 1.17 =
  // 2.34.
  const float blockHeight = asc - desc + (n - 1) * lineHeight;
  // Relies on TextAlignment listing its values row by row, three to a row: Right is 5, giving
  // column 2 and row 1.
  const int a = static_cast<int>(style.alignment);
  const int column = a % 3;  // 0 left, 1 centre, 2 right
  const int row = a / 3;     // 0 top, 1 middle, 2 bottom
  // The rectangle's height only places the block; lines that don't fit run past it.
  const float halfH = style.rect.y * 0.5f, halfW = style.rect.x * 0.5f;
  float top = 0;
  if (row == 0) top = halfH;
  if (row == 1) top = blockHeight * 0.5f;
  if (row == 2) top = -halfH + blockHeight;

  float maxWidth = 0;
  float minX = 1e30f, maxX = -1e30f;
  for (size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    maxWidth = std::max(maxWidth, line.width);
    float x = 0;
    if (style.rect.x > 0) {
      x = column == 0 ? -halfW : column == 1 ? -line.width * 0.5f : halfW - line.width;
    } else {
      x = column == 0 ? 0.0f : column == 1 ? -line.width * 0.5f : -line.width;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x + line.width);
    const float baseline = top - asc - static_cast<float>(l) * lineHeight;
    size_t k = line.begin;
    if (l > 0)
      while (k < line.end && isSpace(items[k].c)) ++k;  // a wrapped line starts at its word
    // widthOf counted this overhang, so the pen starts further right by the same amount and the
    // ink begins at the line's edge.
    if (k == line.begin) x += leadOf(k);
    for (; k < line.end; ++k) {
      const Item& it = items[k];
      // Never null here: a line's range ends before its line break and the next one begins after
      // it.
      const Glyph& g = *it.glyph;
      // A glyph without area gets no quad but still a span and its advance, so positions in quads
      // and spans need not match.
      if (!g.empty()) {
        GlyphQuad q;
        q.min = {x + g.left * size, baseline + (g.top - g.height) * size};
        q.max = {x + (g.left + g.width) * size, baseline + g.top * size};
        q.uvMin = {g.u0, g.v1};  // the quad's bottom is the glyph's last atlas row
        q.uvMax = {g.u1, g.v0};
        q.color = it.color;
        out.quads.push_back(q);
      }
      out.spans.push_back({x, x + it.advance});
      x += it.advance;
    }
  }
  out.lineCount = static_cast<int>(lines.size());
  out.size = {maxWidth, blockHeight};
  out.blockMin = {lines.empty() ? 0 : minX, top - blockHeight};
  out.blockMax = {lines.empty() ? 0 : maxX, top};
}

void buildTextMesh(const TextLayoutResult& layout, Mesh& mesh) {
  std::vector<Vector3>& v = mesh.editVertices();
  std::vector<Vector2>& uv = mesh.editUV();
  std::vector<Color>& col = mesh.editColors();
  std::vector<Vector3>& n = mesh.editNormals();
  std::vector<int>& tri = mesh.editTriangles();
  const size_t q = layout.quads.size();
  // Four corners and six triangle indices per quad. A layout without quads empties the arrays, so
  // no old text stays behind.
  v.resize(q * 4);
  uv.resize(q * 4);
  col.resize(q * 4);
  n.assign(q * 4, Vector3::back());
  tri.resize(q * 6);
  for (size_t i = 0; i < q; ++i) {
    const GlyphQuad& g = layout.quads[i];
    const size_t b = i * 4;
    // The corners run bottom left, top left, top right, bottom right; the texture coordinates
    // below must keep the same order.
    v[b] = {g.min.x, g.min.y, 0};
    v[b + 1] = {g.min.x, g.max.y, 0};
    v[b + 2] = {g.max.x, g.max.y, 0};
    v[b + 3] = {g.max.x, g.min.y, 0};
    uv[b] = {g.uvMin.x, g.uvMin.y};
    uv[b + 1] = {g.uvMin.x, g.uvMax.y};
    uv[b + 2] = {g.uvMax.x, g.uvMax.y};
    uv[b + 3] = {g.uvMax.x, g.uvMin.y};
    col[b] = col[b + 1] = col[b + 2] = col[b + 3] = g.color;
    // The indices count from the quad's first corner: quad 2 uses vertices 8 to 11 and fills
    // entries 12 to 17.
    Mesh::writeQuadTriangles(&tri[i * 6], static_cast<int>(b));
  }
  mesh.markChanged();
}

}  // namespace qt
