/*
 * Builds the objects of the world map in code and registers one builder function per resource
 * path. A builder creates a root object, gives it components, shapes, labels or particles, and
 * returns the root; where a component drives those parts, it gets pointers to them. Particle
 * children come from addSparkles, whose common values the builders then override. Small negative z
 * offsets set the depth, the more negative lying nearer the viewer. Colours and materials are read
 * when a builder runs, so SharedLooks and MaterialLibrary must be ready by then.
 */
#include "faces/world/WorldTemplates.h"

#include "core/SharedLooks.h"
#include "faces/common/MapLooks.h"
#include "faces/world/WorldDecorations.h"
#include "faces/world/WorldElementIcon.h"
#include "platform/Physics.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "text/TextFadeController.h"

namespace qt {

namespace {

// Icons are drawn at radius 0.8 and scaled to 0.25 at rest: 0.2 units, just
// inside the 0.22 where lines stop.
constexpr float kIconRadius = 0.8f;
// Inner radius of the hollow meshes; an inner radius of 0 gives the filled ones. It is scaled per
// shape: the four-sided one uses 0.72 and 0.468, the three-sided one 0.88 and 0.546.
constexpr float kIconHollow = 0.52f;

SceneObject* buildIcon(Scene& s) {
  SceneObject* root = s.createObject("WorldElementIconPrefab");
  auto* icon = root->addComponent<WorldElementIcon>();
  auto* collider = root->addComponent<SphereCollider>();
  // Slightly smaller than the round icon's 0.8; at the resting scale of 0.25 it catches taps
  // within 0.1875 units.
  collider->radius = 0.75f;
  icon->sphereCollider = collider;
  // The order matters: filled, then hollow, for the four-sided, round and three-sided shapes.
  // Index 2, shown at first, is the filled round one.
  icon->meshes = {
      maplooks::polygon(4, kIconRadius * 0.9f, 0), maplooks::polygon(4, kIconRadius * 0.9f, kIconHollow * 0.9f),
      maplooks::polygon(48, kIconRadius, 0),       maplooks::polygon(48, kIconRadius, kIconHollow),
      maplooks::polygon(3, kIconRadius * 1.1f, 0), maplooks::polygon(3, kIconRadius * 1.1f, kIconHollow * 1.05f)};
  icon->lockedMesh = maplooks::padlock();
  icon->iconRenderer = maplooks::addShape(s, root, "Icon", icon->meshes[2],
                                          SharedLooks::Instance().materialReference.silverColor, {0, 0, -0.02f});
  return root;
}

SceneObject* buildLine(Scene& s) {
  SceneObject* root = s.createObject("WorldElementLinePrefab");
  auto* line = root->addComponent<WorldElementLine>();
  auto* r = root->addComponent<MeshRenderer>();
  // A unit quad, so the object's scale directly gives the line's length and width.
  r->mesh = Mesh::quad(1, 1);
  auto material = Material::create("Unlit/Transparent Color");
  material->name = "worldElementLine";
  material->setColor("_Color", SharedLooks::Instance().materialReference.goldColor.withAlpha(0.85f));
  r->setSharedMaterial(material);
  line->meshRenderer = r;
  return root;
}

// Creates the particle child with the settings its callers share. The result's transform is the
// child's, not the parent's. Playback stays off unless the caller turns it on, as buildMoonSystem
// does.
ParticleSystem* addSparkles(Scene& s, SceneObject* parent, const char* name, const Color& color) {
  SceneObject* o = s.createObject(name, &parent->transform());
  o->transform().setLocalPosition({0, 0, -0.1f});
  auto* p = o->addComponent<ParticleSystem>();
  p->playOnAwake = false;
  p->startColor = color;
  p->startColor2 = Color(1.0f, 0.93f, 0.72f, 1.0f);
  p->setSharedMaterial(MaterialLibrary::get("particlesAdditive"));
  return p;
}

SceneObject* buildFocus(Scene& s) {
  SceneObject* root = s.createObject("NextElementFocusPrefab");
  auto* focus = root->addComponent<WorldNextElementFocus>();
  ParticleSystem* p = addSparkles(s, root, "GoldParticles", SharedLooks::Instance().materialReference.goldColor);
  p->shape = ParticleShape::Circle;
  p->radius = 0.8f;
  p->startLifetime = {0.8f, 1.5f};
  p->startSpeed = {0.1f, 0.35f};
  p->startSize = {0.15f, 0.35f};  // in the marker's units; the marker is scaled to the icon
  // At 20 a second and lifetimes up to 1.5 s, about 30 particles are alive at most, far below the
  // cap of 120.
  p->rateOverTime = 20;
  p->drag = 1.0f;
  p->driftStrength = 0.2f;
  p->fadeIn = 0.2f;
  p->fadeOut = 0.6f;
  p->sizeOverLifetimeEnd = 0.3f;
  p->maxParticles = 120;
  focus->goldParticles = p;
  return root;
}

SceneObject* buildName(Scene& s) {
  SceneObject* root = s.createObject("WorldNamePrefab");
  TextFadeController* t = maplooks::addLabel(s, root, "Name", "", {0, 0, -0.1f}, 0.5f,
                                             SharedLooks::Instance().materialReference.goldColor, 8.0f);
  t->showFadeIn = false;
  return root;
}

SceneObject* buildBottomText(Scene& s) {
  SceneObject* root = s.createObject("TextFadeTutBottomPrefab");
  TextFadeController* t =
      maplooks::addLabel(s, root, "Text", "", {0, -6.2f, -0.1f}, 0.3f, {0.96f, 0.93f, 0.86f, 0.9f}, 5.4f, 1.0f);
  t->rectSize = {5.4f, 1.2f};
  return root;
}

SceneObject* buildMoonSystem(Scene& s) {
  SceneObject* root = s.createObject("DecorationMoonSystemPrefab");
  ParticleSystem* p =
      addSparkles(s, root, "Particles", SharedLooks::Instance().materialReference.silverColor.withAlpha(0.5f));
  // addSparkles turned this off; the drifting particles need no trigger and start with their
  // object.
  p->playOnAwake = true;
  p->shape = ParticleShape::Box;
  p->boxSize = {8.8f, 15.8f, 0};
  p->startLifetime = {6.0f, 10.0f};
  p->startSpeed = {0.02f, 0.08f};
  p->startSize = {0.03f, 0.07f};
  // 4 a second with lives of 6 to 10 s settle at about 32 particles; the opening burst of 18
  // bridges the seconds until then. The cap of 80 leaves room for both.
  p->rateOverTime = 4;
  p->bursts = {{0.0f, 18}};  // the face does not open empty
  p->randomizeDirection = 1;
  p->driftStrength = 0.05f;
  p->fadeIn = 0.3f;
  p->fadeOut = 0.4f;
  p->maxParticles = 80;
  p->setSharedMaterial(MaterialLibrary::get("particles"));
  return root;
}

SceneObject* buildDecorationMoon(Scene& s) {
  SceneObject* root = s.createObject("DecorationMoonPrefab");
  auto* moon = root->addComponent<WorldDecorationMoon>();
  moon->representation = maplooks::addShape(s, root, "Moon", Mesh::disc(1, 20),
                                            SharedLooks::Instance().materialReference.silverColor, {0, 0, -0.01f});
  return root;
}

SceneObject* buildVocabularyCard(Scene& s) {
  SceneObject* root = s.createObject("WorldVocabularyContainerPrefab");
  auto* card = root->addComponent<WorldVocabularyContainer>();
  SceneObject* zoomer = s.createObject("Zoomer", &root->transform());
  zoomer->transform().setLocalPosition({0, 0, -0.06f});
  // Zero scale keeps the disc invisible until the zoomer grows. The label and particles hang on
  // the root, so this scale does not touch them.
  zoomer->transform().setLocalScale({0, 0, 0});
  card->zoomer = &zoomer->transform();
  card->defaultZoomerMesh = Mesh::disc(1, 48);
  card->tutorialZoomerMesh = maplooks::polygon(3, 1.25f, 0, 90);
  card->zoomerMeshRenderer =
      maplooks::addShape(s, zoomer, "Disc", card->defaultZoomerMesh, {0.04f, 0.04f, 0.06f, 0.88f}, {0, 0, 0}, true);
  card->kanaText = maplooks::addLabel(s, root, "Kana", "", {0, 0, -0.08f}, 0.45f,
                                      SharedLooks::Instance().materialReference.goldColor, 4.0f, 0);
  card->kanaText->showFadeIn = false;
  card->kanaText->fadeSeconds = 0.4f;
  ParticleSystem* p = addSparkles(s, root, "Particles", SharedLooks::Instance().materialReference.goldColor);
  p->transform().setLocalPosition({0, 0, -0.1f});
  // No steady stream: particles appear only when they are emitted explicitly.
  p->rateOverTime = 0;
  p->startLifetime = {0.6f, 1.2f};
  p->startSpeed = {0.3f, 0.9f};
  p->startSize = {0.04f, 0.09f};
  p->drag = 1.5f;
  p->fadeOut = 0.6f;
  p->maxParticles = 60;
  card->particles = p;
  return root;
}

}  // namespace

// The paths are the lookup keys, so they must match what the loading code asks for; the name,
// bottom text and word card sit under "Text/", the others under "World/". The builders are handed
// over here, not called.
void registerWorldTemplates() {
  Resources::registerTemplate("World/WorldElementIconPrefab", buildIcon);
  Resources::registerTemplate("World/WorldElementLinePrefab", buildLine);
  Resources::registerTemplate("World/NextElementFocusPrefab", buildFocus);
  Resources::registerTemplate("Text/WorldNamePrefab", buildName);
  Resources::registerTemplate("Text/TextFadeTutBottomPrefab", buildBottomText);
  Resources::registerTemplate("World/DecorationMoonSystemPrefab", buildMoonSystem);
  Resources::registerTemplate("World/DecorationMoonPrefab", buildDecorationMoon);
  Resources::registerTemplate("Text/WorldVocabularyContainerPrefab", buildVocabularyCard);
}

}  // namespace qt
