#include "input/SwipeScene.h"

#include "core/SharedLooks.h"
#include "input/SwipeController.h"
#include "input/SwipeGesture.h"
#include "input/SwipeHints.h"
#include "input/SwipeIndicatorClick.h"
#include "input/SwipeLooks.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"

namespace qt {

namespace {

// A small gold arrow towards the side the next face comes from, with its tap area.
SceneObject* addIndicator(Scene& s, Transform& parent, const char* name, Direction pointsTo) {
  SceneObject* o = s.createObject(name, &parent);
  auto* tapArea = o->addComponent<SphereCollider>();
  tapArea->radius = 0.45f;
  const Vector2 middle = swipelooks::arrowCentre(pointsTo);
  tapArea->center = Vector3(middle.x, middle.y, 0);
  o->addComponent<SwipeIndicatorClick>();
  auto* arrow = o->addComponent<MeshRenderer>();
  arrow->mesh = swipelooks::arrowMesh(pointsTo);
  arrow->setSharedMaterial(SharedLooks::Instance().materialReference.goldSmall);
  // Small and far from the window light, the leaf would read as brown.
  arrow->material()->setColor("_ShadowColor", {0.80f, 0.61f, 0.29f, 1});
  return o;
}

}  // namespace

SwipeController* addSwipeController(Scene& s, Transform& parent) {
  SceneObject* swipeObject = s.createObject("SwipeController", &parent);
  auto* swipes = swipeObject->addComponent<SwipeController>();
  Transform& holder = swipeObject->transform();
  swipes->leftSwipeIndicator = addIndicator(s, holder, "LeftSwipeIndicator", Direction::left);
  swipes->rightSwipeIndicator = addIndicator(s, holder, "RightSwipeIndicator", Direction::right);
  swipes->topSwipeIndicator = addIndicator(s, holder, "TopSwipeIndicator", Direction::up);
  // Just in front of the front face; the top text ends left of its arrow.
  swipes->hintTexts = {swipehints::addText(s, holder, "LeftSwipeText", -1, -7.6f, 0.3f, -7.6f),
                       swipehints::addText(s, holder, "RightSwipeText", 1, -7.6f, 0.3f, -7.6f),
                       swipehints::addText(s, holder, "TopSwipeText", 1, 7.5f, 1.5f, 6.9f)};
  return swipes;
}

void addSwipeGesture(Scene& s, Transform& parent) {
  s.createObject("SwipeGesture", &parent)->addComponent<SwipeGesture>();
  SceneObject* preSwipe = s.createObject("PreSwipe", &parent);
  preSwipe->addComponent<PreSwipe>();
  swipelooks::styleFingerTrail(*preSwipe->addComponent<LineRenderer>(),
                               SharedLooks::Instance().materialReference.goldColor);
}

}  // namespace qt
