#pragma once
// The application root: the authored content, shared colours, the game mode,
// the face size and the flag that says a face change is under way.
#include <optional>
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
#include "progress/WorldElementData.h"

namespace qt {

struct MaterialReference {
  Color goldColor{0.86f, 0.68f, 0.32f, 1.0f};
  Color goldColor_Mesh{0.80f, 0.62f, 0.28f, 1.0f};
  Color silverColor{0.72f, 0.74f, 0.78f, 1.0f};
  Color silverColor_Mesh{0.62f, 0.64f, 0.68f, 1.0f};
  Color blackColor{0.05f, 0.05f, 0.07f, 1.0f};
  Color greenColor{0.16f, 0.36f, 0.26f, 1.0f};
  Color redColor{0.62f, 0.12f, 0.10f, 1.0f};
  Color blueColor{0.30f, 0.48f, 0.78f, 1.0f};
  Color forbiddenColor{0.85f, 0.18f, 0.16f, 1.0f};
  MaterialPtr goldHuge, goldBig, goldMedium, goldSmall;
  MaterialPtr silverHuge, silverBig, silverMedium, silverSmall;
};

struct PuzzlePaletteSettings {
  std::vector<Color> colorPalette;
  std::vector<Color> colorPaletteRuntime;
};

class Main : public SingletonComponent<Main> {
 public:
  static constexpr const char* kTypeName = "Main";
  static constexpr float boxHeight = 16.0f;

  float boxWidth = 9.0f;
  float displayWidth = 9.0f;
  Int2 lastScreen{0, 0};
  std::vector<Camera*> cameras;
  std::vector<Universe> universes;
  MaterialReference materialReference;
  PuzzlePaletteSettings puzzleBlackSettings;
  PuzzlePaletteSettings puzzleGreenSettings;
  bool resetColors = true;
  std::optional<std::vector<WorldElementData>> lastWorldStatus;
  bool skyInstrumentalMode = false;
  GameMode gameMode = GameMode::Release;
  int developerMessageCount = 0;
  int previewIndex = 0;
  int previewConsistentColorIndex = 0;

  // Whether a Main exists, without creating one.
  static bool HasContent();

  bool loading() const { return loading_; }
  void startLoading() { loading_ = true; }
  void finishLoading() { loading_ = false; }

  const Universe& getUniverse();
  const std::vector<WorldEditor*>& getWorlds();
  WorldEditor& getWorldEditor();
  Element& getElement();
  void fallbackCheck();
  // Answers whether the screen changed (and the face size was set up again).
  bool checkForResolutionChange();
  float getAdjustedScale() const;
  bool isIPhoneX() const { return getAdjustedScale() < 0.9f; }
  bool isUnperfectedTutorial();
  // Whether a world face that just finished loading should ask for a rating.
  static bool reviewRequestDue(int currentWorld, int currentElement);
  std::optional<Int3> returnPreviewBlackLocation();

  void aspectSetup();

 protected:
  void onCreate() override;
  void onPause(bool paused) override;
  void onQuit() override;
  void onSingletonDestroy() override;

 private:
  bool loading_ = false;
  // What the progress rules see: this root's universes and mode.
  ProgressContent progressContent_{&universes, &gameMode};
  Subscription progressReset_;
};

// Shows its object only in the developer and exhibition modes.
class EnableInDemo : public Component {
 protected:
  void onFirstFrame() override;
};

}  // namespace qt
