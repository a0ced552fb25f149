/*
 * Dresses the box and sets parts of it turning. The material selector picks a lacquer or paper by
 * the world's kind, then tints, offsets and scales the background's own material. The edge strips
 * are built first, placed by relocate(), and lit during a turn from the direction and progress
 * BoxController reports. The rotators act on their own transforms frame by frame and share no
 * state with the rest.
 */
#include "box/BoxVisuals.h"

#include "box/BoxController.h"
#include "box/EdgeController.h"
#include "core/BoxEvents.h"
#include "core/Custom.h"
#include "core/FaceSize.h"
#include "core/Main.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Renderer.h"

namespace qt {

// Goes by the new face type the controller holds, not by the type passed to init(), so the
// controller must know the new face before init() runs.
MaterialPtr BoxMaterialSelector::WorldMaterials::getMaterial() const {
  return BoxController::Instance().newFaceType() == FaceSelector::FaceType::Narrative ? paper : shikki;
}

void BoxMaterialSelector::init(FaceSelector::FaceType type, MeshRenderer* renderer) {
  faceRenderer = renderer;
  if (!renderer) return;
  // Black is the fallback: a kind outside the switch is logged and keeps this set.
  const WorldMaterials* set = &blackMaterials;
  Main& main = Main::Instance();
  const WorldEditor& world = main.getWorldEditor();
  // A puzzle wears its own kind's colours, also in a sky that mixes kinds.
  const WorldEditor::WorldType kind =
      type == FaceSelector::FaceType::Puzzle ? world.puzzleTypeOf(main.getElement()) : world.worldType;
  switch (kind) {
    case WorldEditor::WorldType::Black:
      set = &blackMaterials;
      break;
    case WorldEditor::WorldType::Green:
      set = &greenMaterials;
      break;
    case WorldEditor::WorldType::Red:
      set = &redMaterials;
      break;
    default:
      Log::info("material UNKNOWN");
      break;
  }
  const float x = Random::value();
  const Vector2 offset{x, Random::value()};
  // The shared material has to be in place before material() is taken below, since tint, offset
  // and scale are written to that one. With no material in the set, the renderer keeps the one it
  // has.
  if (MaterialPtr chosen = set->getMaterial()) renderer->setSharedMaterial(chosen);
  // Each face gets its own offset and scale, so the shared look never repeats exactly.
  Material* m = renderer->material();
  const float w = FaceSize::Instance().boxWidth();
  const bool narrative = BoxController::Instance().newFaceType() == FaceSelector::FaceType::Narrative;
  // The world's own colours, where its kind is the one shown (a sky's puzzle of
  // another kind keeps that kind's look).
  const WorldPalette* palette = world.palette && kind == world.worldType ? &*world.palette : nullptr;
  if (palette) applyPalette(*m, *palette, narrative);
  const float pattern = palette && !narrative ? palette->pattern : 1.0f;
  m->backHidden = true;  // the faces close the box
  m->setMainTextureOffset(offset);
  // A smaller scale shows fewer repeats, hence a larger pattern. With w = 10, lacquer at pattern 1
  // gets {1, 1.6} and at pattern 2 {0.5, 0.8}; paper gets {2, 3.2} whatever the palette's pattern.
  m->setMainTextureScale(Vector2{w, 16} / ((narrative ? 5.0f : 10.0f) * pattern));
  renderer->transform().setLocalScale({w, 16, 1});
}

// Paper takes a single colour and leaves "_DeepColor" alone; lacquer needs both.
void BoxMaterialSelector::applyPalette(Material& m, const WorldPalette& palette, bool paper) {
  if (paper) {
    m.setColor("_Color", palette.paper);
    return;
  }
  m.setColor("_Color", palette.lacquer);
  m.setColor("_DeepColor", palette.deep);
}

// Reads the current box width, so it has to run again when that changes. With w = 8 the left strip
// sits at x = -4, z = -4, on the front plane of a box as deep as it is wide. The up and down
// strips take w as their y scale because addEdgeStrips turns them by 90 degrees.
void EdgeController::relocate() {
  const float w = FaceSize::Instance().boxWidth();
  const float h = FaceSize::boxHeight;
  const struct {
    MeshRenderer* strip;
    Vector3 position, scale;
  } strips[] = {{edgeLeft, {-w / 2, 0, -w / 2}, {0.2f, h, 1}},
                {edgeRight, {w / 2, 0, -w / 2}, {0.2f, h, 1}},
                {edgeUp, {0, h / 2, -w / 2}, {0.2f, w, 1}},
                {edgeDown, {0, -h / 2, -w / 2}, {0.2f, w, 1}}};
  for (const auto& s : strips) {
    if (!s.strip) continue;
    s.strip->transform().setLocalPosition(s.position);
    s.strip->transform().setLocalScale(s.scale);
  }
}

float EdgeController::glowAt(float lerp) { return mathf::clamp01(2.0f * Custom::middleLerp(lerp) - 1.0f); }

void EdgeController::setAll(const Color& c) {
  for (MeshRenderer* r : {edgeLeft, edgeRight, edgeUp, edgeDown})
    if (r) r->material()->setColor("_TintColor", c);
}

void EdgeController::onUpdate() {
  const BoxController& box = BoxController::Instance();
  if (BoxEvents::Instance().faceChanging()) {
    MeshRenderer* picked = nullptr;
    switch (box.FaceDir()) {
      case Direction::left:
        picked = edgeLeft;
        break;
      case Direction::right:
        picked = edgeRight;
        break;
      case Direction::up:
        picked = edgeUp;
        break;
      case Direction::down:
        picked = edgeDown;
        break;
      default:
        // Without one of the four directions the tints stay as they are, but the reset after the
        // turn is still due.
        gotReset = false;
        return;
    }
    // Dimming all four first keeps a strip lit for an earlier direction from staying lit beside
    // the picked one.
    setAll(low);
    if (picked) picked->material()->setColor("_TintColor", Color::lerp(low, high, glowAt(box.AnimationLerp())));
    gotReset = false;
  } else if (!gotReset) {
    // Runs once after a turn, and once at the start; gotReset then spares the idle frames four
    // material writes.
    setAll(low);
    gotReset = true;
  }
}

void BoxRotator::onFirstFrame() {
  Application::setTargetFrameRate(60);
  Input::setGyroEnabled(true);
}

void BoxRotator::onUpdate() {
  if (SaveData::runtime.settings.gyroscopeEnabled && Input::gyroEnabled()) {
    const Vector3 rate = Input::gyroRotationRate();
    // The gyroscope replaces the slow drift for this frame; the two are not added.
    transform().rotate(Vector3{-rate.x, -rate.y, rate.z});
    return;
  }
  const float factor = Main::Instance().gameMode == GameMode::StorePreviews ? 2.0f : 1.0f;
  // A step per frame, not per second: the default -0.13 degrees makes about 7.8 degrees a second
  // at the 60 frames requested above, and twice that for store previews.
  transform().rotate(rotationAngle * factor);
}

void IntroRotate::onUpdate() {
  if (!startAnimation) {
    // Holding progress at zero makes the swing start over from startAngle once the flag is set
    // again; the rotation itself is left untouched meanwhile.
    animationLerp = 0;
    return;
  }
  animationLerp = std::min(animationLerp + Time::deltaTime(), 1.0f);
  // Smoothing twice flattens both ends of the one-second swing: progress 0.25 becomes about 0.156,
  // then about 0.066. At 1 the end angle is still written every frame, so other changes to this
  // local rotation do not last.
  const float s = mathf::smoothstep(0, 1, mathf::smoothstep(0, 1, animationLerp));
  transform().setLocalRotation(Quaternion::nlerp(Quaternion::euler(startAngle), Quaternion::euler(endAngle), s));
}

BoxMaterialSelector* addBoxMaterialSelector(Scene& s, Transform& parent) {
  auto* selector = s.createObject("BoxMaterialSelector", &parent)->addComponent<BoxMaterialSelector>();
  // The braces follow the field order of WorldMaterials: shikki first, then paper.
  selector->blackMaterials = {MaterialLibrary::get("shikkiBlack"), MaterialLibrary::get("paperBlack")};
  selector->greenMaterials = {MaterialLibrary::get("shikkiGreen"), MaterialLibrary::get("paperGreen")};
  selector->redMaterials = {MaterialLibrary::get("shikkiRed"), MaterialLibrary::get("paperRed")};
  return selector;
}

// Builds the strips without placing them; relocate() gives them their position and size.
EdgeController* addEdgeStrips(Scene& s, Transform& boxParent) {
  SceneObject* edges = s.createObject("Edges", &boxParent);
  auto* controller = edges->addComponent<EdgeController>();
  const auto strip = [&](const char* name, bool horizontal) {
    SceneObject* holder = s.createObject(name, &edges->transform());
    // The up and down strips are turned so that their long side runs across.
    if (horizontal) holder->transform().setLocalEulerAngles({0, 0, 90});
    auto* r = holder->addComponent<MeshRenderer>();
    r->mesh = Mesh::quad(1, 1);
    r->setSharedMaterial(MaterialLibrary::get("particlesAdditive"));
    return r;
  };
  controller->edgeLeft = strip("EdgeLeft", false);
  controller->edgeRight = strip("EdgeRight", false);
  controller->edgeUp = strip("EdgeUp", true);
  controller->edgeDown = strip("EdgeDown", true);
  return controller;
}

}  // namespace qt
