/*
 * Lays out the label's text anew on each call and turns it into a mesh in overlay pixels; an empty
 * text gives no mesh.
 */
#include "platform/text/ScreenLabel.h"

#include "platform/render/MaterialLibrary.h"

namespace qt {

ScreenLabel::ScreenLabel() : material_(MaterialLibrary::get("text")->clone()) {}

const Mesh* ScreenLabel::overlayMesh(int, int screenHeight) {
  if (text.empty()) return nullptr;
  Font& font = Font::main();
  const Texture2DPtr& atlas = font.texture();
  if (material_->getTexture("_MainTex") != atlas) material_->setTexture("_MainTex", atlas);
  TextStyle s;
  s.fontSize = fontPixels;
  s.color = color;
  s.rect = {width, height};
  s.alignment = alignment;
  layoutText(font, text, s, layout_);
  // The layout is centred on the rectangle; move it to the rectangle's place.
  const Vector2 centre{x + width * 0.5f, static_cast<float>(screenHeight) - (y + height * 0.5f)};
  // On a screen 1080 pixels high, the default label's centre is at x 160, y 1040.
  for (GlyphQuad& q : layout_.quads) {
    q.min += centre;
    q.max += centre;
  }
  buildTextMesh(layout_, mesh_);
  return &mesh_;
}

}  // namespace qt
