#pragma once
// The sky's instruments: the button on every sky icon, the disc that shows an
// instrument and sounds it, the toggle of instrumental mode with its metronome,
// and the metronome's own button.
#include <array>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "faces/world/WorldElementIcon.h"
#include "input/MonoMouseBehaviour.h"
#include "platform/Math.h"

namespace qt {

class MeshRenderer;
class SphereCollider;
class Collider;
class Transform;
class WorldInstrumentContainer;

class WorldInstrumentButton : public WorldButton {
 public:
  static constexpr float displayInstrumentSlowTime = 5.0f;
  static constexpr bool triggerOnMouseUp = false;
  // A press harder than this while the finger moves enters the element.
  static constexpr float deepPressThreshold = 0.66f;

  float currentInstrumentSlowTime = 0;
  WorldInstrumentContainer* worldInstrument = nullptr;
  WorldElementIcon* icon = nullptr;

  void setup(int buttonIndex, const Element& element, const std::string& contentKeyword) override;
  void displayInstrumentSlow();
  void displayInstrumentFast();
  void OnMonoMouseUp() override;
  // Told by its sky face when the toggle switches; passed on to its instrument.
  void setInstrumentalMode(bool on);

 protected:
  void onPressStart() override;
  void onPressDrag() override;
  void onUpdate() override;

 private:
  bool perfectedPuzzle() const { return element.isPuzzle() && element.isPerfected(); }

  bool instrumental_ = false;
};

class WorldInstrumentContainer : public MonoMouseBehaviour {
 public:
  static constexpr float instrumentVolume = 0.7f;
  static constexpr Vector2 iconSlowScales{0, 0.5f};
  static constexpr float iconFastPopupSpeed = 15;
  static constexpr Vector2 iconFastScales{0.5f, 0.65f};
  static constexpr float overrideScale = 2.5f;
  static constexpr float zoomerDepthScale = 0.02f;

  // Authored: one picture (texture resource) and one clip per element index.
  std::vector<std::string> iconPictures;
  std::vector<std::string> instrumentClips;
  MeshRenderer* iconMeshFilter = nullptr;
  MeshRenderer* zoomerMeshFilter = nullptr;
  SphereCollider* sphereCollider = nullptr;

  std::string audioClip;
  std::string picture;  // the picture shown; empty = the template's own
  bool isOverrideActive = false;
  float showUpDelay = 0;
  float zoomLerp = 0;
  int playCount = 0;  // sounds started, for tests and --state

  void setup(int buttonIndex);
  void overrideActivate(bool isOverrideActive, float showUpDelay);
  void updateZoomLerp(float lerp);
  // Instrumental mode cut the slow display: the disc closes once the mode is off.
  void interruptSlowDisplay();
  void setInstrumentalMode(bool on);
  void audioPlayInvoke(float seconds);
  void OnMonoMouseUp() override;
  float discScale() const;
  // The instrument can be seen: its disc is more than a sliver.
  bool shown() const { return discScale() > 0.05f; }

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void executeAudioPlay();
  void setDiscScale(float s);

  bool instrumental_ = false;
};

class WorldInstrumentToggle : public NonLoadingMonoMouseBehaviour {
 public:
  static constexpr Vector2 metronomScales{0.08f, 0.13f};
  static constexpr float metronomPopupSpeed = 15;
  static constexpr float bpm = 120;
  static constexpr int beatsPerBar = 4;

  // Authored.
  MeshRenderer* toggleMeshFilter = nullptr;
  std::array<MeshPtr, 2> toggleMeshes;  // 0 = normal mode, 1 = instrumental mode
  std::vector<Transform*> metronomVisuals;
  Collider* metronomToggleCollider = nullptr;
  MeshRenderer* metronomRenderer = nullptr;  // the metronome button, shown in instrumental mode

  float metronomTimer = 0;
  bool metronomMode = false;
  int metronomIndex = 0;
  int lastBeat = -1;  // the beat of the bar that sounded last; -1 before the first

  // Instrumental mode: every perfected element of the sky sounds at a touch.
  bool instrumentalMode() const { return instrumental_; }
  void setInstrumentalMode(bool on);
  // Emitted when the mode is switched (not when it ends with its face).
  Signal<bool> modeChanged;

  void toggleMetronom();
  void OnMonoMouseUp() override;

 protected:
  void onShow() override;
  void onHide() override;
  void onPressStart() override;
  void onPressDrag() override;
  void onUpdate() override;

 private:
  void updateToggle();
  void stopMetronom();

  bool instrumental_ = false;
};

class MetronomButton : public MonoMouseBehaviour {
 public:
  WorldInstrumentToggle* toggle = nullptr;
  void OnMonoMouseUp() override {
    if (toggle) toggle->toggleMetronom();
  }

 protected:
  // Taps count while loading too; the base already allows that.
  void onPressStart() override;
};

}  // namespace qt
