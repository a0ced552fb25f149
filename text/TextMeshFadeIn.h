#pragma once
// A plain text mesh that shows its label wrapped to a fixed width and fades
// its alpha in after a delay. Until plain text meshes are bound, the component
// keeps the mesh's text, character size and colour for the renderer to read.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace qt {

class TextMeshFadeIn : public Component {
 public:
  static constexpr float characterSize = 0.012f;
  static constexpr float wrapWidth = 1.1666666f / characterSize;

  float delaySeconds = 3.0f;
  float fadeInSeconds = 3.0f;
  std::string keyword = "-";
  bool lerping = false;
  float alphaLerp = 0;
  bool notNeededAnymore = false;
  // False when the object carries no text mesh: nothing to fade.
  bool hasTextMesh = true;

  // The text mesh.
  std::string text;
  float textCharacterSize = 0;
  Color color = Color::white();

 protected:
  void onFirstFrame() override;
  void onUpdate() override;
};

}  // namespace qt
