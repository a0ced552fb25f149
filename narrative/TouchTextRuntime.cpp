/*
 * Builds a golden item from its settings and passes its first touch on to the page. setup relies
 * on the renderer, the particle system and the default meshes that onCreate finds, so it has to
 * come after it. A press on the item itself and a touch reported by a capsule's ColliderLink both
 * end in deactivate. Whether the item was touched is not kept here: it is asked of the page's
 * reading by index, so the two cannot disagree.
 */
#include "narrative/TouchTextRuntime.h"

#include <algorithm>
#include <cmath>

#include "core/BoxEvents.h"
#include "core/SharedLooks.h"
#include "narrative/NarrativeEditor.h"
#include "narrative/NarrativeFace.h"
#include "narrative/NarrativeShapes.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace qt {

void TouchTextRuntime::onCreate() {
  goldMeshFilter = getComponentInChildren<MeshRenderer>(true);
  goldParticles = getComponentInChildren<ParticleSystem>(true);
  if (!defaultCircle) defaultCircle = narrativeshapes::defaultCircle();
  if (!defaultQuad) defaultQuad = narrativeshapes::defaultQuad();
}

void TouchTextRuntime::setup(NarrativeEditor& editor, Transform& customColliderParent, const TouchTextSetup& settings,
                             NarrativeFace& face, int itemIndex) {
  narrativeFace = &face;
  index = itemIndex;
  shape = settings.shapeMesh;
  Transform& t = transform();
  // With a reference child, its own x and y place the item and the settings add depth alone.
  const Vector3 front{0, 0, settings.position.z};
  if (settings.useChildTransformation && editor.transform().childCount() > 0) {
    const Transform& reference = *editor.transform().child(0);
    t.setLocalPosition(reference.localPosition() + front);
    t.setLocalRotation(reference.localRotation());
    t.setLocalScale(reference.localScale());
  } else {
    t.setLocalPosition(settings.position);
  }

  for (size_t j = 0; j < settings.customCapsuleColliders.size(); ++j) {
    const CustomCapsuleCollider& c = settings.customCapsuleColliders[j];
    SceneObject* o = scene().createObject("customCapsuleColliders_" + std::to_string(j), &customColliderParent);
    o->transform().setLocalPosition(c.position);
    // The capsules copy the rotation as it stands now. The shape's angle is turned in further
    // down, so it is not added to theirs.
    o->transform().setRotation(t.rotation());
    auto* capsule = o->addComponent<CapsuleCollider>();
    capsule->radius = c.width;
    capsule->height = c.height;
    o->transform().rotate(Vector3::forward(), c.rotation);
    allColliders.push_back(capsule);
    // A capsule is an object of its own, so its touches reach this item through the link.
    o->addComponent<ColliderLink>()->setup(this);
  }

  switch (shape) {
    case ShapeMesh::Circle:
      shapeMesh_ = defaultCircle;
      break;
    case ShapeMesh::Quad:
      shapeMesh_ = defaultQuad;
      break;
    case ShapeMesh::Custom:
      shapeMesh_ = narrativeshapes::outlineMesh(settings.customOutline);
      break;
  }
  useRateMultiplier = narrativeshapes::rateMultiplier(shape);
  useSizeMultiplier = narrativeshapes::sizeMultiplier(settings);
  if (goldParticles) {
    goldParticles->shape = ParticleShape::Mesh;
    goldParticles->shapeMesh = shapeMesh_;
    // A larger shape sparkles more: a rate of 20 at size 1.5 gives 30 a second.
    goldParticles->rateOverTime = static_cast<float>(useRateMultiplier) * useSizeMultiplier;
  }
  if (goldMeshFilter) goldMeshFilter->mesh = shapeMesh_;

  if (settings.useMeshCollider && shapeMesh_) {
    auto* collider = gameObject().addComponent<MeshCollider>();
    collider->vertices = shapeMesh_->vertices();
    collider->triangles = shapeMesh_->triangles();
    allColliders.push_back(collider);
  }
  // A reference child has already given its rotation and scale, which these settings would
  // otherwise change.
  if (!settings.useChildTransformation) {
    t.setLocalScale(Vector3::one() * useSizeMultiplier);
    t.rotate(Vector3::forward(), settings.shapeAngle);
  }
  // Has to follow the scaling above, because the finger room is worked out from the final scale.
  addFingerRoom();
  if (goldParticles) goldParticles->play();
}

void TouchTextRuntime::addFingerRoom() {
  if (!shapeMesh_ || shapeMesh_->vertices().empty()) return;
  const float scale = std::fabs(transform().lossyScale().x);
  // A flat scale would make the division for the radius below fail.
  if (scale <= 0) return;
  const Bounds bounds = shapeMesh_->bounds();
  // A long shape (a hull, a whale's back) is hit along its length as drawn.
  const float larger = std::max(bounds.size().x, bounds.size().y) * scale;
  if (larger >= 2 * narrativeshapes::minTouchRadius) return;
  // Counted like the shape itself: at the press.
  auto* room = gameObject().addComponent<SphereCollider>();
  room->center = {bounds.center.x, bounds.center.y, 0};
  // The collider is scaled with the item, so the radius is divided by the scale: at 0.5 the local
  // radius is twice the wanted one.
  room->radius = narrativeshapes::minTouchRadius / scale;
  allColliders.push_back(room);
}

int TouchTextRuntime::id() const { return narrativeFace ? narrativeFace->reading().itemParagraph(index) : -1; }

bool TouchTextRuntime::deactivated() const { return narrativeFace && narrativeFace->reading().itemTouched(index); }

void TouchTextRuntime::deactivate() {
  // Overlapping colliders can report the same press twice; the second finds the item touched and
  // stops here. Touches during a change of face are dropped, and the item stays golden for a later
  // one.
  if (!narrativeFace || deactivated() || BoxEvents::Instance().faceChanging()) return;
  burstParticles(10);
  if (goldParticles) goldParticles->stop();
  narrativeFace->touchItem(index);
  if (goldMeshFilter) goldMeshFilter->material()->setColor(SharedLooks::Instance().materialReference.silverColor);
  // Covers the capsules, the mesh collider and the finger room alike, as setup put them into one
  // list.
  for (Collider* c : allColliders) c->setEnabled(false);
}

void TouchTextRuntime::burstParticles(int count) {
  if (!goldParticles) return;
  // The burst borrows the system's lifetime setting: one random value serves the whole burst, then
  // the old range returns for the steady sparkles. A count of 10 at a rate multiplier of 20 emits
  // 200 particles.
  const MinMax remembered = goldParticles->startLifetime;
  goldParticles->startLifetime = MinMax(Random::range(0.5f, 3.5f));
  goldParticles->emit(useRateMultiplier * count);
  goldParticles->startLifetime = remembered;
}

}  // namespace qt
