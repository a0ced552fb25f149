#pragma once
// Text components. Both are mesh renderers whose mesh is the laid-out text,
// drawn with their own copy of the text material ("Quarterturn/Text"), which
// takes "_MaskWipeControl" (1 hidden, 0 shown), "_MaskOffsetX",
// "_MaskOffsetY", "_ClipRect" (x min, y min, x max, y max in local units) and
// "_OutlineSoftness". The mesh is rebuilt when a field changed.
//
// TextMesh: font size in local units, a text rectangle centred on the object
// with alignment and word wrapping, rich-text colour tags.
// PlainTextMesh: character size and anchor, lines broken only at "\n".
#include <string>

#include "platform/render/Renderer.h"
#include "platform/text/TextLayout.h"

namespace qt {

class TextRenderer : public MeshRenderer {
 public:
  TextRenderer();

  std::string text;
  Color color = Color::white();
  bool richText = true;
  float lineSpacing = 1.0f;
  HanStyle hanStyle = HanStyle::Auto;
  // The string-table key the text came from; empty for composed texts. Only
  // reported (state snapshot), never drawn.
  std::string labelKey;

  // Lays the text out now if a field changed.
  void forceMeshUpdate();
  int lineCount();
  // Width of the longest line and height of the lines, in local units.
  Vector2 preferredSize();
  // The laid-out block in local units.
  Bounds textBounds();
  // The last layout (quads, lines, characters drawn as boxes).
  const TextLayoutResult& layout() {
    update();
    return layout_;
  }

  const Mesh* meshForView(const RenderView& view, const Matrix4x4& localToWorld, bool& worldSpace) override;

 protected:
  virtual TextStyle style() const = 0;
  // A shift applied to the laid-out text (anchoring).
  virtual Vector2 shift(const TextLayoutResult&) const { return {0, 0}; }

 private:
  void update();

  std::string builtText_;
  TextStyle builtStyle_;
  bool built_ = false;
  TextLayoutResult layout_;
  MeshPtr textMesh_;
};

class TextMesh : public TextRenderer {
 public:
  float fontSize = 0.4f;
  // Centred on the object; a width of 0 aligns about the origin without wrapping.
  Vector2 rectSize{0, 0};
  TextAlignment alignment = TextAlignment::Center;
  bool wordWrapping = true;

 protected:
  TextStyle style() const override;
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class LineAlignment2D { Left, Center, Right };

class PlainTextMesh : public TextRenderer {
 public:
  // The em is characterSize x fontSize / 10 local units (fontSize 0 counts as 16).
  float characterSize = 1.0f;
  int fontSize = 0;
  TextAnchor anchor = TextAnchor::UpperLeft;
  LineAlignment2D lineAlignment = LineAlignment2D::Left;

  float emSize() const { return characterSize * static_cast<float>(fontSize > 0 ? fontSize : 16) / 10.0f; }

 protected:
  TextStyle style() const override;
  Vector2 shift(const TextLayoutResult& layout) const override;
};

}  // namespace qt
