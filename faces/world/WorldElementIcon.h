#pragma once
// The pieces of a world map: the icon of one element, the line that grows
// from one icon to the next, the tap behaviour of an icon, the marker on the
// element to play next and the word card of a perfected puzzle.
#include <array>
#include <string>

#include "faces/world/WorldMap.h"
#include "input/MonoMouseBehaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/render/Mesh.h"
#include "progress/Element.h"

namespace qt {

class MeshRenderer;
class SphereCollider;
class ParticleSystem;
class TextFadeController;
class WorldButton;
class WorldVocabularyContainer;

class WorldElementIcon : public Component {
 public:
  using Type = worldmap::IconType;
  // A locked place wears a padlock about 0.17 across: well above the map's
  // decorative stars (at most 0.07), below an open place (0.4).
  static constexpr float scaleLocked = 0.24f;
  static constexpr float scaleTimeFactor = 4.0f;
  static constexpr float scalePopupFactor = 1.35f;

  // Authored.
  MeshRenderer* iconRenderer = nullptr;
  std::array<MeshPtr, 6> meshes;  // Narrative, Puzzle, Tutorial: closed (perfected) then open
  MeshPtr lockedMesh;             // every locked kind; upright, whatever the kind's turn
  SphereCollider* sphereCollider = nullptr;

  Type type = Type::Undefined;
  float scaleRest = 0.25f;
  float delay = 0;
  int index = 0;
  Element element;
  int creationIndex = -1;
  float scaleLerp = 0;
  float targetScaleLerp = 0;
  bool delayingPopup = false;
  WorldButton* buttonScript = nullptr;
  Element::Progress popupProgress = Element::Progress::Locked;
  Element::Progress scaleProgress = Element::Progress::Locked;
  bool focusBounce = false;
  float focusBounceLerp = 0;
  float templateColliderRadius = 0.75f;

  void setup(int index, const Element& element);
  void initProgress(Element::Progress progress);
  void popupSetup(int creationIndex, Element::Progress progress, float delay);
  void startFocusBounce();
  // The sky's instrumental mode: only perfected icons stay lit and tappable,
  // each over a wider area.
  void setInstrumentalMode(bool on);
  static Type determineType(const Element& element) { return worldmap::determineType(element); }

  // What the icon shows now: the progress of its mesh and colour, its scale.
  Element::Progress shownProgress() const { return shownProgress_; }
  bool showsLock() const;
  float iconScale() const;
  const Mesh* shownMesh() const;

 protected:
  void onUpdate() override;

 private:
  void updateCollider(Element::Progress progress);
  void updateMeshAndColor(Element::Progress progress);
  void updateScale(Element::Progress progress);
  void setColor(bool gold);
  void turnIcon(Type t);

  Element::Progress shownProgress_ = Element::Progress::Locked;
  bool instrumental_ = false;
};

class WorldElementLine : public Component {
 public:
  MeshRenderer* meshRenderer = nullptr;
  Vector2 animationSpeed{0.5f, 6.0f};
  float animationLerp = 1;
  float dist = 0;
  float delay = 0;
  Vector3 startPoint, endPoint;

  void setup(const Vector3& startPoint, const Vector3& endPoint, bool animated, float delay);
  void loopAnimation();

 protected:
  void onUpdate() override;

 private:
  void updatePosition();
  void updateScale();
};

class WorldButton : public NonLoadingMonoMouseBehaviour {
 public:
  int buttonIndex = 0;
  Element element;
  std::string contentKeyword;
  bool checkFor3DTouch = false;

  virtual void setup(int buttonIndex, const Element& element, const std::string& contentKeyword) = 0;
  void loadElement();
};

class WorldFacePuzzleButton : public WorldButton {
 public:
  static constexpr float displayVocabularyTime = 5.0f;
  // A press harder than this while the finger moves enters the element.
  static constexpr float deepPressThreshold = 0.66f;
  WorldVocabularyContainer* worldVocabulary = nullptr;
  float currentVocabularyTime = 0;

  void setup(int buttonIndex, const Element& element, const std::string& contentKeyword) override;
  void displayVocabulary();
  void OnMonoMouseUp() override;

 protected:
  void onPressStart() override;
  void onPressDrag() override;
  void onUpdate() override;

 private:
  void setVocabularyFunctionality(const std::string& key);
};

class WorldNextElementFocus : public Component {
 public:
  ParticleSystem* goldParticles = nullptr;

  void setup(const MeshPtr& useMesh, float useSize, float shapeAngle, float rate = 20);
  void use();

 protected:
  void onCreate() override;
};

class WorldVocabularyContainer : public Component {
 public:
  ParticleSystem* particles = nullptr;
  int kanaLength = 0;
  TextFadeController* kanaText = nullptr;
  Transform* zoomer = nullptr;
  MeshRenderer* zoomerMeshRenderer = nullptr;
  MeshPtr defaultZoomerMesh, tutorialZoomerMesh;
  float vocabularyVolume = 1;
  Vector2 scaleRandomOffset;
  std::string contentKeyword;
  std::string kana;
  int wordsSpoken = 0;

  // The world's name stands at y 6 with its glyphs down to about 5.7; the
  // bottom row of swipe arrows and labels starts at -6.85.
  static constexpr float kMapCardTop = 5.6f;
  static constexpr float kMapCardBottom = -6.8f;
  // How far the fully open card reaches from its centre.
  static float reach(int kanaLength, bool isTutorial);
  // Where the card of an icon at `icon` stands on a map `boxWidth` wide.
  static Vector2 placeOnMap(Vector2 icon, int kanaLength, bool isTutorial, float boxWidth);

  void setup(const std::string& kanaString, const std::string& contentKeyword, bool isTutorial);
  // lerp runs from 1 down to 0 over the card's display.
  void update(float lerp);
  void audioPlayInvoke(float seconds);
  float zoom() const;
  bool kanaShown() const;

 protected:
  void onCreate() override;

 private:
  void executeAudioPlay();
};

}  // namespace qt
