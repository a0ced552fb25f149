/*
 * Registers the builders for the box side of a face, the swipe glow, the tutorial stroke, the
 * touch ring and the tap sparkles. Each is a lambda without captures that gets the scene, builds
 * the object with its components and returns the root. Sizes, colours and materials are read
 * inside the lambdas, so FaceSize, SharedLooks and MaterialLibrary must be ready when a template
 * is built, not when it is registered.
 */
#include "input/BoxTemplates.h"

#include "core/FaceSize.h"
#include "core/SharedLooks.h"
#include "input/AnyTapSound.h"
#include "input/GenericTouchEffects.h"
#include "input/SwipeFeedback.h"
#include "input/SwipeLooks.h"
#include "input/TouchFeedback.h"
#include "platform/Physics.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace qt {

void registerBoxTemplates() {
  Resources::registerTemplate("BoxFacePrefab", [](Scene& s) {
    SceneObject* side = s.createObject("BoxFace");
    // The background: a unit quad that the material selector scales to the face.
    SceneObject* background = s.createObject("Background", &side->transform());
    background->setLayer("lower");
    background->addComponent<MeshRenderer>()->mesh = Mesh::quad(1, 1);
    // A tap counts only when the ray hits the component's own object, so this and the collider
    // must both sit on the side, not on the background.
    side->addComponent<AnyTapSound>();
    auto* collider = side->addComponent<BoxCollider>();
    // The whole face catches taps on its background, just behind its content.
    collider->size = {FaceSize::Instance().boxWidth(), FaceSize::boxHeight, 0.02f};
    // 0.02 deep and centred at 0.01, the box spans z 0 to 0.02, so colliders at negative z are hit
    // first.
    collider->center = {0, 0, 0.01f};
    return side;
  });
  Resources::registerTemplate("Swipe/swipeFade", [](Scene& s) {
    SceneObject* o = s.createObject("swipeFade");
    // A unit quad with u across the band; the swipe gives it its gradient.
    auto* r = o->addComponent<MeshRenderer>();
    r->mesh = Mesh::quad(1, 1);
    auto material = Material::create("Unlit/Transparent");
    material->name = "swipeFade";
    r->setSharedMaterial(material);
    return o;
  });
  Resources::registerTemplate("Swipe/SwipeFeedbackPrefab", [](Scene& s) {
    SceneObject* o = s.createObject("SwipeFeedbackPrefab");
    o->addComponent<SwipeFeedback>();
    swipelooks::styleTutorialStroke(*o->addComponent<LineRenderer>(),
                                    SharedLooks::Instance().materialReference.goldColor);
    return o;
  });
  Resources::registerTemplate("TouchFeedbackPrefab", [](Scene& s) {
    SceneObject* o = s.createObject("TouchFeedbackPrefab");
    auto* feedback = o->addComponent<TouchFeedback>();
    // Just in front of the face; the ring is scaled up to 32 times this size.
    SceneObject* ring = s.createObject("Ring", &o->transform());
    ring->transform().setLocalPosition({0, 0, -0.12f});
    auto* r = ring->addComponent<MeshRenderer>();
    // At 32 times, the radii 0.071 and 0.075 become about 2.27 and 2.4, a ring 0.13 wide.
    r->mesh = swipelooks::ringMesh(0.071f, 0.075f, 72);
    auto material = Material::create("Unlit/Transparent Color");
    material->name = "touchFeedbackRing";
    material->setColor(SharedLooks::Instance().materialReference.goldColor.withAlpha(0.8f));
    r->setSharedMaterial(material);
    feedback->representation = &ring->transform();
    return o;
  });
  Resources::registerTemplate("AnyTapParticlesPrefab", [](Scene& s) {
    SceneObject* o = s.createObject("AnyTapParticlesPrefab");
    SceneObject* sparkles = s.createObject("Sparkles", &o->transform());
    sparkles->transform().setLocalPosition({0, 0, -0.15f});
    auto* p = sparkles->addComponent<ParticleSystem>();
    const Color gold = SharedLooks::Instance().materialReference.goldColor;
    p->duration = 0.15f;
    p->looping = false;
    p->playOnAwake = false;
    // Over 0.15 s this adds about 4 sparkles to the burst of 14; the last are gone after roughly
    // 1.15 s.
    p->rateOverTime = 25;
    p->bursts = {{0.0f, 14}};  // a tap shows its sparkles at once
    p->startLifetime = {0.5f, 1.0f};
    p->startSpeed = {0.4f, 1.5f};
    p->startSize = {0.05f, 0.13f};
    p->startColor = gold;
    p->startColor2 = {1.0f, 0.93f, 0.72f, 1.0f};
    p->shape = ParticleShape::Circle;
    p->radius = 0.12f;
    p->drag = 2.2f;
    p->driftStrength = 0.15f;
    p->fadeOut = 0.7f;
    p->sizeOverLifetimeEnd = 0.3f;
    p->maxParticles = 200;
    p->setSharedMaterial(MaterialLibrary::get("particlesAdditive"));
    auto* effects = sparkles->addComponent<GenericTouchEffects>();
    effects->goldParticles = p;
    // The effects sit on the child, so the root is named here; otherwise only the child would be
    // destroyed and an empty root would stay behind after a tap.
    effects->destroyWhenDone = o;
    return o;
  });
}

}  // namespace qt
