#pragma once
// The application root: the authored content and the game mode.
#include <string>
#include <vector>

#include "core/GameMode.h"
#include "core/Int2.h"
#include "core/Int3.h"
#include "core/Signal.h"
#include "core/SingletonComponent.h"
#include "platform/Camera.h"
#include "platform/Math.h"
#include "platform/render/Material.h"
#include "progress/Element.h"
#include "progress/ProgressContent.h"
#include "progress/WorldEditor.h"

namespace qt {

class Main : public SingletonComponent<Main> {
 public:
  static constexpr const char* kTypeName = "Main";
  static constexpr bool kSetUpByRoot = true;
  std::vector<Universe> universes;
  GameMode gameMode = GameMode::Release;
  int developerMessageCount = 0;

  // Whether a Main exists, without creating one.
  static bool HasContent();

  const Universe& getUniverse();
  const std::vector<WorldEditor*>& getWorlds();
  WorldEditor& getWorldEditor();
  Element& getElement();
  void fallbackCheck();
  bool isUnperfectedTutorial();
  // Whether a world face that just finished loading should ask for a rating.
  static bool reviewRequestDue(int currentWorld, int currentElement);

 protected:
  void onCreate() override;
  void onLateUpdate() override;
  void onPause(bool paused) override;
  void onQuit() override;
  void onSingletonDestroy() override;

 private:
  // What the progress rules see: this root's universes and mode.
  ProgressContent progressContent_{&universes, &gameMode};
  Subscription progressMoved_;
};

// Shows its object only in the developer and exhibition modes.
class EnableInDemo : public Component {
 protected:
  void onFirstFrame() override;
};

}  // namespace qt
