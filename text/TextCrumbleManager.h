#pragma once
// Keeps the crumble of appearing texts from piling up: at most one
// "TextCrumble" per second, however many texts start together.
#include "core/SingletonComponent.h"

namespace qt {

class TextCrumbleManager : public SingletonComponent<TextCrumbleManager> {
 public:
  static constexpr const char* kTypeName = "TextCrumbleManager";
  static constexpr float textCrumbleWaitReset = 1.0f;

  // Shared by every text; seconds until the next crumble may play.
  static inline float textCrumbleWait = 0;

  // The flag does not change the sound; both directions share one budget.
  void attemptCrumble(bool isCrumbleIn);

  // Crumble sounds started since this manager was created.
  int crumblesPlayed() const { return crumblesPlayed_; }

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  int crumblesPlayed_ = 0;
};

}  // namespace qt
