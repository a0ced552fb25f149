#pragma once
// The replay card's background: a panel of the face's own lacquer, a shade
// deeper so the card's text reads on it, that dissolves in over fadeSeconds.
// The panel is a grid of cells, each appearing when the fade passes its own
// random threshold, so it grows in like a dissolving mask without a shader
// of its own; its texture lines up with the face behind it.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace qt {

class MeshRenderer;
class Mesh;

class PuzzleScoreFader : public Component {
 public:
  // Built when created if not authored: the panel's renderer on this object.
  MeshRenderer* fadeRenderer = nullptr;
  float fadeSeconds = 1.0f;
  float textFadeWidthPadding = 0.5f;
  float textFadeHeight = 3.0f;
  float lerp = 0;
  // How much darker than the face the panel is (1 the same).
  float shade = 0.55f;

  // What the material shows.
  Vector2 mainTexOffset;
  Vector2 alphaTexOffset;
  Vector2 textureScale;
  float cutoff = 0;

  static constexpr int kColumns = 24;
  static constexpr int kRows = 8;

  // The share of the panel's cells drawn (0 none, 1 all).
  float drawnFraction() const;

 protected:
  void onCreate() override;
  void onFirstFrame() override;
  void onShow() override { lerp = 0; }
  void onUpdate() override;

 private:
  void dressFromFace();
  void rebuildCells();

  std::vector<float> thresholds_;
  float builtFor_ = -1;
};

}  // namespace qt
