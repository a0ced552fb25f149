#pragma once
// The signed-distance glyph atlas made at build time (tools/fontatlas): Latin
// from Linux Libertine (semibold), kana and Japanese kanji from Klee One,
// Chinese Han from Noto Sans CJK (a second set of Han shapes where they
// differ). A character the atlas lacks draws a box and is reported once.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture.h"

namespace qt {

// Which shapes Han characters take. Auto: Japanese in a text with kana, else
// the preferred style (set from the interface language).
enum class HanStyle { Auto, Japanese, Chinese };

struct Glyph {
  uint32_t codepoint = 0;
  // The quad relative to the pen on the baseline, in em (y up).
  float left = 0, top = 0, width = 0, height = 0;
  float advance = 0;
  // Atlas coordinates of the quad's corners (v from the image's first row).
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

class Font {
 public:
  // The game's font: "Fonts/quarterturn-sdf" (.json and .png) from the assets,
  // loaded on first use; a font with only the box when they are missing.
  static Font& main();
  static void setPreferredHan(HanStyle style);
  static HanStyle preferredHan();

  // Metrics from the atlas description; false (and a log line) on bad input.
  bool loadMetrics(const std::string& json);
  // The atlas image as an encoded PNG.
  bool loadImage(const std::string& pngBytes);
  // The atlas image undecoded: "QTA8", width, height (little-endian 32 bits),
  // then width x height bytes. False, and nothing changed, when it is not
  // that or not the size the description says.
  bool loadRawImage(const std::string& bytes);
  // Where texture() reads the atlas image from.
  void setImagePath(const std::string& path) { imagePath_ = path; }
  // A tiny atlas with just the box, for when the real one is missing.
  void makeFallback();

  // The glyph, or nothing when the atlas lacks it.
  const Glyph* find(uint32_t codepoint, bool chineseHan) const;
  // find(), else the box, reporting the character the first time.
  const Glyph& glyphOrBox(uint32_t codepoint, bool chineseHan) const;
  const Glyph& box() const { return box_; }

  // In em.
  float ascender() const { return ascender_; }
  float descender() const { return descender_; }  // negative
  float lineHeight() const { return lineHeight_; }
  size_t glyphCount() const { return glyphs_.size(); }

  // The atlas texture (Alpha8: distance in the red channel, 0.5 on the edge);
  // the image is read on first call.
  const Texture2DPtr& texture();

  // Characters reported missing so far.
  const std::vector<uint32_t>& missing() const { return missing_; }

 private:
  // The box image alone, every glyph keeping its metrics: without the atlas
  // image texts still lay out and wrap as they will with it.
  void useBoxImage();
  void makeBoxTexture();

  std::vector<Glyph> glyphs_;
  std::unordered_map<uint32_t, uint32_t> index_;    // codepoint -> glyph
  std::unordered_map<uint32_t, uint32_t> chinese_;  // Han codepoint -> its Chinese shape
  Glyph box_;
  float ascender_ = 0.93f, descender_ = -0.24f, lineHeight_ = 1.17f;
  int atlasWidth_ = 1, atlasHeight_ = 1;
  std::string imagePath_;
  bool imageTried_ = false;
  Texture2DPtr texture_;
  mutable std::vector<uint32_t> missing_;
  mutable std::unordered_map<uint32_t, bool> reported_;
};

namespace text {
bool isKana(uint32_t c);
bool isHan(uint32_t c);
// Characters between which a line may break without a space.
bool isWideScript(uint32_t c);
// Decodes UTF-8; malformed bytes become U+FFFD.
std::vector<uint32_t> decodeUtf8(const std::string& s);
}  // namespace text

}  // namespace qt
