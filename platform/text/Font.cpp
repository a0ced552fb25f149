/*
 * Reads a glyph atlas description into metrics in em, answers glyph lookups from them and supplies
 * the matching texture. Metrics have to come first, because both image loaders compare the
 * picture's size with the sides stored by loadMetrics; the picture itself is read only when
 * texture() is first asked for it. Missing metrics or a missing picture end in a generated hollow
 * square, so layout still has something to measure and draw. The UTF-8 and script tests at the top
 * are used by the text layout.
 */
#include "platform/text/Font.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/FileSystem.h"
#include "platform/JsonDepth.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/render/Image.h"

namespace qt {

namespace text {
bool isKana(uint32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}
bool isHan(uint32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}
// Besides kana and Han this takes in CJK punctuation, half- and full-width forms and Hangul
// syllables.
bool isWideScript(uint32_t c) {
  return isKana(c) || isHan(c) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0xAC00 && c <= 0xD7AF);
}

std::vector<uint32_t> decodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int len = 0;
    uint32_t c = 0;
    if (b < 0x80) {
      c = b;
      len = 1;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F;
      len = 2;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F;
      len = 3;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07;
      len = 4;
    }
    // len is still 0 for a stray continuation byte or a lead byte of 0xF8 and above. A sequence
    // cut off by the end of the string fails here too, before its missing bytes are read.
    bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const auto cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cb & 0xC0) != 0x80) ok = false;
      // Each continuation byte adds six bits: for E3 81 82, c goes from 0x3 to 0xC1 to 0x3042.
      c = (c << 6) | (cb & 0x3F);
    }
    // Only one byte is given up, so that decoding finds its footing again at the next good
    // character: E3 81 41 becomes U+FFFD, U+FFFD, "A".
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<size_t>(len);
  }
  return out;
}
}  // namespace text

namespace {
// A static inside a function is set up on first use, so the style can be asked for at any point of
// the program's start.
HanStyle& preferred() {
  static HanStyle s = HanStyle::Japanese;
  return s;
}

std::string hex(uint32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", c);
  return buf;
}

std::string encodeUtf8(uint32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}
}  // namespace

// Auto is stored as Japanese, so preferredHan() answers a definite style and layoutText can
// compare it directly with Chinese.
void Font::setPreferredHan(HanStyle style) { preferred() = style == HanStyle::Auto ? HanStyle::Japanese : style; }
HanStyle Font::preferredHan() { return preferred(); }

Font& Font::main() {
  static Font* font = [] {
    auto* f = new Font();  // lives for the program, like the atlas texture it owns
    const auto json = Resources::locate("Fonts/quarterturn-sdf", {".json"});
    const auto text = json ? FileSystem::readFile(*json) : std::nullopt;
    if (!text || !f->loadMetrics(*text)) {
      Log::warning("[Font] No glyph atlas at " + Resources::assetsRoot() +
                   "/Fonts/quarterturn-sdf.json; every character draws as a box.");
      // This also marks the image as tried, so texture() won't look for a picture that has no
      // path.
      f->makeFallback();
    } else {
      // Cuts five characters, the length of ".json". Only the path is kept here; the picture waits
      // for the first texture() call.
      f->setImagePath(json->substr(0, json->size() - 5) + ".png");
    }
    return f;
  }();
  return *font;
}

namespace {
// Checked reads: a number out of a type's range is undefined behaviour to convert.
int metricInt(const nlohmann::json& value, int64_t lowest, int64_t highest) {
  if (!value.is_number_integer()) throw std::runtime_error("expected a whole number");
  const auto v = value.get<int64_t>();
  if (v < lowest || v > highest) throw std::runtime_error("number out of range");
  return static_cast<int>(v);
}

float metricFloat(const nlohmann::json& value) {
  if (!value.is_number()) throw std::runtime_error("expected a number");
  const double v = value.get<double>();
  // Written as a negated "within range" so that NaN, which fails every comparison, is refused as
  // well.
  if (!(std::fabs(v) <= 1.0e6)) throw std::runtime_error("number out of range");
  return static_cast<float>(v);
}
}  // namespace

// Malformed JSON, missing keys and bad numbers all leave as exceptions for the one catch below. It
// empties the glyph tables, so a half-read description leaves no glyphs for find() to answer.
bool Font::loadMetrics(const std::string& jsonText) {
  try {
    if (!jsonDepthWithin(jsonText)) throw std::runtime_error("nested too deep");
    const auto j = nlohmann::json::parse(jsonText);
    constexpr int64_t kMaxSide = 1 << 15;
    const float size = metricFloat(j.at("size"));
    // At least 1, because the atlas coordinates below are divided by these sides.
    atlasWidth_ = metricInt(j.at("width"), 1, kMaxSide);
    atlasHeight_ = metricInt(j.at("height"), 1, kMaxSide);
    // Has to precede the divisions below, which turn atlas pixels into em: with a size of 64, an
    // advance of 32 becomes 0.5.
    if (!(size > 0)) throw std::runtime_error("bad sizes");
    ascender_ = metricFloat(j.at("ascender")) / size;
    descender_ = metricFloat(j.at("descender")) / size;
    lineHeight_ = metricFloat(j.at("lineHeight")) / size;
    glyphs_.clear();
    index_.clear();
    chinese_.clear();
    const float aw = static_cast<float>(atlasWidth_), ah = static_cast<float>(atlasHeight_);
    bool haveBox = false;
    for (const auto& g : j.at("glyphs")) {
      // [codepoint, variant, x, y, w, h, left, top, advance]; variant 1 is the Chinese Han shape.
      if (!g.is_array() || g.size() < 9) continue;
      Glyph glyph;
      glyph.codepoint = static_cast<uint32_t>(metricInt(g[0], 0, 0x10FFFF));
      const int variant = metricInt(g[1], 0, 1);
      const float x = metricFloat(g[2]), y = metricFloat(g[3]), w = metricFloat(g[4]), h = metricFloat(g[5]);
      glyph.left = metricFloat(g[6]) / size;
      glyph.top = metricFloat(g[7]) / size;
      glyph.width = w / size;
      glyph.height = h / size;
      glyph.advance = metricFloat(g[8]) / size;
      // Pixels become fractions of the atlas: x 64 and width 32 in an atlas 1024 wide give u0 =
      // 0.0625 and u1 = 0.09375.
      glyph.u0 = x / aw;
      glyph.v0 = y / ah;
      glyph.u1 = (x + w) / aw;
      glyph.v1 = (y + h) / ah;
      // Codepoint 0 stands for the box. It is kept out of the tables, so find() doesn't answer it
      // and glyphCount() leaves it out.
      if (glyph.codepoint == 0) {
        box_ = glyph;
        haveBox = true;
        continue;
      }
      // The maps hold positions rather than pointers, since a growing vector moves its elements.
      // If a codepoint comes twice in the same variant, the later entry wins.
      const auto at = static_cast<uint32_t>(glyphs_.size());
      glyphs_.push_back(glyph);
      (variant == 1 ? chinese_ : index_)[glyph.codepoint] = at;
    }
    if (!haveBox) throw std::runtime_error("no box glyph");
    return true;
  } catch (const std::exception& e) {
    Log::error(std::string("[Font] Bad glyph atlas description: ") + e.what());
    glyphs_.clear();
    index_.clear();
    chinese_.clear();
    return false;
  }
}

bool Font::loadImage(const std::string& pngBytes) {
  Image image;
  if (!decodePng(pngBytes, 1, image)) return false;
  if (image.width != atlasWidth_ || image.height != atlasHeight_) {
    Log::error("[Font] The atlas image is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
               ", its description says " + std::to_string(atlasWidth_) + "x" + std::to_string(atlasHeight_) + ".");
    return false;
  }
  texture_ = Texture2D::create(image.width, image.height, TextureFormat::Alpha8, std::move(image.pixels));
  texture_->wrapMode = WrapMode::Clamp;
  // Keeps texture() from reading the image path once a picture has been handed in directly.
  imageTried_ = true;
  return true;
}

bool Font::loadRawImage(const std::string& bytes) {
  constexpr size_t header = 12;
  if (bytes.size() < header || bytes.compare(0, 4, "QTA8") != 0) return false;
  // Starts at the highest byte and works down: the bytes 00 04 00 00 give 0x0400, which is 1024.
  const auto u32 = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return v;
  };
  const uint32_t width = u32(4), height = u32(8);
  // The sides are compared before they are multiplied. The description allows at most 32768 each,
  // so a product that is reached is at most 2^30 and can't overflow.
  if (static_cast<int64_t>(width) != atlasWidth_ || static_cast<int64_t>(height) != atlasHeight_ ||
      bytes.size() - header != static_cast<size_t>(width) * height)
    return false;
  texture_ = Texture2D::create(static_cast<int>(width), static_cast<int>(height), TextureFormat::Alpha8,
                               std::vector<uint8_t>(bytes.begin() + header, bytes.end()));
  texture_->wrapMode = WrapMode::Clamp;
  imageTried_ = true;
  return true;
}

void Font::makeFallback() {
  glyphs_.clear();
  index_.clear();
  chinese_.clear();
  makeBoxTexture();
  // In em, the box stands from 0.06 to 0.86 above the baseline and from 0.02 to 0.82 across,
  // inside its advance of 0.84.
  box_.left = 0.02f;
  box_.top = 0.86f;
  box_.width = box_.height = 0.8f;
  box_.advance = 0.84f;
  box_.u0 = box_.v0 = 0;
  box_.u1 = box_.v1 = 1;
}

void Font::useBoxImage() {
  if (box_.empty()) {
    makeFallback();  // no metrics either
    return;
  }
  // This replaces the atlas with a small picture of one square, so the old coordinates no longer
  // fit and each glyph is pointed at the whole picture below.
  makeBoxTexture();
  for (Glyph& g : glyphs_) {
    g.u0 = g.v0 = 0;
    g.u1 = g.v1 = 1;
  }
  box_.u0 = box_.v0 = 0;
  box_.u1 = box_.v1 = 1;
}

void Font::makeBoxTexture() {
  // A hollow square as a distance field: 0.5 on the stroke's edges.
  const int n = 32;
  atlasWidth_ = atlasHeight_ = n;
  texture_ = Texture2D::create(n, n, TextureFormat::Alpha8);
  texture_->wrapMode = WrapMode::Clamp;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float px = std::fabs(static_cast<float>(x) + 0.5f - n * 0.5f);
      const float py = std::fabs(static_cast<float>(y) + 0.5f - n * 0.5f);
      const float ring = std::fabs(std::max(px, py) - 10.0f);  // distance to the square's centre line
      const float d = 1.5f - ring;                             // stroke half-width 1.5 px
      // 128 is the stroke's edge and each pixel of distance counts 32. At x 25, y 15 the larger
      // offset from the middle is 9.5, so ring is 0.5, d is 1 and the value is 160; in the corners
      // d is -4 and the value 0.
      texture_->editData()[static_cast<size_t>(y) * n + x] =
          static_cast<uint8_t>(std::clamp(128.0f + d * 32.0f, 0.0f, 255.0f));
    }
  texture_->apply();
  imageTried_ = true;
}

// A Chinese shape is tried first and the common table after it, so the second set needs only the
// characters that differ. The pointer leads into glyphs_ and holds only until the metrics are
// loaded again or replaced by the fallback.
const Glyph* Font::find(uint32_t codepoint, bool chineseHan) const {
  if (chineseHan) {
    const auto it = chinese_.find(codepoint);
    if (it != chinese_.end()) return &glyphs_[it->second];
  }
  const auto it = index_.find(codepoint);
  return it == index_.end() ? nullptr : &glyphs_[it->second];
}

// Answers the box_ member itself and not a copy, because layoutText recognises a missing character
// by that address. Although const, it writes the mutable report fields.
const Glyph& Font::glyphOrBox(uint32_t codepoint, bool chineseHan) const {
  if (const Glyph* g = find(codepoint, chineseHan)) return *g;
  // Looking up a new character inserts false, so the report is made once however often a text is
  // laid out.
  if (!reported_[codepoint]) {
    reported_[codepoint] = true;
    missing_.push_back(codepoint);
    Log::warning("[Font] No glyph for " + hex(codepoint) + " \"" + encodeUtf8(codepoint) + "\"; drawing a box.");
  }
  return box_;
}

const Texture2DPtr& Font::texture() {
  if (!texture_ && !imageTried_) {
    // Set before reading, so that a failed read isn't repeated on each later call.
    imageTried_ = true;
    // The undecoded copy beside the PNG first: it loads without an inflate.
    const std::string raw = imagePath_.size() > 4 ? imagePath_.substr(0, imagePath_.size() - 4) + ".a8" : std::string();
    // A missing ".a8" file passes in silence because the PNG can still serve; one that exists but
    // can't be used is reported.
    if (!raw.empty() && FileSystem::exists(raw)) {
      const auto rawBytes = FileSystem::readFile(raw);
      if (rawBytes && loadRawImage(*rawBytes)) return texture_;
      Log::warning("[Font] The undecoded atlas " + raw + " does not fit its description; reading the PNG.");
    }
    const auto bytes = imagePath_.empty() ? std::nullopt : FileSystem::readFile(imagePath_);
    if (!bytes || !loadImage(*bytes)) {
      Log::error("[Font] Cannot read the glyph atlas image " + imagePath_ + "; characters draw as boxes.");
      useBoxImage();
    }
  }
  if (!texture_) useBoxImage();
  return texture_;
}

}  // namespace qt
