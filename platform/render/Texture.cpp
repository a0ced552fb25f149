/*
 * Keeps a texture's size and pixel bytes in main memory and converts between float colours and
 * bytes. Every constructor runs through the base class, which clamps the size first, so buffer
 * lengths and bounds checks rest on the clamped width_ and height_. Pixel writes change only
 * data_; version_ stays put until apply() is called, while a render texture's resize() moves it at
 * once.
 */
#include "platform/render/Texture.h"

#include <atomic>

#include "platform/Log.h"

namespace qt {

namespace {
// Clamps before scaling, so the cast cannot wrap; 0.5 gives 127.5, which rounds to 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(mathf::clamp01(v) * 255.0f)); }
int sanitizeSize(int v) { return std::clamp(v, 1, 8192); }
}  // namespace

Color32 Color32::from(const Color& c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }
Color Color32::toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

Texture::Texture(int width, int height) : width_(sanitizeSize(width)), height_(sanitizeSize(height)) {
  // Atomic, so textures built on different threads still get distinct ids, starting at 1.
  static std::atomic<uint64_t> counter{1};
  id_ = counter++;
  if (width != width_ || height != height_)
    Log::warning("[Texture] Size " + std::to_string(width) + "x" + std::to_string(height) + " clamped to " +
                 std::to_string(width_) + "x" + std::to_string(height_) + ".");
}

Texture2D::Texture2D(int width, int height, TextureFormat format) : Texture(width, height), format_(format) {
  data_.assign(static_cast<size_t>(width_) * height_ * (format == TextureFormat::RGBA32 ? 4 : 1), 0);
}

Texture2D::Texture2D(int width, int height, TextureFormat format, std::vector<uint8_t> pixels)
    : Texture(width, height), format_(format) {
  // Measured from the clamped size: pixels that matched a request above 8192 no longer fit and are
  // dropped.
  const size_t size = static_cast<size_t>(width_) * height_ * (format == TextureFormat::RGBA32 ? 4 : 1);
  if (pixels.size() == size) {
    data_ = std::move(pixels);
    return;
  }
  Log::warning("[Texture2D] Got " + std::to_string(pixels.size()) + " bytes for " + std::to_string(size) +
               "; left clear.");
  data_.assign(size, 0);
}

void Texture2D::setPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Row-major index: in a texture 4 wide, (1, 2) is pixel 9, which starts at byte 36 in RGBA32.
  const size_t i = static_cast<size_t>(y) * width_ + x;
  if (format_ == TextureFormat::Alpha8) {
    data_[i] = toByte(c.a);
    return;
  }
  const Color32 p = Color32::from(c);
  data_[i * 4] = p.r;
  data_[i * 4 + 1] = p.g;
  data_[i * 4 + 2] = p.b;
  data_[i * 4 + 3] = p.a;
}

Color Texture2D::getPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  const size_t i = static_cast<size_t>(y) * width_ + x;
  // Alpha8 stored no colour, so it reads back as white with the kept alpha.
  if (format_ == TextureFormat::Alpha8) return {1, 1, 1, data_[i] / 255.0f};
  return Color32{data_[i * 4], data_[i * 4 + 1], data_[i * 4 + 2], data_[i * 4 + 3]}.toColor();
}

void Texture2D::setPixels32(std::vector<Color32> pixels) {
  const size_t n = static_cast<size_t>(width_) * height_;
  // All or nothing: a wrong count leaves the old pixels untouched.
  if (pixels.size() != n) {
    Log::warning("[Texture2D] setPixels32 got " + std::to_string(pixels.size()) + " pixels for " + std::to_string(n) +
                 "; ignored.");
    return;
  }
  for (size_t i = 0; i < n; ++i) {
    if (format_ == TextureFormat::Alpha8) {
      data_[i] = pixels[i].a;
    } else {
      data_[i * 4] = pixels[i].r;
      data_[i * 4 + 1] = pixels[i].g;
      data_[i * 4 + 2] = pixels[i].b;
      data_[i * 4 + 3] = pixels[i].a;
    }
  }
}

void RenderTexture::resize(int width, int height) {
  width_ = sanitizeSize(width);
  height_ = sanitizeSize(height);
  // Moves even when the size stays the same.
  ++version_;
}

}  // namespace qt
