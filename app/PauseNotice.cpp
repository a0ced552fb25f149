/*
 * Covers the still picture with a dark quad and two centred labels while the game is paused. All
 * three are created inactive in onCreate, and onPause switches them together. Window size, camera
 * and language are read only as a pause begins, so a change during the pause shows at the next
 * one.
 */
#include "app/PauseNotice.h"

#include "core/FaceSize.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/text/ScreenLabel.h"
#include "text/LocalizationHandler.h"

namespace qt {

namespace {
const Color kCream{0.96f, 0.93f, 0.86f, 1.0f};

ScreenLabel* addLabel(Scene& scene, Transform& parent, const char* name) {
  SceneObject* o = scene.createObject(name, &parent);
  auto* label = o->addComponent<ScreenLabel>();
  label->alignment = TextAlignment::Center;
  label->color = kCream;
  o->setActive(false);
  return label;
}
}  // namespace

void PauseNotice::onCreate() {
  dim_ = scene().createObject("PauseDim", &transform());
  auto* dim = dim_->addComponent<MeshRenderer>();
  // Just beyond the near plane it covers the whole view at any window shape.
  dim->mesh = Mesh::quad(8, 8);
  auto material = Material::create("Unlit/Transparent Color");
  material->name = "pauseDim";
  material->setColor("_Color", {0, 0, 0, 0.55f});
  dim->setSharedMaterial(material);
  // Renderers with a lower order are drawn first, so the quad darkens them.
  dim->sortingOrder = 1000;
  dim_->setActive(false);
  title_ = addLabel(scene(), transform(), "PauseTitle");
  hint_ = addLabel(scene(), transform(), "PauseHint");
}

// The title stands for all three objects, since onPause switches them together. Before onCreate
// the answer is false.
bool PauseNotice::shown() const { return title_ && title_->gameObject().activeSelf(); }

void PauseNotice::onPause(bool paused) {
  // The quad is created before the labels, so this test covers dim_ as well.
  if (!title_ || !hint_) return;
  if (paused) place();
  dim_->setActive(paused);
  title_->gameObject().setActive(paused);
  hint_->gameObject().setActive(paused);
}

// Sized by the window's height and written in the player's language as the pause begins.
void PauseNotice::place() {
  const auto& cameras = FaceSize::Instance().cameras();
  if (!cameras.empty() && cameras[0]) {
    // Hung one unit ahead of the camera, the quad follows the view. Without a camera it keeps its
    // last place.
    dim_->transform().setParent(&cameras[0]->transform(), false);
    dim_->transform().setLocalPosition({0, 0, 1});
    dim_->transform().setLocalRotation(Quaternion::identity());
  }
  const float w = static_cast<float>(Application::screenWidth());
  const float h = static_cast<float>(Application::screenHeight());
  const LocalizationHandler& texts = LocalizationHandler::Instance();
  title_->text = texts.returnContent("pause_title");
  title_->fontPixels = h * 0.055f;
  title_->x = 0;
  title_->width = w;
  title_->height = h * 0.09f;
  // In a window 1000 high the title's box runs from y 410 to 500 and the hint's starts at 510,
  // leaving a gap of 10 at the middle.
  title_->y = h * 0.5f - title_->height;
  hint_->text = texts.returnContent("pause_resume");
  hint_->fontPixels = h * 0.03f;
  hint_->x = 0;
  hint_->width = w;
  hint_->height = h * 0.06f;
  hint_->y = h * 0.5f + h * 0.01f;
}

void PauseNotice::writeState(Json& state) const {
  state["pause"] = {{"shown", shown()}, {"title", title_ ? title_->text : ""}, {"hint", hint_ ? hint_->text : ""}};
}

}  // namespace qt
