#pragma once
// The replay card's background: a panel that shows the same texture as the
// face behind it and dissolves in over fadeSeconds.
//
// The fader's material is not bound here yet: the component keeps what it
// would write to it ("_MainTex" offset and scale, "_AlphaTex" offset and
// scale, "_Cutoff") for the renderer to read.
#include "platform/Component.h"
#include "platform/Math.h"

namespace qt {

class PuzzleScoreFader : public Component {
 public:
  float fadeSeconds = 1.0f;
  float textFadeWidthPadding = 0.5f;
  float textFadeHeight = 3.0f;
  float lerp = 0;
  // The "_MainTex" offset of the box face's material, the panel's starting point.
  Vector2 faceTextureOffset;

  // What the material shows.
  Vector2 mainTexOffset;
  Vector2 alphaTexOffset;
  Vector2 textureScale;
  float cutoff = 0;

 protected:
  void onFirstFrame() override;
  void onShow() override { lerp = 0; }
  void onUpdate() override;
};

}  // namespace qt
