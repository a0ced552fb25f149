#include "box/BoxTemplates.h"

#include "core/Main.h"
#include "input/AnyTapSound.h"
#include "input/SwipeFeedback.h"
#include "input/TouchFeedback.h"
#include "platform/Physics.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/render/Renderer.h"

namespace qt {

void registerBoxTemplates() {
  Resources::registerTemplate("BoxFacePrefab", [](Scene& s) {
    SceneObject* side = s.createObject("BoxFace");
    // The background: a unit quad that the material selector scales to the face.
    SceneObject* background = s.createObject("Background", &side->transform());
    background->setLayer("lower");
    background->addComponent<MeshRenderer>()->mesh = Mesh::quad(1, 1);
    side->addComponent<AnyTapSound>();
    auto* collider = side->addComponent<BoxCollider>();
    // The whole face catches taps on its background, just behind its content.
    collider->size = {Main::Instance().boxWidth, Main::boxHeight, 0.02f};
    collider->center = {0, 0, 0.01f};
    return side;
  });
  Resources::registerTemplate("Swipe/swipeFade", [](Scene& s) { return s.createObject("swipeFade"); });
  Resources::registerTemplate("Swipe/SwipeFeedbackPrefab", [](Scene& s) {
    SceneObject* o = s.createObject("SwipeFeedbackPrefab");
    o->addComponent<SwipeFeedback>();
    return o;
  });
  Resources::registerTemplate("TouchFeedbackPrefab", [](Scene& s) {
    SceneObject* o = s.createObject("TouchFeedbackPrefab");
    o->addComponent<TouchFeedback>();
    return o;
  });
}

}  // namespace qt
