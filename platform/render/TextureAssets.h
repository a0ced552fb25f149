#pragma once
// Textures made at build time (PNG files in the assets), decoded once and
// kept: a second load of the same resource answers the same texture.
#include <string>

#include "platform/render/Texture.h"

namespace qt {

class TextureAssets {
 public:
  // The PNG at the resource path (without extension), rows turned so that
  // texture row 0 is the picture's bottom; nothing (with one log line) when
  // it is missing or not a PNG.
  static Texture2DPtr load(const std::string& path);
  // Drops the decoded textures (tests that change the assets).
  static void clear();
};

}  // namespace qt
