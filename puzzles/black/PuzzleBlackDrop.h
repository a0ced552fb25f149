#pragma once
// Drops circle their moon; a transporter carries one drop along a permanent
// line (the board has already moved the counts); a dancer joins two
// moons with a glowing band and swaps its own drops between them after every
// line, until a line leaves one of its moons.
#include <deque>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/render/Material.h"

namespace qt {

class LineRenderer;
class SceneObject;
class Transform;
class PuzzleBlackMoon;
class PuzzleBlackFace;
struct BlackDancerState;

class PuzzleBlackDrop : public Component {
 public:
  Vector2 scaleRange{0.22f, 0.27f};
  Vector2 speedRange{0.35f, 1.0f};
  SceneObject* dropRepresentation = nullptr;
  Transform* quadTransform = nullptr;
  LineRenderer* dancerTrail = nullptr;
  float fixedDistance = 0.3f;
  float basicDistance = 0;
  float scale = 0.25f;
  static constexpr int TRAIL_MAXVERTICES = 30;
  static constexpr float TRAIL_MINVERTEXDISTANCE = 0.025f;

  void Init(float moonScale, bool isDancerDrop);
  void PreviewInit(float starScale, float previewScale);
  void deactivateTrail() { disablingTrail = true; }
  void updateTrail();

  bool dancerDrop() const { return isDancerDrop; }
  float orbitRadius() const { return customDistance + fixedDistance + 0.7f * basicDistance; }
  int trailPointCount() const { return static_cast<int>(trailPositions.size()); }
  bool isTrailActivated() const { return trailActivated; }
  // The face this drop lies on (null before Init).
  SceneObject* face() const { return myFace.get(); }

 protected:
  void onCreate() override;
  void onLateUpdate() override;

 private:
  void sharedInit();
  Vector3 parentFacePosition() const;
  void drawTrail(const Vector3& current);

  float speed = 0.5f;
  float angle = 0;
  float customDistance = 0;
  Vector3 lastOffset;
  bool isDancerDrop = false;
  bool trailActivated = false;
  std::deque<Vector3> trailPositions;  // face coordinates, oldest first
  // The face this drop lies on, found from its own place in the scene (never
  // the box's face in front, which may be another face while the box turns).
  Ref<SceneObject> myFace;
  Transform* faceTransform() const;
  Vector3 pL;
  float currentWaypointDistance = 0;
  bool disablingTrail = false;
};

// One end of a flight: an empty object on the face and the orbit radius there.
class WayPoint {
 public:
  WayPoint() = default;
  // An empty object under `face` (the puzzle face's own transform).
  WayPoint(Transform& face, const Vector3& localPosition, float basicScale);
  Transform* trans() const;
  Vector3 position() const;
  void moveTo(const Vector3& localPosition, float scale);
  void destroy();
  float basicScale = 0;

 private:
  Ref<SceneObject> object_;
};

class PuzzleBlackDropTransporter : public Component {
 public:
  float dropFlySpeed = 3.5f;
  float startDelayMax = 0.5f;
  static constexpr float dropReachingAudioCue = 0.8f;
  PuzzleBlackDrop* drop = nullptr;
  PuzzleBlackMoon* startMoon = nullptr;
  PuzzleBlackMoon* endMoon = nullptr;
  float t = 0;
  bool started = false;
  float startDelay = 0;
  bool playerDropReachingMoonAudio = false;
  WayPoint waypointStart;
  WayPoint waypointEnd;

  // The transporter lies on the face of the two moons; so do its way points.
  void startTransportation(PuzzleBlackDrop* drop, PuzzleBlackMoon* startMoon, PuzzleBlackMoon* endMoon);
  void convertTransportation(PuzzleBlackMoon* transitEndStar);

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onDestroy() override;
};

class PuzzleBlackDancer : public Component {
 public:
  MaterialPtr lineMaterial;
  std::vector<PuzzleBlackDrop*> dropList;
  PuzzleBlackMoon* startMoon = nullptr;
  PuzzleBlackMoon* endMoon = nullptr;
  PuzzleBlackFace* puzzleFace = nullptr;
  LineRenderer* line = nullptr;

  // The view of the board's dancer `index`: its drops, where they are and
  // whether it still dances are the board's.
  void setup(PuzzleBlackFace* puzzleFace, int index, PuzzleBlackMoon* startMoon, PuzzleBlackMoon* endMoon);
  // The board moved the dancer from `from` to `to`: its drops follow.
  void toggleMoon(PuzzleBlackMoon* from, PuzzleBlackMoon* to);
  // The board killed the dancer: its drops stop trailing.
  void kill();
  // The puzzle ended: the band fades out whatever the board says.
  void fadeOut();
  int dropCount() const;
  bool isAtStartMoon() const;
  PuzzleBlackMoon* getCurrentMoon() const { return isAtStartMoon() ? startMoon : endMoon; }
  PuzzleBlackMoon* getOtherMoon() const { return isAtStartMoon() ? endMoon : startMoon; }
  float glowAtStart() const { return startLerp; }
  float glowAtEnd() const { return endLerp; }

 protected:
  void onUpdate() override;

 private:
  const BlackDancerState* boardState() const;
  bool fading() const;
  bool ownsDrop(const PuzzleBlackDrop* d) const;
  int index_ = -1;
  bool fadingOut_ = false;
  float startLerp = 0.3f;
  float endLerp = 0.3f;
};

}  // namespace qt
