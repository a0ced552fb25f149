// fontatlas: the signed-distance glyph atlas of the game's texts.
//   fontatlas --out PREFIX --latin FONT --cjk COLLECTION.ttc [--kana FONT] [--fallback FONT]
//             [--size PX] [--spread PX] [--stored png|a8|both] TABLE.xml...
// Writes PREFIX.json (metrics) and the image as PREFIX.png (one grey channel,
// for a download) and/or PREFIX.a8 (undecoded, for a fast start). The
// characters are every character of the given files plus a fixed set (ASCII,
// Latin-1 and Latin Extended-A, common punctuation, kana, CJK punctuation and
// full-width forms). Latin comes from the Latin font; kana, Japanese Han and
// CJK punctuation from the kana font where it has them, else from the
// collection's Japanese face; Han and CJK punctuation also get the
// collection's Chinese shape where it differs and Chinese text uses them (Han
// only Chinese text uses has just the Chinese shape). A sign that neither the Latin
// font nor the kana font has comes from the collection, else from the
// fallback font.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_RECT_PACK_IMPLEMENTATION
// zlib at its best level instead of stb's own deflate: a third smaller.
#define STBIW_ZLIB_COMPRESS compressWithZlib
static unsigned char* compressWithZlib(unsigned char* data, int length, int* outLength, int quality);
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#include <stb/stb_rect_pack.h>
#pragma GCC diagnostic pop

#include <zlib.h>

#include "Sdf.h"

static unsigned char* compressWithZlib(unsigned char* data, int length, int* outLength, int) {
  uLongf size = compressBound(static_cast<uLong>(length));
  auto* out = static_cast<unsigned char*>(STBIW_MALLOC(size));
  if (!out || compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_COMPRESSION) != Z_OK) {
    STBIW_FREE(out);
    return nullptr;
  }
  *outLength = static_cast<int>(size);
  return out;
}

namespace {

// Glyphs are rendered this many times larger than in the atlas and distanceField shrinks them
// again, so metrics read from FreeType are divided by it. It has to stay even, because
// distanceField averages the two middle samples on each axis.
constexpr int kOversample = 4;

struct Options {
  std::string out, latin, cjk, kana, fallback;
  int size = 40;               // pixels per em in the atlas
  float spread = 5.0f;         // distance range each side of the outline, in atlas pixels
  bool png = true, a8 = true;  // the image's stored forms
  std::vector<std::string> inputs;
};

// One atlas entry. render() or boxGlyph() fills the image and metrics, and pack() later sets x and
// y, the image's corner in the atlas. An empty sdf is valid: it stands for a character that only
// advances.
struct GlyphImage {
  uint32_t codepoint = 0;
  int variant = 0;  // 1: the Chinese shape
  fontatlas::Bitmap sdf;
  float left = 0, top = 0, advance = 0;  // pixels at the atlas size
  int x = 0, y = 0;
};

bool isKana(uint32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}
bool isHan(uint32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF);
}
bool isCjkPunctuation(uint32_t c) { return (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF); }
bool wantsCjkFace(uint32_t c) { return isKana(c) || isHan(c) || isCjkPunctuation(c); }

// Bytes that cannot start a sequence, and sequences cut off by the end of the text, are skipped
// without output.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte: for len 3, 0xFF >> 4 is 0x0F.
    uint32_t c = len == 1 ? b : b & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    out.push_back(c);
    i += static_cast<size_t>(len);
  }
  return out;
}

// Characters of a file, with XML character references read as the characters they stand for.
void collectCharacters(const std::string& text, std::set<uint32_t>& out) {
  // Dropping control characters keeps line feeds and tabs from being reported as missing glyphs.
  for (uint32_t c : decodeUtf8(text))
    if (c >= 0x20) out.insert(c);
  for (size_t at = text.find("&#"); at != std::string::npos; at = text.find("&#", at + 2)) {
    const size_t end = text.find(';', at);
    // The limit stops a stray "&#" from pairing with a distant semicolon. The longest Unicode
    // reference, "&#x10FFFF;", has its semicolon at offset 9 and passes.
    if (end == std::string::npos || end - at > 10) continue;
    const bool hex = text[at + 2] == 'x' || text[at + 2] == 'X';
    // std::stoul throws when there are no digits, as in "&#;", or the number is too large; such a
    // reference is ignored and the scan goes on.
    try {
      const std::string digits = text.substr(at + (hex ? 3 : 2), end - at - (hex ? 3 : 2));
      out.insert(static_cast<uint32_t>(std::stoul(digits, nullptr, hex ? 16 : 10)));
    } catch (...) {
    }
  }
}

// The parts of a string table written in Chinese: a Han character only they
// use needs no Japanese shape, and one only the others use no Chinese one.
std::string chineseParts(const std::string& text, std::string& rest) {
  static const std::string open = "<translation language=\"Chinese (Simplified)\">", close = "</translation>";
  std::string chinese;
  size_t at = 0;
  for (size_t start = text.find(open); start != std::string::npos; start = text.find(open, at)) {
    const size_t end = text.find(close, start);
    if (end == std::string::npos) break;
    rest += text.substr(at, start - at);
    chinese += text.substr(start + open.size(), end - start - open.size());
    at = end;
  }
  rest += text.substr(at);
  return chinese;
}

std::set<uint32_t> fixedCharacters() {
  std::set<uint32_t> s;
  auto range = [&](uint32_t a, uint32_t b) {
    for (uint32_t c = a; c <= b; ++c) s.insert(c);
  };
  range(0x20, 0x7E);      // ASCII
  range(0xA0, 0xFF);      // Latin-1
  range(0x100, 0x17F);    // Latin Extended-A
  range(0x2010, 0x2027);  // dashes, quotes, bullet, ellipsis
  range(0x2030, 0x203A);
  s.insert({0x20AC, 0x2122, 0x2190, 0x2191, 0x2192, 0x2193, 0x221A, 0x25CB, 0x25CF, 0x25D8, 0x2605, 0x2606, 0x266A});
  range(0x3000, 0x303F);  // CJK punctuation
  range(0x3041, 0x3096);  // hiragana
  range(0x3099, 0x30FF);  // katakana
  range(0xFF01, 0xFF5E);  // full-width forms
  return s;
}

// Renders one character into g and returns false if the face lacks it or FreeType fails. g is
// written only after the last failing step, so run() can pass the same g to a second face.
bool render(FT_Face face, uint32_t c, const Options& o, GlyphImage& g) {
  const FT_UInt index = FT_Get_Char_Index(face, c);
  if (index == 0) return false;
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& b = face->glyph->bitmap;
  // The field reaches zero at `spread` pixels from the outline; the extra pixel leaves a margin
  // beyond that. A spread of 5 gives a pad of 6.
  const int pad = static_cast<int>(std::ceil(o.spread)) + 1;
  g.codepoint = c;
  // FreeType gives the advance in 1/64 pixel: 5120 is 80 rendered pixels, or 20 in the atlas.
  g.advance = static_cast<float>(face->glyph->advance.x) / 64.0f / kOversample;
  // A space has no pixels but still needs its advance, so it counts as rendered.
  if (b.width == 0 || b.rows == 0) {
    g.sdf = {};
    return true;
  }
  // Pad so that the field can fall off to nothing, and round up to whole atlas pixels.
  const int outW = (static_cast<int>(b.width) + kOversample - 1) / kOversample + 2 * pad;
  // With 50 rendered rows and a pad of 6 this is 13 + 12 = 25 atlas pixels.
  const int outH = (static_cast<int>(b.rows) + kOversample - 1) / kOversample + 2 * pad;
  fontatlas::Bitmap hi;
  hi.width = outW * kOversample;
  hi.height = outH * kOversample;
  hi.pixels.assign(static_cast<size_t>(hi.width) * hi.height, 0);
  // Source rows are stepped by pitch, which can exceed the visible width. The target is shifted by
  // the pad in high-resolution pixels.
  for (unsigned y = 0; y < b.rows; ++y)
    for (unsigned x = 0; x < b.width; ++x)
      hi.pixels[(y + pad * kOversample) * static_cast<size_t>(hi.width) + x + pad * kOversample] =
          b.buffer[static_cast<int>(y) * b.pitch + static_cast<int>(x)];
  g.sdf = fontatlas::distanceField(hi, kOversample, o.spread);
  // The metrics must follow the padding, or the glyph would be drawn shifted. A bitmap_left of 8
  // with a pad of 6 gives 2 - 6 = -4; top is measured upwards from the baseline, so there the pad
  // is added.
  g.left = static_cast<float>(face->glyph->bitmap_left) / kOversample - static_cast<float>(pad);
  g.top = static_cast<float>(face->glyph->bitmap_top) / kOversample + static_cast<float>(pad);
  return true;
}

// The glyph drawn for characters the atlas lacks: an open box.
GlyphImage boxGlyph(const Options& o) {
  const int pad = static_cast<int>(std::ceil(o.spread)) + 1;
  const float em = static_cast<float>(o.size);
  // At size 40 the box is 22 by 28 atlas pixels, and its stroke is 11 high-resolution pixels, a
  // little under 3 in the atlas.
  const int bw = static_cast<int>(em * 0.55f), bh = static_cast<int>(em * 0.72f);
  const int stroke = std::max(2, static_cast<int>(em * 0.07f * kOversample));
  fontatlas::Bitmap hi;
  hi.width = (bw + 2 * pad) * kOversample;
  hi.height = (bh + 2 * pad) * kOversample;
  hi.pixels.assign(static_cast<size_t>(hi.width) * hi.height, 0);
  const int x0 = pad * kOversample, y0 = pad * kOversample, x1 = x0 + bw * kOversample, y1 = y0 + bh * kOversample;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (x < x0 + stroke || x >= x1 - stroke || y < y0 + stroke || y >= y1 - stroke)
        hi.pixels[static_cast<size_t>(y) * hi.width + x] = 255;
  GlyphImage g;
  g.codepoint = 0;
  g.sdf = fontatlas::distanceField(hi, kOversample, o.spread);
  // The side gap of 0.08 em on the left is matched on the right by the advance: 0.08 + 0.55 + 0.08
  // = 0.71.
  g.left = em * 0.08f - static_cast<float>(pad);
  g.top = static_cast<float>(bh) + static_cast<float>(pad);
  g.advance = em * 0.71f;
  return g;
}

// Compares pixels and metrics exactly, leaving out code point and variant. A shape that differs
// only in its advance still counts as different.
bool sameImage(const GlyphImage& a, const GlyphImage& b) {
  return a.sdf.width == b.sdf.width && a.sdf.height == b.sdf.height && a.sdf.pixels == b.sdf.pixels &&
         a.left == b.left && a.top == b.top && a.advance == b.advance;
}

// Places the images in an atlas of the given width. On failure it returns false before touching
// positions or height, so the caller can retry with a larger width; a later success overwrites
// earlier positions.
bool pack(std::vector<GlyphImage>& glyphs, int width, int& height) {
  std::vector<stbrp_rect> rects(glyphs.size());
  for (size_t i = 0; i < glyphs.size(); ++i) {
    // The id leads each rectangle back to its glyph, so the write-back below does not depend on
    // the order of the rectangles.
    rects[i].id = static_cast<int>(i);
    rects[i].w = glyphs[i].sdf.width + 1;  // a pixel of gap against bleeding
    rects[i].h = glyphs[i].sdf.height + 1;
  }
  const int maxHeight = 8192;
  // With as many nodes as the target is wide, stb_rect_pack does not have to round widths up.
  std::vector<stbrp_node> nodes(static_cast<size_t>(width));
  stbrp_context ctx;
  stbrp_init_target(&ctx, width, maxHeight, nodes.data(), width);
  if (!stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()))) return false;
  height = 1;
  for (const stbrp_rect& r : rects) {
    glyphs[static_cast<size_t>(r.id)].x = r.x;
    glyphs[static_cast<size_t>(r.id)].y = r.y;
    height = std::max(height, r.y + r.h);
  }
  // Rounds up to a multiple of 4, so 1021 becomes 1024. As maxHeight is itself a multiple of 4,
  // the result stays within it.
  height = (height + 3) / 4 * 4;
  return true;
}

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

int run(const Options& o) {
  FT_Library lib;
  if (FT_Init_FreeType(&lib) != 0) {
    std::cerr << "fontatlas: FreeType does not start\n";
    return 1;
  }
  FT_Face latin = nullptr, kana = nullptr, japanese = nullptr, chinese = nullptr, fallback = nullptr;
  if (FT_New_Face(lib, o.latin.c_str(), 0, &latin) != 0) {
    std::cerr << "fontatlas: cannot open " << o.latin << "\n";
    return 1;
  }
  if (!o.kana.empty() && FT_New_Face(lib, o.kana.c_str(), 0, &kana) != 0) {
    std::cerr << "fontatlas: cannot open " << o.kana << "\n";
    return 1;
  }
  if (!o.fallback.empty() && FT_New_Face(lib, o.fallback.c_str(), 0, &fallback) != 0) {
    std::cerr << "fontatlas: cannot open " << o.fallback << "\n";
    return 1;
  }
  FT_Face probe = nullptr;
  if (FT_New_Face(lib, o.cjk.c_str(), -1, &probe) != 0) {
    std::cerr << "fontatlas: cannot open " << o.cjk << "\n";
    return 1;
  }
  const long faces = probe->num_faces;
  FT_Done_Face(probe);
  for (long i = 0; i < faces; ++i) {
    FT_Face f = nullptr;
    if (FT_New_Face(lib, o.cjk.c_str(), i, &f) != 0) continue;
    const std::string family = f->family_name ? f->family_name : "";
    if (!japanese && family.find("CJK JP") != std::string::npos && family.find("Mono") == std::string::npos)
      japanese = f;
    else if (!chinese && family.find("CJK SC") != std::string::npos && family.find("Mono") == std::string::npos)
      chinese = f;
    else
      FT_Done_Face(f);
  }
  if (!japanese) {
    std::cerr << "fontatlas: no Japanese face in " << o.cjk << "\n";
    return 1;
  }
  for (FT_Face f : {latin, kana, japanese, chinese, fallback})
    if (f) FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(o.size * kOversample));

  std::set<uint32_t> chars = fixedCharacters();
  std::set<uint32_t> inChinese, elsewhere = chars;
  for (const std::string& input : o.inputs) {
    std::string text;
    if (!readFile(input, text)) {
      std::cerr << "fontatlas: cannot read " << input << "\n";
      return 1;
    }
    std::string rest;
    collectCharacters(chineseParts(text, rest), inChinese);
    collectCharacters(rest, elsewhere);
  }
  chars.insert(inChinese.begin(), inChinese.end());
  chars.insert(elsewhere.begin(), elsewhere.end());

  std::vector<GlyphImage> glyphs;
  glyphs.push_back(boxGlyph(o));
  std::vector<uint32_t> missing;
  int chineseShapes = 0;
  for (uint32_t c : chars) {
    GlyphImage g;
    const bool cjk = wantsCjkFace(c);
    const auto from = [&](FT_Face f) { return f && render(f, c, o, g); };
    const bool chineseOnly = chinese && isHan(c) && elsewhere.count(c) == 0;
    bool ok = chineseOnly ? (from(chinese) || from(japanese))
              : cjk       ? (from(kana) || from(japanese) || from(latin))
                          : (from(latin) || from(japanese) || from(kana));
    if (!ok && from(fallback)) ok = true;
    if (!ok) {
      missing.push_back(c);
      continue;
    }
    glyphs.push_back(g);
    const bool chineseToo = isCjkPunctuation(c) || (isHan(c) && !chineseOnly && inChinese.count(c) > 0);
    if (chinese && chineseToo) {
      GlyphImage zh;
      if (render(chinese, c, o, zh) && !sameImage(zh, g)) {
        zh.variant = 1;
        glyphs.push_back(std::move(zh));
        ++chineseShapes;
      }
    }
  }

  int width = 512, height = 0;
  while (!pack(glyphs, width, height) || height > width * 2) {
    width *= 2;
    if (width > 8192) {
      std::cerr << "fontatlas: the glyphs do not fit into 8192 pixels\n";
      return 1;
    }
  }
  std::vector<uint8_t> atlas(static_cast<size_t>(width) * height, 0);
  for (const GlyphImage& g : glyphs)
    for (int y = 0; y < g.sdf.height; ++y)
      std::copy_n(&g.sdf.pixels[static_cast<size_t>(y) * g.sdf.width], g.sdf.width,
                  &atlas[static_cast<size_t>(g.y + y) * width + g.x]);

  nlohmann::json j;
  j["size"] = o.size;
  j["spread"] = o.spread;
  j["width"] = width;
  j["height"] = height;
  j["ascender"] = static_cast<float>(latin->size->metrics.ascender) / 64.0f / kOversample;
  j["descender"] = static_cast<float>(latin->size->metrics.descender) / 64.0f / kOversample;
  j["lineHeight"] = static_cast<float>(latin->size->metrics.height) / 64.0f / kOversample;
  nlohmann::json list = nlohmann::json::array();
  for (const GlyphImage& g : glyphs)
    list.push_back({g.codepoint, g.variant, g.x, g.y, g.sdf.width, g.sdf.height, g.left, g.top, g.advance});
  j["glyphs"] = std::move(list);

  const std::string png = o.out + ".png", meta = o.out + ".json";
  // Unfiltered rows compress best: a distance field is mostly flat runs.
  stbi_write_force_png_filter = 0;
  if (o.png && !stbi_write_png(png.c_str(), width, height, 1, atlas.data(), width)) {
    std::cerr << "fontatlas: cannot write " << png << "\n";
    return 1;
  }
  std::ofstream(meta) << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  // The same pixels undecoded, so the game's first frame need not wait for
  // the PNG's inflate: "QTA8", width and height as little-endian 32-bit
  // numbers, then the rows top first.
  if (o.a8) {
    const std::string raw = o.out + ".a8";
    std::ofstream out(raw, std::ios::binary);
    const auto u32 = [&](uint32_t v) {
      const char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                         static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
      out.write(b, 4);
    };
    out.write("QTA8", 4);
    u32(static_cast<uint32_t>(width));
    u32(static_cast<uint32_t>(height));
    out.write(reinterpret_cast<const char*>(atlas.data()), static_cast<std::streamsize>(atlas.size()));
    if (!out) {
      std::cerr << "fontatlas: cannot write " << raw << "\n";
      return 1;
    }
  }
  std::cout << "fontatlas: " << glyphs.size() << " glyphs (" << chineseShapes << " Chinese shapes) in " << width << "x"
            << height << " -> " << o.out << "\n";
  if (!missing.empty()) {
    std::cout << "fontatlas: no glyph in either font for";
    for (uint32_t c : missing) std::printf(" U+%04X", c);
    std::cout << "\n";
  }
  for (FT_Face f : {latin, kana, japanese, chinese, fallback})
    if (f) FT_Done_Face(f);
  FT_Done_FreeType(lib);
  return 0;
}

}  // namespace

// --stored png|a8|both; false for anything else.
static bool storedForms(const std::string& form, Options& o) {
  o.png = form == "png" || form == "both";
  o.a8 = form == "a8" || form == "both";
  return o.png || o.a8;
}

int main(int argc, char** argv) {
  Options o;
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool more = i + 1 < args.size();
    if (a == "--out" && more)
      o.out = args[++i];
    else if (a == "--latin" && more)
      o.latin = args[++i];
    else if (a == "--cjk" && more)
      o.cjk = args[++i];
    else if (a == "--kana" && more)
      o.kana = args[++i];
    else if (a == "--fallback" && more)
      o.fallback = args[++i];
    else if (a == "--size" && more)
      o.size = std::clamp(std::atoi(args[++i].c_str()), 8, 128);
    else if (a == "--spread" && more)
      o.spread = std::clamp(static_cast<float>(std::atof(args[++i].c_str())), 1.0f, 32.0f);
    else if (a == "--stored" && more && storedForms(args[++i], o))
      continue;
    else if (!a.empty() && a[0] != '-')
      o.inputs.push_back(a);
    else {
      std::cerr << "usage: fontatlas --out PREFIX --latin FONT --cjk COLLECTION [--kana FONT] [--fallback FONT]\n"
                   "                 [--size PX] [--spread PX] [--stored png|a8|both] FILE...\n";
      return 2;
    }
  }
  if (o.out.empty() || o.latin.empty() || o.cjk.empty()) {
    std::cerr << "usage: fontatlas --out PREFIX --latin FONT --cjk COLLECTION [--kana FONT] [--fallback FONT]\n"
                 "                 [--size PX] [--spread PX] [--stored png|a8|both] FILE...\n";
    return 2;
  }
  return run(o);
}
