#pragma once
// Textures as plain data: a 2-D texture written pixel by pixel, and a render
// texture that a camera draws into. The GL side uploads them when their
// version moves; headless runs never touch GL.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.h"

namespace qt {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  static Color32 from(const Color& c);
  Color toColor() const;
  bool operator==(const Color32& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

class Texture {
 public:
  virtual ~Texture() = default;
  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Repeat;
  bool mipmaps = false;
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }
  virtual bool isRenderTexture() const { return false; }

 protected:
  Texture(int width, int height);
  int width_;
  int height_;
  uint64_t version_ = 1;

 private:
  uint64_t id_;
};

using TexturePtr = std::shared_ptr<Texture>;

enum class TextureFormat { RGBA32, Alpha8 };

class Texture2D : public Texture {
 public:
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
  // Takes `pixels` as they are (rows bottom first, bytes per pixel as the
  // format says), without clearing the texture first; pixels of the wrong size
  // leave it clear, with a warning.
  Texture2D(int width, int height, TextureFormat format, std::vector<uint8_t> pixels);
  static std::shared_ptr<Texture2D> create(int width, int height, TextureFormat format = TextureFormat::RGBA32) {
    return std::make_shared<Texture2D>(width, height, format);
  }
  static std::shared_ptr<Texture2D> create(int width, int height, TextureFormat format, std::vector<uint8_t> pixels) {
    return std::make_shared<Texture2D>(width, height, format, std::move(pixels));
  }

  TextureFormat format() const { return format_; }
  // Pixels outside the texture are ignored on write and read as clear.
  void setPixel(int x, int y, const Color& c);
  Color getPixel(int x, int y) const;
  void setPixels32(std::vector<Color32> pixels);
  // Bytes per pixel: 4 for RGBA32, 1 for Alpha8 (which keeps only alpha).
  const std::vector<uint8_t>& data() const { return data_; }
  std::vector<uint8_t>& editData() { return data_; }
  // Makes the written pixels visible to the next frame.
  void apply() { ++version_; }

 private:
  TextureFormat format_;
  std::vector<uint8_t> data_;
};

using Texture2DPtr = std::shared_ptr<Texture2D>;

class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height) : Texture(width, height) { wrapMode = WrapMode::Clamp; }
  static std::shared_ptr<RenderTexture> create(int width, int height) {
    return std::make_shared<RenderTexture>(width, height);
  }
  bool isRenderTexture() const override { return true; }
  void resize(int width, int height);
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace qt
