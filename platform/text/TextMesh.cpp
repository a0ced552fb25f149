/*
 * Keeps a text's mesh in step with its fields, rebuilding only when the text, the style or the
 * mesh pointer differs from the last build. Subclasses supply the style through style() and can
 * move the finished block through shift(). The queries for size, bounds and line count call
 * update() first, so they answer for the current fields.
 */
#include "platform/text/TextMesh.h"

#include "platform/render/MaterialLibrary.h"

namespace qt {

namespace {
// Every field of TextStyle has to be compared here, or a change to it would not rebuild the mesh.
bool sameStyle(const TextStyle& a, const TextStyle& b) {
  return a.fontSize == b.fontSize && a.color == b.color && a.rect == b.rect && a.alignment == b.alignment &&
         a.wrap == b.wrap && a.richText == b.richText && a.lineSpacing == b.lineSpacing && a.han == b.han;
}
}  // namespace

TextRenderer::TextRenderer() : textMesh_(Mesh::create()) {
  setOwnMaterial(MaterialLibrary::get("text")->clone());
  mesh = textMesh_;
}

void TextRenderer::update() {
  const TextStyle s = style();
  // A mesh replaced from outside counts as a change, and the rebuild puts this text's own mesh
  // back.
  if (built_ && text == builtText_ && sameStyle(s, builtStyle_) && mesh == textMesh_) return;
  Font& font = Font::main();
  // The atlas texture first: if its image is missing the font falls back to
  // the box before any glyph is placed.
  const Texture2DPtr& atlas = font.texture();
  layoutText(font, text, s, layout_);
  const Vector2 d = shift(layout_);
  if (d.x != 0 || d.y != 0) {
    for (GlyphQuad& q : layout_.quads) {
      q.min += d;
      q.max += d;
    }
    layout_.blockMin += d;
    layout_.blockMax += d;
  }
  buildTextMesh(layout_, *textMesh_);
  mesh = textMesh_;
  // Shared text materials get the atlas too; it is the same for every text.
  for (const MaterialPtr& m : sharedMaterials())
    if (m && m->getTexture("_MainTex") != atlas) m->setTexture("_MainTex", atlas);
  builtText_ = text;
  builtStyle_ = s;
  built_ = true;
}

void TextRenderer::forceMeshUpdate() {
  // Needed after a change that update() does not compare, such as a new preferred Han style under
  // HanStyle::Auto.
  built_ = false;
  update();
}

int TextRenderer::lineCount() {
  update();
  return layout_.lineCount;
}

Vector2 TextRenderer::preferredSize() {
  update();
  return layout_.size;
}

Bounds TextRenderer::textBounds() {
  update();
  return Bounds::fromMinMax({layout_.blockMin.x, layout_.blockMin.y, 0}, {layout_.blockMax.x, layout_.blockMax.y, 0});
}

const Mesh* TextRenderer::meshForView(const RenderView&, const Matrix4x4&, bool& worldSpace) {
  update();
  worldSpace = false;
  return text.empty() ? nullptr : textMesh_.get();
}

TextStyle TextMesh::style() const {
  TextStyle s;
  s.fontSize = fontSize;
  s.color = color;
  s.rect = rectSize;
  s.alignment = alignment;
  s.wrap = wordWrapping;
  s.richText = richText;
  s.lineSpacing = lineSpacing;
  s.han = hanStyle;
  return s;
}

TextStyle PlainTextMesh::style() const {
  TextStyle s;
  s.fontSize = emSize();
  s.color = color;
  s.rect = {0, 0};
  const int row = static_cast<int>(anchor) / 3;
  // The row comes from the anchor and the column from the line alignment: anchor 8 with alignment
  // 1 gives 2 * 3 + 1 = 7, Bottom. The anchor's own column is left to shift().
  s.alignment = static_cast<TextAlignment>(row * 3 + static_cast<int>(lineAlignment));
  s.wrap = false;
  s.richText = richText;
  s.lineSpacing = lineSpacing;
  s.han = hanStyle;
  return s;
}

Vector2 PlainTextMesh::shift(const TextLayoutResult& layout) const {
  // Lines are already aligned among themselves; move the block onto its anchor.
  const int column = static_cast<int>(anchor) % 3;
  // A block from 0 to 40 moves by 0, -20 or -40 for columns 0, 1 and 2.
  if (column == 0) return {-layout.blockMin.x, 0};
  if (column == 1) return {-(layout.blockMin.x + layout.blockMax.x) * 0.5f, 0};
  return {-layout.blockMax.x, 0};
}

}  // namespace qt
