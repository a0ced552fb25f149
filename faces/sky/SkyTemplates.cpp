/*
 * Builds the sky's three templates in code: the name, the instrument disc and the mode toggle with
 * its metronome. Each builder creates the objects and stores pointers to the moving parts in the
 * component on the root. That component later scales the disc and lights, swaps meshes and
 * switches colliders through these pointers, so a part that is not stored stays as it was built.
 */
#include "faces/sky/SkyTemplates.h"

#include <string>

#include "core/SharedLooks.h"
#include "faces/common/MapLooks.h"
#include "faces/sky/WorldInstrument.h"
#include "platform/Physics.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureAssets.h"
#include "text/TextFadeController.h"

namespace qt {

namespace {

// Pads to two places: 7 becomes "07" and 12 stays "12".
std::string twoDigits(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

MeshPtr ringWith(const MeshPtr& inside) {
  const MeshPtr ring = maplooks::polygon(48, 0.42f, 0.34f);
  return Mesh::combine({{ring.get(), Matrix4x4::identity()}, {inside.get(), Matrix4x4::identity()}});
}

SceneObject* buildSkyName(Scene& s) {
  SceneObject* root = s.createObject("SkyNamePrefab");
  // The label starts empty; SkyFace gives it its word after placing it.
  TextFadeController* t = maplooks::addLabel(s, root, "Name", "", {0, 0, -0.1f}, 0.5f,
                                             SharedLooks::Instance().materialReference.goldColor, 8.0f);
  t->showFadeIn = false;
  return root;
}

SceneObject* buildInstrumentContainer(Scene& s) {
  const MaterialReference& m = SharedLooks::Instance().materialReference;
  SceneObject* root = s.createObject("WorldInstrumentContainerPrefab");
  // The collider sits on the root, so the disc's zoom does not scale it. Its radius is the
  // overridden size of a disc of radius 1: 0.5 * 2.5 = 1.25. The container keeps it disabled until
  // an override turns it on.
  auto* collider = root->addComponent<SphereCollider>();
  collider->radius = 1.25f;  // the overridden disc
  auto* container = root->addComponent<WorldInstrumentContainer>();
  container->sphereCollider = collider;
  // A lacquer disc with a thin gold rim; the picture lies on it. The disc is
  // flattened to 0.02 in depth, so its children sit far out in its own z.
  container->zoomerMeshFilter =
      maplooks::addShape(s, root, "Zoomer", Mesh::disc(1, 64), {0.05f, 0.045f, 0.06f, 0.92f}, {0, 0, -0.3f}, true);
  SceneObject* disc = &container->zoomerMeshFilter->gameObject();
  // At a depth scale of 0.02, -2.0 puts the rim 0.04 in front of the disc, and the picture's -4.0
  // becomes 0.08, in front of both.
  maplooks::addShape(s, disc, "Rim", maplooks::polygon(64, 1.0f, 0.94f), m.goldColor, {0, 0, -2.0f});
  SceneObject* picture = s.createObject("Picture", &disc->transform());
  picture->transform().setLocalPosition({0, 0, -4.0f});
  auto* r = picture->addComponent<MeshRenderer>();
  r->mesh = Mesh::quad(1.7f, 1.7f);
  auto material = Material::create("Unlit/Transparent");
  material->name = "instrumentPicture";
  // This general picture remains when an element has no picture of its own or that one fails to
  // load.
  if (Texture2DPtr texture = TextureAssets::load("Art/Instruments/Instrument")) material->setMainTexture(texture);
  r->setSharedMaterial(material);
  container->iconMeshFilter = r;
  // The position in both lists is the element's index. Picture names are padded and clip names are
  // not: index 7 gives "Instrument_07" and "Instrument_7". An index past the clips leaves the
  // instrument silent.
  for (int i = 0; i < kInstrumentPictureCount; ++i)
    container->iconPictures.push_back("Art/Instruments/Instrument_" + twoDigits(i));
  for (int i = 0; i < kInstrumentClipCount; ++i)
    container->instrumentClips.push_back("Sound/Instruments/Instrument_" + std::to_string(i));
  return root;
}

SceneObject* buildInstrumentToggle(Scene& s) {
  const MaterialReference& m = SharedLooks::Instance().materialReference;
  SceneObject* root = s.createObject("WorldInstrumentTogglePrefab");
  auto* collider = root->addComponent<SphereCollider>();
  collider->radius = 0.55f;
  auto* toggle = root->addComponent<WorldInstrumentToggle>();
  // Normal mode: an open ring with one dot; instrumental mode: the ring filled.
  toggle->toggleMeshes = {ringWith(maplooks::polygon(24, 0.1f, 0)), ringWith(maplooks::polygon(48, 0.27f, 0))};
  toggle->toggleMeshFilter =
      maplooks::addShape(s, root, "Toggle", toggle->toggleMeshes[0], m.goldColor, {0, 0, -0.05f});
  // The metronome: a small gold pyramid to the right, four lights above the toggle.
  SceneObject* button = s.createObject("Metronom", &root->transform());
  // The touch radii 0.55 and 0.5 add up to 1.05, so at a distance of 1.5 the two buttons do not
  // overlap.
  button->transform().setLocalPosition({1.5f, 0, 0});
  auto* buttonCollider = button->addComponent<SphereCollider>();
  buttonCollider->radius = 0.5f;
  button->addComponent<MetronomButton>()->toggle = toggle;
  toggle->metronomRenderer =
      maplooks::addShape(s, button, "Shape", maplooks::polygon(3, 0.32f, 0.22f, 90), m.goldColor, {0, 0, -0.05f});
  // Stored so that the toggle can disable it together with the shape; in normal mode the metronome
  // can be neither seen nor tapped.
  toggle->metronomToggleCollider = buttonCollider;
  for (int i = 0; i < WorldInstrumentToggle::beatsPerBar; ++i) {
    // Four lights, 0.5 apart and centred over the toggle: x is -0.75, -0.25, 0.25 and 0.75.
    MeshRenderer* light = maplooks::addShape(s, root, "Light", Mesh::disc(1, 24), m.goldColor,
                                             {-0.75f + 0.5f * static_cast<float>(i), 0.75f, -0.05f});
    // Starts at nothing; the toggle eases the lights to their resting size in instrumental mode
    // and enlarges one on its beat.
    light->transform().setLocalScale({0, 0, 0});
    // The order matters: the beat's number within the bar picks the light.
    toggle->metronomVisuals.push_back(&light->transform());
  }
  return root;
}

}  // namespace

void registerSkyTemplates() {
  Resources::registerTemplate("Text/SkyNamePrefab", buildSkyName);
  Resources::registerTemplate("World/WorldInstrumentContainerPrefab", buildInstrumentContainer);
  Resources::registerTemplate("World/WorldInstrumentTogglePrefab", buildInstrumentToggle);
}

}  // namespace qt
