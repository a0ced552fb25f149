/*
 * Animates the drops that circle the moons of the black puzzle, their flights from moon to moon,
 * and the coloured line that joins a dancer's two moons. A drop orbits whatever object it is
 * parented to: a moon, or during a flight a transporter that glides between two waypoints and then
 * hands the drop to the end moon. toggleMoon sends a dancer's drops across, both those resting on
 * the moon and those still flying towards it. Whether a dancer is killed and which moon it is at
 * are read from the face's board; the code here follows that state on screen.
 */
#include "puzzles/black/PuzzleBlackDrop.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "box/Face.h"
#include "core/BoxEvents.h"
#include "core/Main.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/render/LineRenderer.h"
#include "puzzles/black/PuzzleBlackFace.h"
#include "puzzles/black/PuzzleBlackLooks.h"
#include "puzzles/black/PuzzleBlackMoon.h"

namespace qt {

// The face above `t`: the first ancestor that holds a face component.
Transform* faceOf(Transform& t);

// ---- PuzzleBlackDrop

void PuzzleBlackDrop::onCreate() {
  trailPositions.clear();
  if (dancerTrail) dancerTrail->gameObject().setActive(false);
}

Transform* PuzzleBlackDrop::faceTransform() const {
  SceneObject* face = myFace.get();
  return face ? &face->transform() : nullptr;
}

// The search starts at the parent, so a Face on t itself does not count. Null when no ancestor has
// one.
Transform* faceOf(Transform& t) {
  for (Transform* p = t.parent(); p; p = p->parent())
    if (p->gameObject().getComponent<Face>()) return p;
  return nullptr;
}

// The face has to be found before sharedInit, which records the parent's position in that face's
// coordinates.
void PuzzleBlackDrop::Init(float moonScale, bool dancer) {
  // Made on its moon, so the face above it is the one it belongs to.
  if (Transform* face = faceOf(transform())) myFace = &face->gameObject();
  isDancerDrop = dancer;
  basicDistance = moonScale;
  customDistance = Random::range(0.0f, 0.5f);
  scale = Random::range(scaleRange.x, scaleRange.y);
  if (dropRepresentation) dropRepresentation->transform().setLocalScale(Vector3(scale, scale, scale));
  if (dancerTrail) dancerTrail->gameObject().setActive(dancer);
  sharedInit();
}

// Scales fixedDistance in place, so a second call would shrink or enlarge it again. It looks up no
// face; while myFace is empty, positions are taken in scene coordinates instead.
void PuzzleBlackDrop::PreviewInit(float starScale, float previewScale) {
  fixedDistance *= previewScale;
  basicDistance = starScale * previewScale;
  customDistance = Random::range(0.0f, 0.5f) * previewScale;
  scale = Random::range(scaleRange.x, scaleRange.y) * previewScale;
  if (dropRepresentation) dropRepresentation->transform().setLocalScale(Vector3(scale, scale, scale));
  sharedInit();
}

void PuzzleBlackDrop::sharedInit() {
  speed = Random::range(speedRange.x, speedRange.y);
  angle = Random::range(0.0f, 360.0f);
  if (quadTransform) {
    Vector3 p = quadTransform->localPosition();
    p.z = Random::range(-0.3f, 0.3f) * 0.05f;  // a sliver of depth, so overlapping drops do not flicker
    quadTransform->setLocalPosition(p);
  }
  lastOffset = transform().localPosition();
  // Starting from the parent's present position keeps the first onLateUpdate from taking the whole
  // distance to the origin as movement.
  pL = parentFacePosition();
}

// Measured inside the face, the parent's position does not change when the box turns, so a turn is
// not mistaken for a flight. Without a face it is the scene position, without a parent zero.
Vector3 PuzzleBlackDrop::parentFacePosition() const {
  Transform* parent = transform().parent();
  if (!parent) return Vector3::zero();
  Transform* face = faceTransform();
  if (!face) return parent->position();
  return face->inverseTransformPoint(parent->position());
}

void PuzzleBlackDrop::onLateUpdate() {
  const float dt = Time::deltaTime();
  // A dancer's drops circle in the opposite direction to the others.
  angle += (isDancerDrop ? -speed : speed) * dt;
  const float radius = orbitRadius();
  const Vector3 pos(std::cos(angle) * radius, std::sin(angle) * radius, 0);
  transform().setLocalPosition(pos);

  const Vector3 parentPos = parentFacePosition();
  const Vector3 own = pos - lastOffset;
  const Vector3 moved = parentPos - pL;
  const float a = std::atan2(own.y, own.x) * kRad2Deg;
  const float b = std::atan2(moved.y, moved.x) * kRad2Deg;
  // The drop points along its orbit while its parent rests and along the flight once the parent
  // moves. A parent step of 0.05 in one frame gives a weight of 0.6; from about 0.083 upwards the
  // flight direction decides alone.
  const float w = std::min(mathf::clamp(moved.magnitude(), 0.0f, 1.0f) * 12.0f, 1.0f);
  if (dropRepresentation) dropRepresentation->transform().setLocalEulerAngles(Vector3(0, 0, mathf::lerp(a, b, w)));

  if (isDancerDrop) {
    // Adds up the way travelled on the orbit and with the parent; updateTrail sets it back to zero
    // with each point it stores.
    currentWaypointDistance += own.magnitude() + moved.magnitude();
    updateTrail();
  }
  lastOffset = pos;
  pL = parentPos;
}

void PuzzleBlackDrop::updateTrail() {
  if (!dancerTrail) return;
  if (!trailActivated) {
    // The trail waits until the box has finished changing faces, and its first points are stored
    // from the frame after it is switched on.
    if (BoxEvents::Instance().faceChanging()) return;
    trailActivated = true;
    dancerTrail->gameObject().setActive(true);
    return;
  }
  const Vector3 current = transform().localPosition() + parentFacePosition();
  if (!disablingTrail) {
    // A point is stored once the drop has travelled far enough since the last one, and the oldest
    // goes when there are more than TRAIL_MAXVERTICES. When the trail is being disabled it loses
    // one old point per frame instead, so it shrinks towards the drop.
    if (static_cast<int>(trailPositions.size()) <= TRAIL_MAXVERTICES &&
        currentWaypointDistance > TRAIL_MINVERTEXDISTANCE) {
      trailPositions.push_back(current);
      currentWaypointDistance = 0;
      if (static_cast<int>(trailPositions.size()) > TRAIL_MAXVERTICES) trailPositions.pop_front();
    }
  } else if (!trailPositions.empty()) {
    trailPositions.pop_front();
  }
  drawTrail(current);
}

void PuzzleBlackDrop::drawTrail(const Vector3& current) {
  dancerTrail->useWorldSpace = true;
  // One position more than the stored points: the last is the drop's present place, which keeps
  // the line attached to it between two stored points.
  dancerTrail->setPositionCount(static_cast<int>(trailPositions.size()) + 1);
  int i = 0;
  // Face coordinates mapped through the face, so the trail turns with the box;
  // lifted off the lacquer like the drops.
  const Vector3 lift(0, 0, BlackLooks::DROP_Z);
  Transform* face = faceTransform();
  const auto toScene = [&](const Vector3& p) { return face ? face->transformPoint(p + lift) : p + lift; };
  for (const Vector3& p : trailPositions) dancerTrail->setPosition(i++, toScene(p));
  dancerTrail->setPosition(i, toScene(current));
}

// ---- WayPoint

WayPoint::WayPoint(Transform& face, const Vector3& localPosition, float scale) : basicScale(scale) {
  SceneObject* o = Scene::current().createObject("WayPoint", &face);
  o->transform().setLocalRotation(Quaternion::identity());
  o->transform().setLocalPosition(localPosition);
  object_ = o;
}

Transform* WayPoint::trans() const { return object_ ? &object_->transform() : nullptr; }
Vector3 WayPoint::position() const { return object_ ? object_->transform().localPosition() : Vector3(); }

void WayPoint::moveTo(const Vector3& localPosition, float scale) {
  if (object_) object_->transform().setLocalPosition(localPosition);
  basicScale = scale;
}

void WayPoint::destroy() {
  if (SceneObject* o = object_.get(); o && Scene::hasCurrent()) Scene::current().destroy(o);
  object_.reset();
}

// ---- PuzzleBlackDropTransporter

void PuzzleBlackDropTransporter::onCreate() {
  if (Main::HasContent() && Main::Instance().gameMode == GameMode::StorePreviews) {
    dropFlySpeed *= 1.5f;
    startDelayMax = 0.25f;
  }
}

// Expects the caller to take the drop off the start moon's dropList. The transporter enters the
// end moon's incoming list at once, before its start delay, so toggleMoon can redirect it even
// while it waits.
void PuzzleBlackDropTransporter::startTransportation(PuzzleBlackDrop* d, PuzzleBlackMoon* from, PuzzleBlackMoon* to) {
  drop = d;
  startMoon = from;
  endMoon = to;
  Transform* face = faceOf(from->transform());
  if (!face) return;
  transform().setParent(face, false);
  transform().setLocalRotation(Quaternion::identity());
  waypointStart = WayPoint(*face, from->transform().localPosition(), from->starScale);
  waypointEnd = WayPoint(*face, to->transform().localPosition(), to->starScale);
  gameObject().setName("Transporter_" + d->gameObject().name());
  transform().setLocalPosition(waypointStart.position());
  d->transform().setParent(&transform(), false);
  to->incomingMoonTransporterList.push_back(this);
  startDelay = Random::range(0.0f, startDelayMax);
  started = true;
  playerDropReachingMoonAudio = false;
  t = 0;
}

// Redirects a flight from where it is now. The radius is worked out before t returns to zero, so
// the orbit does not jump: between scales 1 and 2 at t = 0.25 the new flight starts from 1.25. The
// caller removes the transporter from the former end moon's incoming list.
void PuzzleBlackDropTransporter::convertTransportation(PuzzleBlackMoon* transit) {
  const float r = mathf::lerp(waypointStart.basicScale, waypointEnd.basicScale, t);
  t = 0;
  waypointStart.moveTo(transform().localPosition(), r);
  waypointEnd.moveTo(transit->transform().localPosition(), transit->starScale);
  endMoon = transit;
  transit->incomingMoonTransporterList.push_back(this);
  playerDropReachingMoonAudio = false;
}

void PuzzleBlackDropTransporter::onUpdate() {
  if (!started || !drop || !endMoon) return;
  const float dt = Time::deltaTime();
  if (startDelay > 0) {
    startDelay -= dt;
    return;
  }
  // Fastest halfway and slow at both ends: at t = 0.25 it is half of dropFlySpeed. The floor of
  // 0.02 is needed because the formula gives zero at t = 0 and the flight would never begin.
  const float speed = mathf::clamp(dropFlySpeed * (1 - 2 * std::fabs(t - 0.5f)), 0.02f, dropFlySpeed);
  t = mathf::clamp01(t + speed * dt);
  transform().setLocalPosition(Vector3::lerp(waypointStart.position(), waypointEnd.position(), t));
  drop->basicDistance = mathf::lerp(waypointStart.basicScale, waypointEnd.basicScale, t);
  if (t >= dropReachingAudioCue && !playerDropReachingMoonAudio) {
    playerDropReachingMoonAudio = true;
    SoundManager::Instance().play("DropReachingMoon");
  }
  if (t >= 1) {
    // The end moon takes over the drop as list entry and as child, and forgets this transporter,
    // before the transporter is destroyed; otherwise its incoming list would keep a dangling
    // pointer.
    endMoon->dropList.push_back(drop);
    drop->transform().setParent(&endMoon->transform(), false);
    auto& incoming = endMoon->incomingMoonTransporterList;
    incoming.erase(std::remove(incoming.begin(), incoming.end(), this), incoming.end());
    started = false;
    scene().destroy(&gameObject());
  }
}

// The waypoints are children of the face, not of the transporter, so they have to be destroyed
// separately.
void PuzzleBlackDropTransporter::onDestroy() {
  waypointStart.destroy();
  waypointEnd.destroy();
}

// ---- PuzzleBlackDancer

void PuzzleBlackDancer::setup(PuzzleBlackFace* face, int index, PuzzleBlackMoon* from, PuzzleBlackMoon* to) {
  puzzleFace = face;
  index_ = index;
  startMoon = from;
  endMoon = to;
  transform().setLocalPosition(Vector3(0, 0, Random::range(-0.05f, -0.01f)));
  line = gameObject().addComponent<LineRenderer>();
  line->setPositionCount(2);
  line->useWorldSpace = false;
  const Vector3 a = from->transform().localPosition();
  const Vector3 b = to->transform().localPosition();
  line->setPosition(0, Vector3(a.x, a.y, 0));
  line->setPosition(1, Vector3(b.x, b.y, 0));
  line->setWidth(2 * from->starScale, 2 * to->starScale);
  line->style.alignment = LineAlignment::TransformZ;
  if (lineMaterial) {
    line->setSharedMaterial(lineMaterial);
    // The texture repeats with the distance between the moons: 10 units apart gives 2 along the
    // line.
    line->material()->setTextureScale("_MainTex", Vector2(Vector3::distance(a, b) / 5, 0.1f));
  }
  line->setColors(Color::clear(), Color::clear());
}

// Looked up anew on each call, because the result points into the board's own vector and should
// not be kept. It is null without a face or with an index out of range; callers then assume no
// drops, the start moon and not killed.
const BlackDancerState* PuzzleBlackDancer::boardState() const {
  if (!puzzleFace) return nullptr;
  const std::vector<BlackDancerState>& dancers = puzzleFace->getBoard().dancers();
  return index_ >= 0 && index_ < static_cast<int>(dancers.size()) ? &dancers[static_cast<size_t>(index_)] : nullptr;
}

int PuzzleBlackDancer::dropCount() const {
  const BlackDancerState* s = boardState();
  return s ? s->dropCount : 0;
}

bool PuzzleBlackDancer::isAtStartMoon() const {
  const BlackDancerState* s = boardState();
  return !s || s->atStartMoon;
}

bool PuzzleBlackDancer::fading() const {
  const BlackDancerState* s = boardState();
  return fadingOut_ || (s && s->killed);
}

bool PuzzleBlackDancer::ownsDrop(const PuzzleBlackDrop* d) const {
  return std::find(dropList.begin(), dropList.end(), d) != dropList.end();
}

void PuzzleBlackDancer::toggleMoon(PuzzleBlackMoon* cur, PuzzleBlackMoon* other) {
  if (fading() || !cur || !other) return;
  std::vector<PuzzleBlackDrop*> ready;
  // Other dancers may have drops on the same moon; those stay. The list is collected first because
  // cur->dropList is changed below.
  for (PuzzleBlackDrop* d : cur->dropList)
    if (ownsDrop(d)) ready.push_back(d);
  if (puzzleFace) puzzleFace->requestTransport(ready, cur, other);
  auto& list = cur->dropList;
  list.erase(
      std::remove_if(list.begin(), list.end(),
                     [&](PuzzleBlackDrop* d) { return std::find(ready.begin(), ready.end(), d) != ready.end(); }),
      list.end());
  auto& incoming = cur->incomingMoonTransporterList;
  // Runs backwards so that erasing an entry does not shift those still to be visited.
  for (int i = static_cast<int>(incoming.size()) - 1; i >= 0; --i) {
    PuzzleBlackDropTransporter* tr = incoming[static_cast<size_t>(i)];
    if (!ownsDrop(tr->drop)) continue;
    tr->convertTransportation(other);
    incoming.erase(incoming.begin() + i);
  }
}

// Empties only the dancer's own list, so ownsDrop no longer matches; the drops stay with their
// moons or transporters.
void PuzzleBlackDancer::kill() {
  for (PuzzleBlackDrop* d : dropList) d->deactivateTrail();
  dropList.clear();
}

void PuzzleBlackDancer::fadeOut() {
  kill();
  fadingOut_ = true;
}

void PuzzleBlackDancer::onUpdate() {
  const float dt = Time::deltaTime();
  if (!fading()) {
    const float dir = isAtStartMoon() ? 1.0f : -1.0f;
    // The line is brighter at the moon the dancer is at. A full swap between 0.3 and 0.8 takes
    // half a second.
    startLerp = mathf::clamp(startLerp + dir * dt, 0.3f, 0.8f);
    endLerp = mathf::clamp(endLerp - dir * dt, 0.3f, 0.8f);
  } else {
    startLerp -= 3 * dt;
    endLerp -= 3 * dt;
    // Both ends must reach zero before the object is switched off. From 0.8 and 0.3 the dim end is
    // gone after 0.1 seconds and the bright one after about 0.27, so the dim one goes negative and
    // is held at zero for the colour below.
    if (startLerp <= 0 && endLerp <= 0) {
      gameObject().setActive(false);
      return;
    }
  }
  if (line)
    line->setColors(startMoon->dropColor * std::max(startLerp, 0.0f), endMoon->dropColor * std::max(endLerp, 0.0f));
}

}  // namespace qt
