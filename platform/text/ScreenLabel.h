#pragma once
// A text label on the screen overlay, above everything the cameras draw:
// a rectangle in pixels from the top-left corner of the screen, the text
// aligned in it (to its top-left corner unless told otherwise) and wrapped
// inside it.
#include <string>

#include "platform/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/text/TextLayout.h"

namespace qt {

class ScreenLabel : public Component {
 public:
  ScreenLabel();

  float x = 10, y = 10, width = 300, height = 60;  // pixels, y down from the top
  std::string text;
  Color color = Color::white();
  float fontPixels = 15.0f;
  TextAlignment alignment = TextAlignment::TopLeft;

  // The text in overlay pixels (origin bottom-left) for a screen of that size.
  const Mesh* overlayMesh(int screenWidth, int screenHeight);
  const Material* overlayMaterial() const { return material_.get(); }

 private:
  MaterialPtr material_;
  Mesh mesh_;
  TextLayoutResult layout_;
};

}  // namespace qt
