#pragma once
// Builds each new face on the side of the box that turns into view, turns the
// box to it (on its own or following the finger) and keeps the face it arrives
// at. One face change at a time; BoxEvents says while one is under way.
#include <functional>
#include <string>
#include <vector>

#include "box/FaceSelector.h"
#include "box/SpecialFaceData.h"
#include "core/Direction.h"
#include "core/Int3.h"
#include "core/SingletonComponent.h"
#include "platform/Math.h"
#include "progress/SaveData.h"

namespace qt {

class EdgeController;

class BoxController : public SingletonComponent<BoxController> {
 public:
  static constexpr const char* kTypeName = "BoxController";
  static constexpr bool kSetUpByRoot = true;
  enum class AnimationState { Automatic = 0, Manual = 1 };
  using AnimationFunction = float (BoxController::*)(float);

  // What the box is doing, for everyone to read; only the box changes it.
  EdgeController* edgeController() const { return edgeController_; }
  FaceSelector::FaceType startFaceType() const { return startFaceType_; }
  float AnimationLerp() const { return AnimationLerp_; }
  Direction FaceDir() const { return FaceDir_; }
  static constexpr float rotateSpeed = 0.8f;
  SceneObject* newFace() const { return newFace_; }
  bool currentlyRotating() const { return currentlyRotating_; }
  FaceSelector::FaceType newFaceType() const { return newFaceType_; }
  FaceSelector::FaceType oldFaceType() const { return oldFaceType_; }
  bool inManualRotation() const { return inManualRotation_; }
  SceneObject* oldFace() const { return oldFace_; }
  const std::vector<SpecialFaceData>& specialFaceContents() const { return specialFaceContents_; }
  // The box-side backgrounds of the two faces (they catch taps on the face).
  SceneObject* newBoxSide() const { return newBoxSide_; }
  SceneObject* oldBoxSide() const { return oldBoxSide_; }
  const Vector3& targetOffset() const { return targetOffset_; }
  const Vector3& startPosition() const { return startPosition_; }

  // Set up by the application root before the first frame.
  void setEdgeController(EdgeController* edges) { edgeController_ = edges; }
  void setStartFaceType(FaceSelector::FaceType type) { startFaceType_ = type; }
  // Puts `face` in front without a turn, for tools that build a face object
  // of their own (benchmarks of one face's build).
  void replaceFrontFace(SceneObject* face) { newFace_ = face; }

  AnimationState AnimState() const { return animState_; }
  void setAnimState(AnimationState state);

  void createFace(Direction direction, FaceSelector::FaceType faceType);
  void loadElement(int elementIndex);
  void loadElement(const Int3& location);
  void addSpecialFace(TemplatePtr content, Direction direction);
  void deleteSpecialFace();
  // A turn by hand: `runCommand` performs the swipe's command, which moves the
  // cursor and builds the face with createFace while the box is in the manual
  // state. Without a face to turn to, nothing turns.
  void setupManualRotation(Direction direction, const Vector3& fingerStart, const std::function<void()>& runCommand);
  void setupAutomaticRotation(Direction direction);
  void getOldFaceSaveCache();
  void initFace();
  void prepareRotation(Direction direction);
  void relocateEdges();
  // After the screen changed shape while the box rests: the box, camera and
  // edges follow at once, and the face in front is built again for the new
  // width with what it carries over (a puzzle its moves), when it says it
  // may (Face::rebuild): a puzzle being drawn on waits for the release, an
  // ended puzzle and a special face (its content is gone from the queue)
  // refit with the next turn. True when the face in front was built again.
  bool refitFrontFace();
  // The content in front came from the special-face queue.
  bool specialFaceInFront() const { return specialInFront_; }
  // The growing ring where a button was pressed, on the face in front.
  void issueTouchFeedback(const Vector3& position);

  void localCenter(Transform& t);
  void localCenter(Transform& t, const Vector3& offset);
  void localCenterPrefab(const TemplatePtr& t);
  void localCenterPrefab(const TemplatePtr& t, const Vector3& offset);
  SceneObject* localCenterPrefabReference(const TemplatePtr& t);
  SceneObject* localCenterPrefabReference(const TemplatePtr& t, const Vector3& offset);
  template <typename T>
  T* returnComponentOfNewPrefab(const TemplatePtr& t) {
    SceneObject* o = localCenterPrefabReference(t);
    return o ? o->getComponent<T>() : nullptr;
  }
  template <typename T>
  T* returnComponentOfNewPrefab(const TemplatePtr& t, const Vector3& offset, bool searchInChildren) {
    SceneObject* o = localCenterPrefabReference(t, offset);
    if (!o) return nullptr;
    return searchInChildren ? o->getComponentInChildren<T>(true) : o->getComponent<T>();
  }

  // The box-side template, and the animation step of each state (exposed for tests).
  float automaticAnimation(float lerp);
  float manualAnimation(float lerp);
  // Where a finger-led turn along x completes, for a finger that went down at
  // `start` and a face edge `edge` (±boxWidth/2) in the way it moves.
  static float manualTurnEnd(float start, float edge, float shownHalf);

 protected:
  void onFirstFrame() override;
  void onUpdate() override;

 private:
  void setupGenericRotation(Direction direction);
  void applyPose();
  void endRotation();
  // Switches the face turned away from (or thrown away) off at once and hands
  // it to the scene to destroy at the end of the frame; returns it.
  SceneObject* discardOldFace();
  void recordFaceType(FaceSelector::FaceType type);
  Face* addFaceComponent(Direction direction, FaceSelector::FaceType type);
  void publishStarted(Direction direction);
  static FaceSelector::FaceType faceTypeOfElement(const Element& element);

  EdgeController* edgeController_ = nullptr;
  FaceSelector::FaceType startFaceType_ = FaceSelector::FaceType::Start;
  float AnimationLerp_ = 0;
  Direction FaceDir_ = Direction::right;
  SceneObject* newFace_ = nullptr;
  bool currentlyRotating_ = false;
  FaceSelector::FaceType newFaceType_ = FaceSelector::FaceType::Start;
  FaceSelector::FaceType oldFaceType_ = FaceSelector::FaceType::Start;
  bool inManualRotation_ = false;
  SceneObject* oldFace_ = nullptr;
  std::vector<SpecialFaceData> specialFaceContents_;
  SceneObject* newBoxSide_ = nullptr;
  SceneObject* oldBoxSide_ = nullptr;
  Vector3 currentAngle_, targetAngle_, targetRotation_, targetOffset_;
  bool verticalTransit_ = false;
  float lerpDirection_ = 1;
  SaveCache oldFaceSaveCache_;
  Vector3 startPosition_;
  bool specialInFront_ = false;
  bool specialInOld_ = false;
  bool refitPending_ = false;  // the face in front asked to be rebuilt later
  AnimationState animState_ = AnimationState::Automatic;
  AnimationFunction animationFunction_ = &BoxController::automaticAnimation;
};

}  // namespace qt
