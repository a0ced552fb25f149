/*
 * Grows one tree, flashes its circle and keeps the kami figures until they are handed over. setup
 * builds the circle, the colours and the hidden kami; onUpdate then runs the trunk's progress from
 * 1 to 0, and at 0 the kami are shown. The same progress drives the scale of trunk and leaves, and
 * disableCircle reverses it to shrink the trunk away. A press is passed on to the face, which
 * starts the space drag.
 */
#include "puzzles/green/PuzzleGreenTree.h"

#include "box/BoxController.h"
#include "core/BoxEvents.h"
#include "core/Custom.h"
#include "core/Prefabs.h"
#include "core/SharedLooks.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/render/Renderer.h"
#include "puzzles/green/KamiController.h"
#include "puzzles/green/PuzzleGreenFace.h"
#include "puzzles/green/PuzzleGreenLooks.h"

namespace qt {

Color PuzzleGreenTree::circleBase() const { return SharedLooks::Instance().materialReference.greenColor; }

void PuzzleGreenTree::setup(PuzzleGreenFace* face, const Vector2& position, float radius, const Color& color, int id,
                            int kamiCount, SceneObject* kamiHolder) {
  puzzleFace = face;
  circleColor = color;
  ID = id;
  treePosition = Vector3(position.x, position.y, 0);
  treeRadius = radius;

  treeCircle = BoxController::Instance().localCenterPrefabReference(Prefabs::Instance().puzzleGreenTreeCircle,
                                                                    transform().localPosition());
  if (treeCircle) {
    treeCircle->transform().setLocalScale(Vector3::one() * treeRadius);
    circleRenderer = treeCircle->getComponentInChildren<MeshRenderer>(true);
  }
  transform().rotate(Vector3(0, 0, 1), Random::range(0.0f, 360.0f));
  // Run once here so that trunk and leaves take their starting scale at once; onUpdate may be held
  // back while the face changes.
  updateTreeTrunkMeshRenderer();
  if (circleRenderer) {
    Material* m = circleRenderer->material();
    m->setColor("_Color", GreenLooks::circleColor(Color::lerp(circleBase(), Color::black(), 0.2f), 0));
    // Differing IDs set otherwise equal circles apart in the draw order, so overlapping
    // translucent circles blend in a stable sequence.
    m->setRenderQueue(m->renderQueue() + ID);
  }
  const std::vector<Color>& palette = GreenLooks::palette();
  // One index serves both the leaf texture and the kami colour, which ties the figures to the
  // crown they stand around.
  const int baseColorIndex = Random::range(0, static_cast<int>(palette.size()));
  if (leafRenderer) {
    Material* m = leafRenderer->material();
    m->setRenderQueue(m->renderQueue() + ID + zOffsetTree);
    m->setTexture("_MainTex", GreenLooks::getProceduralTexture(32, baseColorIndex, 0.7f));
  }
  updateCircleVisibility();
  createKamis(kamiCount, kamiHolder, palette[static_cast<size_t>(baseColorIndex)]);
}

// Spreads the figures by their count: one stands at the centre, two to four share a ring, and from
// five on three stand inside and the rest outside. For five, the inner three start at 0, 1/3 and
// 2/3 with 0.4, and the outer two at 0 and 0.5 with 0.9 and the opposite flag.
void PuzzleGreenTree::createKamis(int kamiCount, SceneObject* holder, const Color& kamiColor) {
  const bool r = Random::range(0.0f, 100.0f) >= 50;
  for (int i = 0; i < kamiCount; ++i) {
    Vector3 offset;
    if (kamiCount == 1) {
      offset = Vector3::zero();
    } else if (kamiCount <= 3) {
      const float step = 1.0f / static_cast<float>(kamiCount);
      offset = Custom::RandomCircleRotationOffset(0.4f, static_cast<float>(i) * step, step, r);
    } else if (kamiCount == 4) {
      offset = Custom::RandomCircleRotationOffset(0.5f, static_cast<float>(i) * 0.25f, 0.25f, r);
    } else if (i < 3) {
      offset = Custom::RandomCircleRotationOffset(0.4f, static_cast<float>(i) / 3.0f, 1.0f / 3.0f, r);
    } else {
      const float step = 1.0f / static_cast<float>(mathf::clamp(kamiCount - 3, 2, 25));
      offset = Custom::RandomCircleRotationOffset(0.9f, static_cast<float>(i - 3) * step, step, !r);
    }
    SceneObject* o = BoxController::Instance().localCenterPrefabReference(Prefabs::Instance().puzzleGreenKami);
    auto* kami = o ? o->getComponent<KamiController>() : nullptr;
    if (!kami) return;
    o->transform().setLocalPosition(treePosition + offset + Vector3(0, 0, GreenLooks::KAMI_Z));
    kami->setup(kamiColor);
    kami->treeID = ID;
    if (holder) o->transform().setParent(&holder->transform(), true);
    o->setActive(false);
    kamiList.push_back(kami);
  }
  // takeKami removes from the front, so the shuffle keeps the order of leaving from following the
  // order of the slots.
  Custom::Shuffle(kamiList);
}

// The tree gives up its pointer, so later rises and bows no longer reach this kami; the caller has
// to place it.
KamiController* PuzzleGreenTree::takeKami() {
  if (kamiList.empty()) return nullptr;
  KamiController* k = kamiList.front();
  kamiList.erase(kamiList.begin());
  k->gameObject().setActive(true);  // a kami may leave before its trunk has grown
  return k;
}

void PuzzleGreenTree::allKamiRise() {
  for (KamiController* k : kamiList) k->kamiRise();
}
void PuzzleGreenTree::allKamiBow() {
  for (KamiController* k : kamiList) k->kamiBow();
}
// Starts a flash, not a lasting light: updateTreeCircleBackground lets the value fall from 1 to 0
// in two thirds of a second. That is why hideCircle only has to make the kami bow.
void PuzzleGreenTree::showCircle() {
  treeCircleBackgroundLerp = 1;
  allKamiRise();
}
void PuzzleGreenTree::hideCircle() { allKamiBow(); }
void PuzzleGreenTree::updateCircleVisibility() {
  if (circleVisible)
    showCircle();
  else
    hideCircle();
}
void PuzzleGreenTree::toggleCircleVisibility() {
  circleVisible = !circleVisible;
  updateCircleVisibility();
}

// Reverses the trunk lerp, which climbs back to 1 and so shrinks the trunk gradually, while
// circle, leaves and collider go at once.
void PuzzleGreenTree::disableCircle() {
  if (treeCircle) treeCircle->setActive(false);
  if (leafRenderer) leafRenderer->gameObject().setActive(false);
  treeTrunkLerpDirection = -1;
  if (treeCollider) treeCollider->setEnabled(false);
}

void PuzzleGreenTree::onPressStart() {
  if (puzzleFace) puzzleFace->spaceDragStart();
}

void PuzzleGreenTree::onUpdate() {
  if (BoxEvents::Instance().faceChanging()) return;
  updateTreeTrunkMeshRenderer();
  updateTreeCircleBackground();
  if (treeTrunkLerp <= 0) growKamis();
}

void PuzzleGreenTree::updateTreeTrunkMeshRenderer() {
  // Direction 1 lowers the lerp and grows the tree, -1 raises it; at 0.6 a second the full way
  // takes about 1.7 seconds.
  treeTrunkLerp = mathf::clamp01(treeTrunkLerp - Time::deltaTime() * TRUNK_ANIMATIONSPEED * treeTrunkLerpDirection);
  const float cutoff = Custom::SmootherStep(treeTrunkLerp);
  if (treeTrunkMeshRenderer) {
    treeTrunkMeshRenderer->material()->setFloat("_Cutoff", cutoff);
    // Our unlit materials have no cut-off: the tree grows by scale as well.
    treeTrunkMeshRenderer->transform().setLocalScale(Vector3::one() * (1 - cutoff));
  }
  if (leafRenderer) leafRenderer->transform().setLocalScale(Vector3::one() * Custom::SmootherStep(1 - treeTrunkLerp));
}

void PuzzleGreenTree::updateTreeCircleBackground() {
  if (circleRenderer) circleRenderer->setEnabled(true);
  treeCircleBackgroundLerp = mathf::clamp01(treeCircleBackgroundLerp - 1.5f * Time::deltaTime());
  if (!circleRenderer || !treeCircle) return;
  const Color base = circleBase();
  const Color c = Color::lerp(base, Color::lerp(base, Color::black(), 0.3f), treeCircleBackgroundLerp);
  circleRenderer->material()->setColor("_Color", GreenLooks::circleColor(c, treeCircleBackgroundLerp));
  Vector3 p = treeCircle->transform().localPosition();
  // Full light moves the circle from z -0.01 to -0.06, in front of even the kami at -0.045; it
  // sinks back as the light fades.
  p.z = GreenLooks::CIRCLE_Z + treeCircleBackgroundLerp * -0.05f;
  treeCircle->transform().setLocalPosition(p);
}

void PuzzleGreenTree::growKamis() {
  for (KamiController* k : kamiList) k->gameObject().setActive(true);
}

}  // namespace qt
