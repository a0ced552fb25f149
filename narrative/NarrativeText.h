#pragma once
// The paragraphs of a story page: the paragraph text that wipes in under the
// artwork, the row of paragraph icons (hidden, revealed, shown) that lets the
// player re-read, and the separator line that grows once.
#include <memory>
#include <optional>

#include "input/MonoMouseBehaviour.h"
#include "platform/Math.h"
#include "platform/render/Mesh.h"

namespace qt {

class MeshRenderer;
class NarrativeFace;
class SphereCollider;
class TextMesh;
struct TextLayoutResult;
namespace TallowfenTimer {
class TimerInstance;
}

class NarrativeTextFader : public Component {
 public:
  static constexpr float textBoxHeight = 3.6f;
  static constexpr float posY = -5.3f;
  // Ink on the paper page: all narration in one dark ink, speech (which the
  // string tables tag white, for lacquer) with its quotation marks in a
  // cinnabar ink, so a voice stands out in every paragraph alike.
  static constexpr Color inkColor{0.16f, 0.14f, 0.13f, 1.0f};
  static constexpr Color speechInkColor{0.50f, 0.16f, 0.09f, 1.0f};
  // The hint that tells the reader what to do, softer than the story.
  static constexpr Color hintInkColor{0.40f, 0.38f, 0.36f, 1.0f};
  static constexpr float largestFontSize = 0.36f;
  static constexpr float smallestFontSize = 0.2f;
  // Fewest characters a paragraph's last line is left with, when it can be helped.
  static constexpr int shortestLastLine = 4;

  float fadeSeconds = 1.0f;
  bool stretchToBoxWidth = false;
  float lerp = 0;

  void setText(const std::string& stringInput);
  const std::string& text() const;
  float maskWipeControl() const { return maskWipeControl_; }
  // The paragraph box, once placed.
  Vector2 boxSize() const { return boxSize_; }
  TextMesh* textMesh() const { return textMesh_; }
  // The colours the paragraph's letters are drawn in: narration (the text's
  // own colour) and speech (a colour tag's); empty when it has none of that kind.
  struct DrawnColors {
    std::optional<Color> narration, speech;
  };
  DrawnColors drawnColors() const;
  // Characters (spaces included) on the last line of a laid-out text.
  static int lastLineLength(const TextLayoutResult& layout);

 protected:
  void onCreate() override;
  void onFirstFrame() override;
  void onShow() override { lerp = 0; }
  void onUpdate() override;

 private:
  // The largest font size at which the paragraph fits its box.
  void fitFont();
  TextMesh* textMesh_ = nullptr;
  Vector2 boxSize_;
  float maskWipeControl_ = 1;
  bool placed_ = false;
};

class NarrativeTextIcon : public NonLoadingMonoMouseBehaviour {
 public:
  enum class State { Disabled = 0, Enabled = 1, Active = 2 };
  static constexpr float localScalePopinFactor = 1.35f;
  static constexpr float spaceBetweenIcons = 0.7f;
  static constexpr float rowY = -7.0f;

  MeshPtr meshDisabled, meshEnabled, meshActive;
  SphereCollider* col = nullptr;
  MeshRenderer* rend = nullptr;
  NarrativeFace* narrativeFace = nullptr;
  int id = -1;
  float localScaleDefault = 1;
  float localScaleAnimationLerp = 0;
  State state = State::Disabled;

  void setup(NarrativeFace& face, int paragraph, int textCount);
  void markDisabled();
  void markEnabled();
  void markActive();
  void OnMonoMouseUp() override;
  static const char* stateName(State s);

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void look(const MeshPtr& mesh, bool gold);
};

class NarrativeTextLine : public Component {
 public:
  float lineHeight = -3.6f;
  float lineWidth = 6.0f;
  Vector3 finalLocalScale;
  Vector2 finalTextureScale;
  MeshRenderer* rend = nullptr;
  std::shared_ptr<TallowfenTimer::TimerInstance> timerInstance;
  bool activated = false;

  void activate();
  void updateLine();

 protected:
  void onCreate() override;
  void onFirstFrame() override;
};

}  // namespace qt
