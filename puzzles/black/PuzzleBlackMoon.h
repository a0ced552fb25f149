#pragma once
// One moon of the black puzzle: the body a line starts from, the holder of
// drops, and the visual of its state: a halo that grows with its drops, an
// outline while a line is dragged from it (or a growing red warning when it
// cannot start one), a silver body once its drops have left, and at the end a
// place in the ring, a sound, a pop and a shrink.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Mesh.h"

namespace qt {

class MeshRenderer;
class TextMesh;
class SceneObject;
class SphereCollider;
class PuzzleBlackDrop;
class PuzzleBlackDropTransporter;
class PuzzleBlackFace;
struct BlackMoonState;

class PuzzleBlackMoon : public Component {
 public:
  enum class MoonType { None = 0, Start = 1, Transit = 2, Additional = 3 };

  // Authored parts of the template.
  MeshRenderer* outline = nullptr;
  SceneObject* represention = nullptr;
  MeshRenderer* representionRenderer = nullptr;
  SceneObject* scalePlane = nullptr;
  MeshRenderer* scalePlaneRenderer = nullptr;
  MeshPtr circleStartMoon;
  // The moon's drop count as a numeral on its body, shown while a line is
  // drawn: the orbiting drops overlap and cannot be counted at a glance.
  TextMesh* countText = nullptr;

  static constexpr float outLineWidth = 0.08f;
  static constexpr float targetLocalPositionTimeFactor = 0.4f;
  static constexpr float killAnimationTimeFactor = 4.0f;

  std::vector<PuzzleBlackDrop*> dropList;  // the drop objects resting here
  Color dropColor = Color::white();
  SphereCollider* starCollider = nullptr;
  float starScale = 1.0f;
  std::vector<PuzzleBlackDropTransporter*> incomingMoonTransporterList;  // drop objects flying here
  int index = 0;                                                         // this moon on the face's board

  // The moon's state is the board's; a preview moon knows only its drops.
  int dropCount() const;
  bool isOcean() const;
  bool connectionIn() const;
  bool connectionOut() const;
  PuzzleBlackFace* puzzleFace = nullptr;

  void Init(int index, int dropCount, PuzzleBlackFace* puzzleFace, const Color& dropColor);
  void PreviewInit(int dropCount, const Color& dropColor, float previewScale);
  void disableInteraction();
  void setPosition(const Vector3& targetLocalPosition);
  void overridePosition(const Vector3& localPosition);
  void setMoonType(MoonType type) { moonType = type; }
  void applyMoonTypeColor();
  void playMoonTypeSound() const;
  void playMoonTypeSoundLast() const;
  void popup();
  void kill();
  void overrideOutline(const Color& c);
  void resetOutline();

  MoonType getMoonType() const { return moonType; }
  bool isDisabled() const { return disabledStatus; }
  bool isOutlineWrong() const { return outlineWrong; }
  bool isKilled() const { return killed; }
  float getOutlineWrongLerp() const { return currentOutlineWrongLerp; }
  Vector3 bodyScale() const;
  Vector3 haloScale() const;
  Color haloTint() const;
  // The body scale factor of a moon with `dropCount` drops, and its halo's
  // target scale: the formulas the board uses too.
  static float bodyScaleFactor(int dropCount);
  static float haloTargetScale(int dropCount, float modifier);
  static Color haloTintFor(const Color& dropColor);

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onPressStart() override;
  void onPressRelease() override;

 private:
  const BlackMoonState* boardState() const;
  // Whether a line is being dragged on this moon's face: one drag for all its moons.
  bool lineIsDragging() const;
  void overrideOutlineScale(float f);
  void setBodyScale(const Vector3& s);
  void setOutlineVisible(bool visible);
  void updateCountText();

  int previewDropCount = 0;
  Vector2 scaleRandomOffset;
  Color targetMoonColor;
  bool gotTargetColor = false;
  bool disabledStatus = false;
  bool gotTargetLocalPosition = false;
  Vector3 targetLocalPosition;
  float targetLocalPositionLerp = 0;
  float scalePlaneModifier = 1.0f;
  Vector3 killedStartScale;
  bool killed = false;
  float killLerp = 0;
  Vector3 startLocalScale{1, 1, 1};
  MoonType moonType = MoonType::None;
  bool outlineWrong = false;
  float currentOutlineWrongLerp = 0;
};

}  // namespace qt
