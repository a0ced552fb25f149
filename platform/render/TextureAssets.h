#pragma once
// Textures made at build time (PNG files in the assets), decoded once and
// kept: a second load of the same resource answers the same texture.
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace qt {

class TextureAssets {
 public:
  // The PNG at the resource path (without extension), rows turned so that
  // texture row 0 is the picture's bottom; nothing (with one log line) when
  // it is missing or not a PNG.
  static Texture2DPtr load(const std::string& path);
  // Starts decoding these pictures on a thread of their own, so that the face
  // that loads one later finds it decoded (or, if it comes first, decodes it
  // itself). Paths already loaded or on their way are skipped.
  static void prefetch(const std::vector<std::string>& paths);
  // Pictures asked for ahead and not loaded yet.
  static size_t readingAhead();
  // Drops the decoded textures (tests that change the assets).
  static void clear();
};

}  // namespace qt
