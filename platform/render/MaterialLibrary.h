#pragma once
// The game's shared materials by name, made on first use:
//   "shikkiBlack", "shikkiGreen", "shikkiRed"   lacquer of the three worlds
//   "paperBlack", "paperGreen", "paperRed"      story-page paper of each world
//   "goldHuge", "goldBig", "goldMedium", "goldSmall",
//   "silverHuge", "silverBig", "silverMedium", "silverSmall"
//   "halo", "particles", "particlesAdditive", "line", "unlit", "text"
// The same pointer comes back every time, so changing one changes every
// renderer that shares it; use Renderer::material() for a private copy.
#include <string>
#include <vector>

#include "platform/render/Material.h"

namespace qt {

class MaterialLibrary {
 public:
  // An unknown name logs once and answers a fresh error material.
  static MaterialPtr get(const std::string& name);
  static bool has(const std::string& name);
  static std::vector<std::string> names();
};

}  // namespace qt
