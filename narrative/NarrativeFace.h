#pragma once
// A story page: the artwork with its golden items, one paragraph per item
// revealed in authored order below the artwork, the row of paragraph icons to
// re-read, and the progress of the element (read once on opening, perfected
// at the last paragraph). Every reading question goes to NarrativeReading.
#include <vector>

#include "box/Face.h"
#include "narrative/NarrativeReading.h"
#include "platform/Json.h"

namespace qt {

class NarrativeEditor;
class NarrativeTextIcon;
class NarrativeTextLine;
class SceneObject;
class TextFadeController;
class TouchTextRuntime;

class NarrativeFace : public Face {
 public:
  static constexpr float hintCooldownSeconds = 2.2f;
  static constexpr float winParticlesDelay = 2.0f;

  SceneObject* narrative = nullptr;
  std::vector<TouchTextRuntime*> touchTextRuntimes;
  std::vector<SceneObject*> textObjects;
  std::vector<NarrativeTextIcon*> textIcons;
  NarrativeEditor* editor = nullptr;
  NarrativeTextLine* narrativeTextLine = nullptr;
  TextFadeController* tutText = nullptr;
  bool afterLoadingDone = false;
  float hintCooldown = 0;

  void init() override;
  // A golden item's first touch: reveals the next paragraph and shows it.
  void touchItem(int item);
  // Shows a revealed paragraph and hides the others.
  void activateText(int id);
  void hintGoldenItem();
  void onBackgroundTap() override { hintGoldenItem(); }

  const NarrativeReading& reading() const { return reading_; }
  int touchTextIndices() const { return reading_.revealed(); }
  // The face's part of a --state snapshot.
  void writeState(Json& face) const override;

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void getTouchTexts();
  void getTextFields();
  void getTextIcons();
  void finishPage();
  void showWinParticles(float delay);
  void executeShowWinParticles();

  NarrativeReading reading_;
};

}  // namespace qt
