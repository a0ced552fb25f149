/*
 * Computes the look of a dissolving panel: the first frame sizes it and lines its texture up with
 * the face, then each update advances lerp and derives the cutoff from it.
 */
#include "puzzles/common/PuzzleScoreFader.h"

#include "core/FaceSize.h"
#include "core/Main.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace qt {

void PuzzleScoreFader::onFirstFrame() {
  const float boxWidth = FaceSize::Instance().boxWidth();
  const Vector2 size(boxWidth - 2 * textFadeWidthPadding, textFadeHeight);
  transform().setLocalScale(Vector3(size.x, size.y, 1));
  const float y = transform().localPosition().y;
  // The face texture repeats every 10 units: shift the panel's copy so it lines up.
  mainTexOffset =
      faceTextureOffset + Vector2((boxWidth - size.x) / 20, (FaceSize::boxHeight / 2 - (textFadeHeight / 2 - y)) / 10);
  alphaTexOffset = Vector2(Random::range(0.0f, 1.0f), Random::range(0.0f, 1.0f));
  textureScale = size / 10;
  cutoff = mathf::smoothstep(0, 1, lerp);
}

void PuzzleScoreFader::onUpdate() {
  // The lower bound keeps the division below finite when fadeSeconds is 0. At 1 second, a 0.02 s
  // frame adds 0.02 to lerp.
  fadeSeconds = mathf::clamp(fadeSeconds, 0.001f, 10.0f);
  lerp = mathf::clamp01(lerp + Time::deltaTime() / fadeSeconds);
  cutoff = mathf::smoothstep(0, 1, lerp);
}

}  // namespace qt
