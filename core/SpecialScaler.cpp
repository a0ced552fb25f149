/*
 * Runs a back-and-forth pulse. After the start delay, onUpdate moves lerp between 0 and 1, and
 * applyLook turns it into object scale and texture tiling. The sign of increment holds the
 * direction, and hasPlayedSound is re-armed at the 0 end.
 */
#include "core/SpecialScaler.h"

#include "audio/SoundManager.h"
#include "core/Main.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/render/Renderer.h"

namespace qt {

// The cube keeps the scale near its maximum for longer: 0 gives 3.8, 0.5 still gives 3.7, and 1
// gives 3.0.
float SpecialScaler::scaleFor(float l) {
  const float t = 1.0f - l * l * l;
  return mathf::lerp(scaleMin, scaleMax, t);
}

void SpecialScaler::onCreate() {
  rend = getComponent<MeshRenderer>();
  scaleRandomOffset = Vector2(Random::range(0.0f, 1.0f), Random::range(0.0f, 1.0f));
  SoundManager::Instance().ambientStop("OverviewAmbient");
  applyLook();
  if (Main::Instance().gameMode == GameMode::StorePreviews) startDelay = 1;
}

void SpecialScaler::onUpdate() {
  if (startDelay >= 0) {
    startDelay -= Time::deltaTime();
    return;
  }
  lerp += increment * Time::deltaTime() * speed;
  if (lerp < 0) {
    increment = -increment;
    hasPlayedSound = false;
  } else if (lerp > 1) {
    increment = -increment;
  }
  if (!hasPlayedSound && lerp > playSoundWhenAtLerp) {
    SoundManager::Instance().play("StartGong");
    hasPlayedSound = true;
  }
  // Clamping comes after the turn tests, because they need to see lerp overshoot 0 or 1.
  lerp = mathf::clamp01(lerp);
  applyLook();
}

void SpecialScaler::applyLook() {
  const float k = scaleFor(lerp);
  transform().setLocalScale(Vector3(k, k, k));
  if (!rend) return;
  // The pattern keeps its size on screen while the emblem grows.
  Material* m = rend->material();
  m->setMainTextureScale(Vector2(k / 5, k / 5));
  // The -k / 10 cancels half the tiling of k / 5, so the texture grows around its centre.
  m->setMainTextureOffset(Vector2(-k / 10 + scaleRandomOffset.x, -k / 10 + scaleRandomOffset.y));
}

}  // namespace qt
