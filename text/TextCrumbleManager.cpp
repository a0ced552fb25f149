#include "text/TextCrumbleManager.h"

#include "audio/SoundManager.h"
#include "platform/Time.h"

namespace qt {

void TextCrumbleManager::onCreate() {
  // A new scene starts a new run; a wait left from an old scene must not mute it.
  textCrumbleWait = 0;
}

void TextCrumbleManager::onUpdate() {
  if (textCrumbleWait > 0) textCrumbleWait -= Time::deltaTime();
}

void TextCrumbleManager::attemptCrumble(bool isCrumbleIn) {
  (void)isCrumbleIn;
  if (textCrumbleWait > 0) return;
  SoundManager::Instance().play("TextCrumble");
  textCrumbleWait = textCrumbleWaitReset;
  ++crumblesPlayed_;
}

}  // namespace qt
