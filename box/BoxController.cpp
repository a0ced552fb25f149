/*
 * Carries the box from one face to the next. createFace builds the coming face a quarter turn away
 * and sets the target pose; onUpdate then moves one progress value from 0 to 1, by time or by the
 * finger, and endRotation keeps either the new face or, if the turn fell back to 0, the old one.
 * BoxEvents guards the whole course: while it reports a change, further requests are dropped.
 * Callers move the save cursor before the face is built, so getOldFaceSaveCache has to run before
 * that for a cancelled turn to restore it.
 */
#include "box/BoxController.h"

#include <algorithm>
#include <cmath>

#include "box/BoxVisuals.h"
#include "box/EdgeController.h"
#include "core/AspectScaler.h"
#include "core/BoxEvents.h"
#include "core/CrossInput.h"
#include "core/FaceSize.h"
#include "core/Main.h"
#include "core/Message.h"
#include "core/Prefabs.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/render/Renderer.h"

namespace qt {

// State and step function change together here, so onUpdate can call through the pointer without
// looking at the state.
void BoxController::setAnimState(AnimationState state) {
  animState_ = state;
  animationFunction_ =
      state == AnimationState::Manual ? &BoxController::manualAnimation : &BoxController::automaticAnimation;
}

void BoxController::onFirstFrame() {
  // Set ahead of createFace, whose recordFaceType moves this value on to be the old type of the
  // first change.
  newFaceType_ = startFaceType_;
  if (newFaceType_ == FaceSelector::FaceType::Start) {
    addSpecialFace(Prefabs::Instance().specialGameStart, Direction::right);
    // Queued second, so it comes up only after the start face has left the queue.
    if (!SaveData::runtime.settings.swipeTutorialDone) {
      Message::Log("[BoxController] Starting SwipeTutorial.");
      addSpecialFace(Prefabs::Instance().specialSwipeTutorial, Direction::right);
      SaveData::runtime.settings.swipeTutorialDone = true;
    } else {
      Message::Log("[BoxController] SwipeTutorial has been done before.");
    }
  }
  relocateEdges();
  createFace(Direction::right, newFaceType_);
}

FaceSelector::FaceType BoxController::faceTypeOfElement(const Element& element) {
  return element.isPuzzle() ? FaceSelector::FaceType::Puzzle : FaceSelector::FaceType::Narrative;
}

// A queued special face wins over the requested type when its direction matches: asking for World
// to the right with a special face waiting on the right shows the special one. Only the front of
// the queue is looked at.
void BoxController::createFace(Direction direction, FaceSelector::FaceType faceType) {
  Main& main = Main::Instance();
  if (BoxEvents::Instance().faceChanging()) return;
  // Comes before the build, because the new face and its place on the box are measured from the
  // current width.
  if (FaceSize::Instance().checkForResolutionChange()) relocateEdges();

  if (!specialFaceContents_.empty() && specialFaceContents_.front().direction == direction) {
    // A copy, so it stays valid whatever the face's init does to the queue.
    const SpecialFaceData head = specialFaceContents_.front();
    if (!head.go) {
      // Give the request up whole: drop the entry, put the cursor back, free the box.
      Log::error(std::string("[BoxController] The special face for ") + directionName(direction) +
                 " has no content; it is dropped.");
      specialFaceContents_.erase(specialFaceContents_.begin());
      SaveData::runtime.setSaveCache(oldFaceSaveCache_);
      return;
    }
    Log::info("[BoxController] Creating SpecialFace with specialFaceContent: " + head.go->name());
    initFace();
    specialInFront_ = true;
    // A special face goes on record as Start, whatever type was asked for; its real content is the
    // template placed on it next. The entry stays queued until the turn has arrived, so a
    // cancelled turn can offer it again.
    if (Face* face = addFaceComponent(direction, FaceSelector::FaceType::Start)) face->init();
    localCenterPrefab(head.go);
  } else {
    main.fallbackCheck();
    initFace();
    specialInFront_ = false;
    if (Face* face = addFaceComponent(direction, faceType)) face->init();
  }
  // Needs the face made by initFace and the type recorded by addFaceComponent, which selects the
  // box material.
  prepareRotation(direction);
  setupAutomaticRotation(direction);
}

// The previous type is kept because a cancelled turn goes back to it.
void BoxController::recordFaceType(FaceSelector::FaceType type) {
  oldFaceType_ = newFaceType_;
  newFaceType_ = type;
}

// The face type is on record, and the turn announced, before the face's init()
// runs, so that init can read both.
Face* BoxController::addFaceComponent(Direction direction, FaceSelector::FaceType type) {
  recordFaceType(type);
  publishStarted(direction);
  FaceSelector& selector = FaceSelector::Instance();
  if (type != FaceSelector::FaceType::Puzzle) return selector.getFace(type, *newFace_);
  Main& main = Main::Instance();
  // The puzzle kind is that of the element under the save cursor, so the cursor has to be moved
  // before the face is created.
  const auto kind = static_cast<FaceSelector::PuzzleFaceType>(main.getWorldEditor().puzzleTypeOf(main.getElement()));
  return selector.getPuzzleFace(kind, *newFace_);
}

// The last field tells listeners whether a finger leads the turn, which is why setupManualRotation
// switches the state before it runs its command.
void BoxController::publishStarted(Direction direction) {
  BoxEvents::Instance().publishStarted(
      {direction, oldFaceType_, newFaceType_, newFace_, animState_ == AnimationState::Manual});
}

void BoxController::loadElement(int elementIndex) {
  // The cursor moves first: getElement in the next line reads it to choose between puzzle and
  // narrative.
  SaveData::runtime.setCurrentElement(elementIndex);
  createFace(Direction::down, faceTypeOfElement(Main::Instance().getElement()));
}

void BoxController::loadElement(const Int3& location) {
  SaveData::runtime.setSaveCache({location.x, location.y, location.z});
  createFace(Direction::right, faceTypeOfElement(Main::Instance().getElement()));
}

void BoxController::addSpecialFace(TemplatePtr content, Direction direction) {
  specialFaceContents_.emplace_back(std::move(content), direction);
}

void BoxController::deleteSpecialFace() {
  if (specialFaceContents_.empty()) return;
  const auto& head = specialFaceContents_.front();
  Log::info("[BoxController] Deleting SpecialFace: " + (head.go ? head.go->name() : std::string("(none)")));
  specialFaceContents_.erase(specialFaceContents_.begin());
}

// Moves the current face, its box side and its special flag into the old slots, so endRotation can
// swap them back. The new face starts without a parent; the caller places it on the box
// afterwards.
void BoxController::initFace() {
  Scene& scene = Scene::current();
  refitPending_ = false;  // the new face is built for the screen as it is
  specialInOld_ = specialInFront_;
  oldFace_ = newFace_;
  oldBoxSide_ = newBoxSide_;
  if (oldFace_) oldFace_->setName("OldFace");
  newFace_ = scene.createObject("NewFace");
  newBoxSide_ = scene.instantiate(Prefabs::Instance().boxFace, &newFace_->transform());
}

void BoxController::prepareRotation(Direction direction) {
  const float w = FaceSize::Instance().boxWidth();
  const float h = FaceSize::boxHeight;
  const float d = std::fabs(w - h) / 2.0f;
  if (BoxMaterialSelector::Latest && newBoxSide_)
    BoxMaterialSelector::Latest->init(newFaceType_, newBoxSide_->getComponentInChildren<MeshRenderer>(true));
  // The two fields are named for the swipe, not the axis: x holds the turn about the vertical
  // axis, y the turn about the horizontal one. setupGenericRotation crosses them over when it adds
  // them to the box's angles.
  targetRotation_ = Vector3::zero();
  targetOffset_ = Vector3::zero();
  Transform& face = newFace_->transform();
  face.setParent(&transform(), true);
  // Starts from the box's own orientation; the rotation below then turns the face back by the
  // coming turn, so it faces the front once the box has made it.
  face.setEulerAngles(transform().eulerAngles());
  switch (direction) {
    case Direction::left:
      verticalTransit_ = false;
      targetRotation_.x = -90;
      break;
    case Direction::right:
      verticalTransit_ = false;
      targetRotation_.x = 90;
      break;
    case Direction::up:
      verticalTransit_ = true;
      targetRotation_.y = -90;
      targetOffset_ = {0, -d, d};
      break;
    case Direction::down:
      verticalTransit_ = true;
      targetRotation_.y = 90;
      targetOffset_ = {0, d, d};
      break;
    default:
      Message::Log("DIRECTION unknown!");
      return;
  }
  if (verticalTransit_) {
    // With w 9 and h 16, d is 3.5. For down the face sits at y -8, z 3.5; a 90 degree turn brings
    // it to y -3.5, z -8, and the offset of 3.5 on both axes to y 0, z -4.5, which is half the
    // width in front of the centre.
    face.setLocalPosition(direction == Direction::down ? Vector3{0, -h / 2, targetOffset_.y}
                                                       : Vector3{0, h / 2, -targetOffset_.y});
    face.rotate(Vector3::right(), -targetRotation_.y);
  } else {
    face.rotate(Vector3::up(), -targetRotation_.x);
    Vector3 p = face.localPosition();
    // With w 9 the right-hand face sits at x 4.5, and the quarter turn carries it to z -4.5, the
    // same resting place as after a vertical turn. No offset is needed.
    p.x = w * (direction == Direction::right ? 0.5f : -0.5f);
    face.setLocalPosition(p);
  }
}

void BoxController::setupGenericRotation(Direction direction) {
  AnimationLerp_ = 0;
  currentlyRotating_ = true;
  // Set anew for each turn, since a finger-led turn let go too early leaves it at -1.
  lerpDirection_ = 1;
  FaceDir_ = direction;
  currentAngle_ = transform().localEulerAngles();
  targetAngle_ = {currentAngle_.x + targetRotation_.y, currentAngle_.y + targetRotation_.x, currentAngle_.z};
}

void BoxController::setupAutomaticRotation(Direction direction) {
  // In the manual state createFace only builds; setupManualRotation starts the turn itself once
  // its command has returned.
  if (animState_ == AnimationState::Manual) return;
  setAnimState(AnimationState::Automatic);
  setupGenericRotation(direction);
}

void BoxController::setupManualRotation(Direction direction, const Vector3& fingerStart,
                                        const std::function<void()>& runCommand) {
  startPosition_ = fingerStart;
  inManualRotation_ = true;
  // Must precede the command: createFace reads the state when it announces the change and when it
  // decides whether to start turning.
  setAnimState(AnimationState::Manual);
  if (runCommand) runCommand();
  if (!BoxEvents::Instance().faceChanging()) {
    // The command built no face (it leads nowhere): there is nothing to turn to.
    setAnimState(AnimationState::Automatic);
    inManualRotation_ = false;
    return;
  }
  setupGenericRotation(direction);
}

// Returns nothing: it stores a copy of the cursor. A cancelled turn and a special face without
// content both put this copy back.
void BoxController::getOldFaceSaveCache() { oldFaceSaveCache_ = SaveData::runtime.getSaveCache(); }

void BoxController::relocateEdges() {
  if (edgeController_) edgeController_->relocate();
}

// A full turn takes rotateSpeed, 0.8 s, or 48 frames at 60 a second. With the direction at -1 the
// same step runs back, so a turn let go at 0.25 needs 0.2 s to return.
float BoxController::automaticAnimation(float lerp) { return lerp + Time::deltaTime() / rotateSpeed * lerpDirection_; }

float BoxController::manualTurnEnd(float start, float edge, float shownHalf) {
  // On the face the turn ends at the face's edge in the way the finger moves.
  // Beside a landscape face it ends after half a face's width, as from the
  // middle of the face; outwards no later than at the screen's edge.
  const float half = std::fabs(edge);
  // With edge -4.5, a start at 3 ends at -4.5.
  if (std::fabs(start) <= half) return edge;
  const float way = edge > 0 ? 1.0f : -1.0f;
  const bool outwards = way * start > 0;
  // With half 4.5 and shownHalf 8, a start at 6 moving outwards has 2 left and ends at 8; moving
  // inwards it ends at 1.5. The minimum of 1 keeps start and end apart near the screen's edge, so
  // the progress between them stays defined.
  const float room = outwards ? std::max(1.0f, shownHalf - std::fabs(start)) : half;
  return start + way * std::min(half, room);
}

// The progress comes from the finger's place alone, so the previous value is not used and the box
// follows the finger back as well as forward.
float BoxController::manualAnimation(float lerp) {
  (void)lerp;
  const Vector3 p = ScreenMapping::ConvertToScreenFaceSpace(Vector2(CrossInput::getTapPosition()), 0);
  const float w = FaceSize::Instance().boxWidth();
  const float h = FaceSize::boxHeight;
  const float shownHalf = FaceSize::Instance().shownWidth() / 2;
  float progress = 0;
  switch (FaceDir_) {
    case Direction::left:
      // Turning to the left face goes with a finger moving right: from x 0 with w 9 the turn ends
      // at 4.5, and a finger at 2.25 is halfway.
      progress = mathf::inverseLerp(startPosition_.x, manualTurnEnd(startPosition_.x, w / 2, shownHalf), p.x);
      break;
    case Direction::right:
      progress = mathf::inverseLerp(startPosition_.x, manualTurnEnd(startPosition_.x, -w / 2, shownHalf), p.x);
      break;
    case Direction::up:
      progress = mathf::inverseLerp(startPosition_.y, -h / 2, p.y);
      break;
    case Direction::down:
      progress = mathf::inverseLerp(startPosition_.y, h / 2, p.y);
      break;
  }
  if (CrossInput::IsTap()) return progress;
  // The finger is up. The new state already counts in this frame's check in onUpdate, so a turn
  // released at either end finishes at once; otherwise time carries it on from here.
  setAnimState(AnimationState::Automatic);
  // Below half the turn runs back to the old face; from exactly half on it is committed and goes
  // through.
  if (progress < 0.5f) {
    lerpDirection_ = -1;
  } else {
    inManualRotation_ = false;
    BoxEvents::Instance().publishCommitted();
  }
  return progress;
}

bool BoxController::refitFrontFace() {
  if (!newFace_ || BoxEvents::Instance().faceChanging() || currentlyRotating_) return false;
  if (specialInFront_) return false;
  Face* front = newFace_->getComponent<Face>();
  // A front object without a Face component has nothing to ask and is rebuilt at once.
  const Face::Rebuild when = front ? front->rebuild() : Face::Rebuild::Now;
  if (when == Face::Rebuild::Never) return false;
  if (when == Face::Rebuild::Later) {
    refitPending_ = true;
    return false;
  }
  // Taken while the old face is still in front and switched on, and handed over only after the new
  // face's init.
  const Json carried = front ? front->carryOver() : Json();
  Log::info("[BoxController] Building the face in front again.");
  const Quaternion facing = newFace_->transform().rotation();
  initFace();
  // Uses the last turn's direction and the present type, so the old and new types on record become
  // equal.
  if (Face* face = addFaceComponent(FaceDir_, newFaceType_)) {
    face->init();
    face->takeOver(carried);
  }
  if (BoxMaterialSelector::Latest && newBoxSide_)
    BoxMaterialSelector::Latest->init(newFaceType_, newBoxSide_->getComponentInChildren<MeshRenderer>(true));
  // Where a turn leaves the face in front: facing the camera at the box's new front.
  Transform& face = newFace_->transform();
  face.setParent(&transform(), true);
  face.setRotation(facing);
  // Set directly, as prepareRotation would place the face for a turn that does not happen here.
  face.setPosition(Vector3(0, 0, -FaceSize::Instance().boxWidth() / 2));
  SceneObject* gone = discardOldFace();
  // addFaceComponent announced a change; this announces its end, with no turn in between.
  BoxEvents::Instance().publishReached(gone);
  return true;
}

// Both slots are emptied here, but the returned object lasts until the end of the frame, so
// listeners can still be told which face went. Null when there was no old face.
SceneObject* BoxController::discardOldFace() {
  SceneObject* gone = oldFace_;
  if (gone) {
    gone->setActive(false);
    Scene::current().destroy(gone);
  }
  oldFace_ = nullptr;
  oldBoxSide_ = nullptr;
  return gone;
}

void BoxController::onUpdate() {
  if (!currentlyRotating_) {
    // A window resized, a phone turned: refit now, not with the next turn.
    if (BoxEvents::Instance().faceChanging()) return;
    const bool changed = FaceSize::Instance().checkForResolutionChange();
    if (changed) {
      Log::info("[BoxController] The screen changed shape: " + std::to_string(Application::screenWidth()) + "x" +
                std::to_string(Application::screenHeight()));
      relocateEdges();
    }
    // A face that asked to wait (a finger drawing on a puzzle) is asked again each frame.
    if (changed || refitPending_) {
      // Cleared before asking, because refitFrontFace sets it again when the face still wants to
      // wait.
      refitPending_ = false;
      refitFrontFace();
    }
    return;
  }
  AnimationLerp_ = mathf::clamp01((this->*animationFunction_)(AnimationLerp_));
  applyPose();
  // Only an automatic turn ends here. Under the finger the progress may touch 0 or 1 and come
  // back.
  if (animState_ == AnimationState::Automatic && (AnimationLerp_ >= 1 || AnimationLerp_ <= 0)) endRotation();
}

void BoxController::applyPose() {
  // Smoothed twice for a soft start and stop: a progress of 0.25 gives 0.156 after the first pass
  // and about 0.066 after the second, while 0.5 stays 0.5.
  const float s = mathf::smoothstep(0, 1, mathf::smoothstep(0, 1, AnimationLerp_));
  const float x = transform().localPosition().x;
  transform().setLocalPosition(Vector3::lerp({x, 0, 0}, {x, targetOffset_.y, targetOffset_.z}, s));
  transform().setLocalRotation(Quaternion::nlerp(Quaternion::euler(currentAngle_), Quaternion::euler(targetAngle_), s));
}

void BoxController::endRotation() {
  const bool cancelled = AnimationLerp_ <= 0;
  if (cancelled) {
    // After the swap the old slot holds the face to throw away in this case too, so the steps
    // below serve both outcomes.
    std::swap(newFace_, oldFace_);
    if (newFace_) newFace_->setName("NewFace");
    if (oldFace_) oldFace_->setName("OldFace");
    std::swap(newBoxSide_, oldBoxSide_);
    std::swap(specialInFront_, specialInOld_);
    newFaceType_ = oldFaceType_;
    SaveData::runtime.setSaveCache(oldFaceSaveCache_);
  } else {
    deleteSpecialFace();
  }
  // Switched off at once, so none of its components acts again in the rest of
  // this frame.
  SceneObject* gone = discardOldFace();

  Transform* parent = transform().parent();
  // The face is taken off with its place in the world kept, the box is set back to its rest pose,
  // and the face is hung on again. Without this the reset would swing the face out of view. Each
  // turn thus starts from an unturned box.
  if (newFace_) newFace_->transform().setParent(nullptr, true);
  transform().setRotation(parent ? parent->rotation() : Quaternion::identity());
  transform().setLocalPosition(Vector3::zero());
  if (newFace_) newFace_->transform().setParent(&transform(), true);

  setAnimState(AnimationState::Automatic);
  // The flags are cleared before the events go out, so listeners find the box at rest.
  currentlyRotating_ = false;
  inManualRotation_ = false;
  BoxEvents& events = BoxEvents::Instance();
  if (cancelled)
    events.publishCancelled();
  else
    events.publishReached(gone);
}

// Hangs the object on the face in front at its centre and unrotated; its scale is left alone.
void BoxController::localCenter(Transform& t) {
  if (!newFace_) {
    Log::error("[BoxController] There is no new face to place " + t.gameObject().name() + " on.");
    return;
  }
  t.setParent(&newFace_->transform(), false);
  t.setLocalPosition(Vector3::zero());
  t.setLocalRotation(Quaternion::identity());
}

void BoxController::localCenter(Transform& t, const Vector3& offset) {
  localCenter(t);
  t.setLocalPosition(offset);
}

// Gives null for a missing template, which callers have to check before using the result.
SceneObject* BoxController::localCenterPrefabReference(const TemplatePtr& t) {
  SceneObject* o = Scene::current().instantiate(t);
  if (!o) {
    Log::error("[BoxController] A template to place on the face is missing.");
    return nullptr;
  }
  localCenter(o->transform());
  return o;
}

SceneObject* BoxController::localCenterPrefabReference(const TemplatePtr& t, const Vector3& offset) {
  SceneObject* o = localCenterPrefabReference(t);
  // The offset counts from the centre of the face, since the object already hangs on it.
  if (o) o->transform().setLocalPosition(offset);
  return o;
}

void BoxController::localCenterPrefab(const TemplatePtr& t) { localCenterPrefabReference(t); }
void BoxController::localCenterPrefab(const TemplatePtr& t, const Vector3& offset) {
  localCenterPrefabReference(t, offset);
}

void BoxController::issueTouchFeedback(const Vector3& position) {
  // During a change newFace_ is the coming face, not the one that was pressed, so no ring is
  // shown.
  if (BoxEvents::Instance().faceChanging()) return;
  localCenterPrefabReference(Prefabs::Instance().touchFeedback, position);
}

}  // namespace qt
