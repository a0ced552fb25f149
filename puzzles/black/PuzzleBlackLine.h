#pragma once
// The lines of the black puzzle: the line dragged from a moon that becomes a
// permanent line once accepted, the animated suggestion line of tutorials and
// hints, and a small line between two objects. Each draws one tapered stroke.
#include <string>

#include "core/EventBool.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace qt {

class LineRenderer;
class SceneObject;
class Transform;
class PuzzleBlackMoon;
class PuzzleBlackFace;

struct LineWeights {
  float start = 0.3f;
  float end = 0.01f;
};

// The two end points of a line, as two small objects on the face; every
// point is kept on the face.
class LineTransforms {
 public:
  // The two objects lie on `face`, the puzzle face's own transform.
  void setup(Transform& face, const Vector3& startPosition, const Vector3& endPosition);
  void updateStart(const Vector3& startPosition);
  void updateEnd(const Vector3& endPosition);
  Transform* start() const;
  Transform* end() const;
  Vector3 startPosition() const;
  Vector3 endPosition() const;
  void destroy();
  static Vector3 clampToFace(const Vector3& p);

 private:
  Ref<SceneObject> start_;
  Ref<SceneObject> end_;
};

class PuzzleBlackLine : public Component {
 public:
  static constexpr float killAnimationTimeFactor = 0.3f;
  LineRenderer* line = nullptr;
  PuzzleBlackMoon* startStar = nullptr;
  PuzzleBlackMoon* endStar = nullptr;
  Color transparentColor = Color::black();
  LineTransforms trans;
  bool killed = false;
  Color colorAllowed = Color::white();
  Color colorForbidden = Color::white();
  Color colorIntersectingMoon = Color::red();
  float droppedLerp = 1.0f;
  float killedLerp = 0;
  static constexpr float lineTransparency = 1.0f;
  LineWeights weight;
  PuzzleBlackFace* puzzleFace = nullptr;
  EventBool eventLinesCrossing;

  void setup(PuzzleBlackMoon* startStar, PuzzleBlackFace* puzzleFace, const Color& colorIntersectingMoon);
  void makeThin();
  void makeThick(float thickness, const Color& lineStartColor);
  void popup(const Color& c);
  void kill() { killed = true; }
  // The board accepted this line as its line `boardIndex`: from now on the
  // view shows that line.
  void keepAs(int boardIndex) { boardLine_ = boardIndex; }
  // Whether the board holds this line as permanent.
  bool dropped() const;
  Color getMixedColor() const;
  void lineCrossingChanged();
  // Draws both points from `trans`.
  void drawPoints();

 protected:
  void onUpdate() override;
  void onDestroy() override;

 private:
  void setColors(const Color& start, const Color& end);
  void drag();
  int boardLine_ = -1;
};

class PuzzleBlackTutorialLine : public Component {
 public:
  LineWeights weight;
  LineTransforms trans;
  LineRenderer* lineAnimated = nullptr;
  LineRenderer* lineSteady = nullptr;
  PuzzleBlackMoon* startMoon = nullptr;
  PuzzleBlackMoon* endMoon = nullptr;
  float animCurrent = 0;
  float animatedAlpha = 0.8f;
  float steadyAlpha = 0.1f;

  // Placed on `face`, the puzzle face's own transform.
  void setup(Transform& face, const Vector3& start, const Vector3& end, PuzzleBlackMoon* startMoon,
             PuzzleBlackMoon* endMoon);
  LineRenderer* createLine(const std::string& lineName, const Vector3& start, const Vector3& end);
  void kill();

 protected:
  void onUpdate() override;
  void onDestroy() override;
};

class LineUpdater : public Component {
 public:
  Transform* startPosition = nullptr;
  Transform* endPosition = nullptr;
  LineRenderer* line = nullptr;

 protected:
  void onUpdate() override;
};

}  // namespace qt
