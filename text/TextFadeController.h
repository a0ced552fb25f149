#pragma once
// The text of almost every face: filled from a label key or a given string,
// sized to the box face and revealed by a wipe after an optional delay.
//
// The controller keeps what the text shows (content, colour, rectangle, the
// material values "_MaskWipeControl", "_MaskOffsetX", "_MaskOffsetY",
// "_OutlineSoftness", "_ClipRect", and whether the renderers are on) and
// writes it into the TextMesh on its object or a child whenever it changes;
// without a text mesh the values are only kept.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace qt {

class TextMesh;

// How a text set up by hand appears: its width fitted to the content, placed
// where it stands instead of its authored position, wiping in (after the
// usual wait) and with a start delay of its own (0 keeps the authored one).
struct TextSetup {
  bool autoWidth = false;
  bool customPosition = false;
  bool fadeIn = true;
  bool fadeInWait = false;
  float startDelay = 0;
};

class TextFadeController : public Component {
 public:
  // Authored.
  std::string keyword;  // label key; empty = the text comes from code
  Vector3 offset;       // local position when a custom position is requested
  float fadeSeconds = 1.0f;
  float startDelay = 3.0f;
  bool autoWidthToBoxSize = true;
  // Kept free on each side when the width follows the face.
  float widthMargin = 0.0f;
  bool selfSetup = false;
  // The text mesh's own settings.
  float fontSize = 0.3f;
  Vector2 rectSize{9.0f, 2.0f};
  Color color = Color::white();

  // Runtime state.
  float startDelayTimer = 3.0f;
  Vector3 autoScale;
  Color backupColor = Color::white();
  bool useCustomPosition = false;
  bool showFadeIn = false;
  bool initiateMeshRendererEnabled = false;
  int startDeactivateDelay = 0;
  float lerp = 0;
  bool playedCrumbleIn = false;
  // The label key the content came from, reported with the text; set-ups
  // from a given string clear it (their caller may name the key afterwards).
  std::string labelKey;

  static constexpr int framesBeforeFadeIn = 2;

  void Setup(bool customPosition);
  void setupManually(const std::string& content, const TextSetup& setup);
  void reset(const std::string& key);
  void reset();
  void reset(const std::string& overrideString, const Color& overrideColor);
  void resetOverride(const std::string& overrideString);
  void resetOverrideKeyword(const std::string& key);
  void justThereCustomWord(const std::string& word);
  void ReloadWord();
  void resetFadeIn();
  void resetColor() { color = backupColor; }
  void setColor(const Color& c) { color = c; }

  // Soft edges for small fonts, about 0.215 from 0.425 up.
  static float outlineSoftnessFor(float fontSize);

  // What the text mesh and its material show.
  const std::string& content() const { return content_; }
  bool renderersEnabled() const { return renderersEnabled_; }
  float maskWipeControl() const { return maskWipeControl_; }
  float maskOffsetX() const { return maskOffsetX_; }
  float maskOffsetY() const { return maskOffsetY_; }
  float outlineSoftness() const { return outlineSoftness_; }
  Vector4 clipRect() const { return clipRect_; }
  // The text mesh written to, if the object or a child has one.
  TextMesh* textMesh();

 protected:
  void onCreate() override;
  void onShow() override;
  void onFirstFrame() override;
  void onUpdate() override;

 private:
  void takeBoxWidth();
  void applyAutoWidth();
  void randomMaskOffset();
  void shaderUpdate();
  void writeWipe() { maskWipeControl_ = 1.0f - lerp; }
  void step();
  // Writes what changed since the last call into the text mesh.
  void syncTextMesh();

  std::string content_;
  bool renderersEnabled_ = false;
  float maskWipeControl_ = 1.0f;
  float maskOffsetX_ = 0;
  float maskOffsetY_ = 0;
  float outlineSoftness_ = 0;
  Vector4 clipRect_;

  Ref<TextMesh> textMesh_;
  struct Written {
    std::string content;
    Color color;
    float fontSize = -1, wipe = -1, offsetX = 0, offsetY = 0, softness = -1;
    Vector2 rectSize;
    Vector4 clipRect;
    bool enabled = true;
    bool valid = false;
  } written_;
};

}  // namespace qt
