#pragma once
// The map of universes: one button per universe with its progress bar, the
// sky buttons that announce themselves once, the shop boat, the water lines
// in the margins of wide screens and the black-puzzle preview.
#include <memory>
#include <vector>

#include "input/MonoMouseBehaviour.h"
#include "platform/Json.h"
#include "platform/Math.h"

namespace qt {

class MeshRenderer;
class SphereCollider;
class TimerInstance;
class Transform;
class WorldNextElementFocus;
class OverviewButton;
class TextFadeController;
class OverviewSkyButton;

class OverviewFaceManager : public Component {
 public:
  SceneObject* shopButton = nullptr;
  std::vector<Vector2> shopPositions;
  std::vector<OverviewButton*> worldButtons;
  std::vector<OverviewSkyButton*> skyButtons;
  WorldNextElementFocus* elementFocus = nullptr;
  float scale = 1;

  static SceneObject* createBlackPreview(const Vector3& offset, int minDrops, int maxDrops, float previewScale);
  void writeState(Json& face) const;

 protected:
  void onFirstFrame() override;

 private:
  void randomPositionShop();
  void deactivateShop();
  void disableButtons();
  void createWorldPreview(int u);
  void createFocus(Component& button);
};

class OverviewButton : public NonLoadingMonoMouseBehaviour {
 public:
  static constexpr float fillSeconds = 1.5f;
  int targetUniverse = 0;
  MeshRenderer* loadRend = nullptr;        // the progress bar's fill
  MeshRenderer* representation = nullptr;  // the button
  TextFadeController* title = nullptr;     // the universe's name
  SceneObject* bar = nullptr;              // the progress bar, back and fill
  TextFadeController* coming = nullptr;    // "coming soon", shown on a closed universe
  float percentNormalized = 0;
  float barFill = 0;  // what the bar shows now, 0..1
  bool initialized = false;
  bool setupDone = false;
  bool active = true;
  int closedTaps = 0;  // taps on it while closed, each answered by its "coming soon"

  void setup(int targetUniverse);
  void updateProgress(float timerProgress);
  void deactivate();
  void OnMonoMouseUp() override;

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void setEmptyBar();
  float timer_ = -1;
};

class OverviewSkyButton : public NonLoadingMonoMouseBehaviour {
 public:
  static constexpr Vector2 popupScale{0, 50};
  static constexpr float popupSpeed = 0.6f;
  std::vector<Transform*> popupLines;
  std::vector<MeshRenderer*> iconMeshRenderers;
  int targetUniverse = 0;
  bool showPopup = false;
  float popupLerp = 0;
  bool finishedLoading = false;
  bool playedPopupSound = false;
  bool active = true;
  bool announced = false;  // the announcement ran on this visit

  void showPopupAnimation();
  void deactivate();
  void OnMonoMouseUp() override;

 protected:
  void onUpdate() override;
};

class OverviewShopButton : public NonLoadingMonoMouseBehaviour {
 public:
  struct Lerper {
    float val = 0;
    float increment = 0;
    float animationSpeed = 1;
    float variationSpeed = 0.1f;
    Vector2 variationAmplitude{0.6f, 1.4f};
    void step(float dt);
  };
  Transform* boat = nullptr;
  Lerper boatRotation{0, 0, 1.7f, 0.05f, {0.7f, 1.3f}};
  Lerper boatPositionX{0, 0, 0.32f, 0.1f, {0.6f, 1.4f}};
  Lerper boatPositionY{0, 0, 0.2f, 0.1f, {0.6f, 1.4f}};
  Vector3 initialPosition;

  void OnMonoMouseUp() override;

 protected:
  void onFirstFrame() override;
  void onUpdate() override;
};

class OverviewLineManager : public Component {
 public:
  struct WaterLineData {
    Transform* trans = nullptr;
    float Lerp = 0;
    float increment = 1;
    Vector2 speedRange, scaleRange;
    float speed = 0, scale = 1;
    Vector3 startPos;
    void reset();
    void update(float dt);
  };
  Vector2 speedRange{0.05f, 0.2f};
  Vector2 scaleRange{0.4f, 1.5f};
  std::vector<WaterLineData> waterLinePool;

  // Lines for a face of this width: none up to 9 units, 25 from 12.125 on.
  static int lineCountFor(float boxWidth);

 protected:
  void onFirstFrame() override;
  void onUpdate() override;
};

}  // namespace qt
