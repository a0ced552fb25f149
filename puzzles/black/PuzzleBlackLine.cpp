/*
 * Draws the strokes of the black puzzle between pairs of end points held as small objects on the
 * face. While a drag runs, the dragged line asks the face each frame to test the pointer, then
 * moves its end points and picks its colours from the answer. Once `keepAs` has tied it to a board
 * line that is dropped, it stops following the pointer and only fades its colour. A killed line
 * fades out, whatever else it was doing. Tutorial lines loop a growing stroke over a faint steady
 * one, and `LineUpdater` ties a stroke to two transforms.
 */
#include "puzzles/black/PuzzleBlackLine.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "box/BoxController.h"
#include "core/CrossInput.h"
#include "core/Custom.h"
#include "core/FaceSize.h"
#include "core/SharedLooks.h"
#include "input/SwipeGesture.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/render/LineRenderer.h"
#include "puzzles/black/PuzzleBlackFace.h"
#include "puzzles/black/PuzzleBlackLooks.h"
#include "puzzles/black/PuzzleBlackMoon.h"

namespace qt {

// ---- LineTransforms

Vector3 LineTransforms::clampToFace(const Vector3& p) {
  // The face is centred on its origin, so each limit is half a side: on a face 6 wide, x = 4
  // becomes 3. z is forced to 0, which keeps the points in the face plane whatever depth the
  // caller passes.
  const float hw = FaceSize::Instance().boxWidth() / 2;
  const float hh = FaceSize::boxHeight / 2;
  return {mathf::clamp(p.x, -hw, hw), mathf::clamp(p.y, -hh, hh), 0};
}

void LineTransforms::setup(Transform& face, const Vector3& startPosition, const Vector3& endPosition) {
  Scene& s = Scene::current();
  SceneObject* a = s.createObject("LineTransform_Start", &face);
  SceneObject* b = s.createObject("LineTransform_End", &face);
  a->transform().setLocalRotation(Quaternion::identity());
  b->transform().setLocalRotation(Quaternion::identity());
  // The references must be set before the two updates below, which write through them and do
  // nothing while they are empty.
  start_ = a;
  end_ = b;
  updateStart(startPosition);
  updateEnd(endPosition);
}

void LineTransforms::updateStart(const Vector3& p) {
  if (SceneObject* o = start_.get()) o->transform().setLocalPosition(clampToFace(p));
}
void LineTransforms::updateEnd(const Vector3& p) {
  if (SceneObject* o = end_.get()) o->transform().setLocalPosition(clampToFace(p));
}
Transform* LineTransforms::start() const { return start_ ? &start_->transform() : nullptr; }
Transform* LineTransforms::end() const { return end_ ? &end_->transform() : nullptr; }
Vector3 LineTransforms::startPosition() const { return start_ ? start_->transform().localPosition() : Vector3(); }
Vector3 LineTransforms::endPosition() const { return end_ ? end_->transform().localPosition() : Vector3(); }

// The end objects are children of the face, not of the line, so they do not go away with it; the
// owner's `onDestroy` has to call this. The scene is checked first because there may be no current
// one by then. Clearing the references makes a second call harmless.
void LineTransforms::destroy() {
  if (!Scene::hasCurrent()) return;
  if (SceneObject* o = start_.get()) Scene::current().destroy(o);
  if (SceneObject* o = end_.get()) Scene::current().destroy(o);
  start_.reset();
  end_.reset();
}

// ---- PuzzleBlackLine

void PuzzleBlackLine::setup(PuzzleBlackMoon* start, PuzzleBlackFace* face, const Color& intersecting) {
  colorIntersectingMoon = intersecting;
  eventLinesCrossing = EventBool(EventHandler([this] { lineCrossingChanged(); }), false);
  startStar = start;
  puzzleFace = face;
  weight = LineWeights();
  trans = LineTransforms();
  trans.setup(face->transform(), start->transform().localPosition(), Vector3::zero());

  // A renderer already assigned or attached is reused, and one is added only if neither exists.
  if (!line) line = getComponent<LineRenderer>();
  if (!line) line = gameObject().addComponent<LineRenderer>();
  // Just off the lacquer; the end points stay in the face plane.
  transform().setLocalPosition(Vector3(0, 0, BlackLooks::LINE_Z));
  line->setPositionCount(2);
  // Points are read in this object's local space, so the z offset set above lifts the whole stroke
  // while the stored end points keep z = 0.
  line->useWorldSpace = false;
  line->setWidth(weight.start, weight.end);
  if (!line->sharedMaterial()) line->setSharedMaterial(BlackLooks::lineMaterial());
  drawPoints();

  // `lineTransparency` is an alpha, and at 1.0 these colours are fully opaque.
  transparentColor = start->dropColor.withAlpha(lineTransparency);
  colorAllowed.a = lineTransparency;
  colorForbidden.a = lineTransparency;
}

void PuzzleBlackLine::drawPoints() {
  if (!line) return;
  line->setPosition(0, trans.startPosition());
  line->setPosition(1, trans.endPosition());
}

// Darkens both colours by a fifth towards black, so a channel of 1 is drawn as 0.8. Callers pass
// the undarkened colour.
void PuzzleBlackLine::setColors(const Color& start, const Color& end) {
  if (!line) return;
  line->setColors(Color::lerp(Color::black(), start, 0.8f), Color::lerp(Color::black(), end, 0.8f));
}

void PuzzleBlackLine::onDestroy() { trans.destroy(); }

void PuzzleBlackLine::onUpdate() {
  const float dt = Time::deltaTime();
  // Killed is tested before dropped, so a permanent line can still be faded away, and both return
  // before the drag code.
  if (killed) {
    if (!line) return;
    // At a factor of 0.3 the fade lasts about 3.3 seconds. Each step starts from the colour
    // already faded, so alpha falls faster than the smoothed curve alone would give.
    killedLerp += dt * killAnimationTimeFactor;
    if (killedLerp <= 1) {
      const float f = Custom::SmootherStep(killedLerp);
      line->startColor() = Color::lerp(line->startColor(), line->startColor().withAlpha(0), f);
      line->endColor() = Color::lerp(line->endColor(), line->endColor().withAlpha(0), f);
    } else {
      line->startColor().a = 0;
      line->endColor().a = 0;
      // Ends the updates of this component; the object itself stays in the scene.
      setEnabled(false);
    }
    return;
  }
  if (dropped()) {
    // Falls from 1 to 0 in one second, moving the colour from `colorForbidden` to `colorAllowed`.
    // The two ends dim at different times: at 0.5 the start is already at its floor of 0.1 while
    // the end still has 0.7. Both rest at 0.1.
    droppedLerp = mathf::clamp01(droppedLerp - dt);
    const Color c = Color::lerp(colorAllowed, colorForbidden, droppedLerp);
    setColors(c.withAlpha(mathf::clamp(2 * droppedLerp - 1, 0.1f, 1.0f)),
              c.withAlpha(mathf::clamp(2 * droppedLerp - 0.3f, 0.1f, 1.0f)));
    return;
  }
  if (puzzleFace && puzzleFace->isDragging()) drag();
}

// Asks the board afresh on each call instead of keeping a copy. The index is -1 until `keepAs`,
// and the range check covers a board with fewer lines than that index.
bool PuzzleBlackLine::dropped() const {
  if (!puzzleFace || boardLine_ < 0) return false;
  const std::vector<BlackLineState>& lines = puzzleFace->getBoard().lines();
  return boardLine_ < static_cast<int>(lines.size()) && lines[static_cast<size_t>(boardLine_)].dropped;
}

void PuzzleBlackLine::drag() {
  SwipeGesture::Instance().forbidSwipe = true;
  const Vector3 pointer = PuzzleBlackFace::pointerPosition();
  const Vector3 s = startStar->transform().localPosition();
  BlackLineState tested;
  int found = startStar->index;
  bool snap = true;
  const bool valid = puzzleFace->testDrag(startStar->index, pointer, tested, found, snap);
  if (found >= 0 && found < static_cast<int>(puzzleFace->moonList.size()))
    endStar = puzzleFace->moonList[static_cast<size_t>(found)];
  Vector3 end = pointer;
  // The first 0.4 units from the moon's centre count as no thickness, so a pointer 0.9 away gives
  // 0.5. A snapped line uses 100, far above the value of 1 at which `makeThick` saturates.
  float thickness = std::max(0.0f, Vector3::distance(s, pointer) - 0.4f);
  if (snap && endStar) {
    end = endStar->transform().localPosition();
    thickness = 100;
  }
  trans.updateEnd(end);
  puzzleFace->makeStartMoonLinesThick(thickness, transparentColor);

  Vector3 start = s;
  if (valid) {
    setColors(colorAllowed, colorAllowed);
    startStar->overrideOutline(colorAllowed);
    // The rim point the rules tested.
    start = Vector3(tested.start.x, tested.start.y, 0);
  } else {
    setColors(transparentColor, getMixedColor());
    startStar->resetOutline();
  }
  trans.updateStart(start);

  // This must follow the valid and invalid branches, because the crossing colours replace whatever
  // line colour and outline those have just set.
  if (tested.intersectingMoon) {
    eventLinesCrossing.setState(true);
    setColors(colorIntersectingMoon, colorIntersectingMoon);
    startStar->overrideOutline(colorIntersectingMoon);
  } else {
    eventLinesCrossing.setState(false);
  }
  // Comes last, since the renderer holds its own copy of the points and `trans` has changed above.
  drawPoints();
}

// Blends the moons' colours by their closeness to the line's end. Each weight is one minus the
// moon's share of the summed distance, raised to the 7th power so that the nearest dominates:
// distances 1 and 3 give 0.75^7 = 0.133 and 0.25^7 = 0.00006, so the nearer moon supplies over
// 99.9%.
Color PuzzleBlackLine::getMixedColor() const {
  if (!puzzleFace || puzzleFace->moonList.empty()) return Color::white().withAlpha(lineTransparency);
  const Vector3 end = trans.endPosition();
  float d = 0;
  std::vector<float> dist;
  for (PuzzleBlackMoon* m : puzzleFace->moonList) {
    dist.push_back(Vector3::distance(end, m->transform().localPosition()));
    d += dist.back();
  }
  // A zero sum means every moon lies exactly at the end point; returning here avoids dividing by
  // it.
  if (d <= 0) return puzzleFace->moonList.front()->dropColor.withAlpha(lineTransparency);
  std::vector<float> w;
  float total = 0;
  for (float di : dist) {
    w.push_back(std::pow(1 - di / d, 7.0f));
    total += w.back();
  }
  Color c(0, 0, 0, lineTransparency);
  for (size_t i = 0; i < w.size(); ++i) {
    const Color& mc = puzzleFace->moonList[i]->dropColor;
    const float f = total > 0 ? w[i] / total : 0;
    c.r += mc.r * f;
    c.g += mc.g * f;
    c.b += mc.b * f;
  }
  return c;
}

void PuzzleBlackLine::lineCrossingChanged() {
  if (killed || dropped() || !puzzleFace || !puzzleFace->isDragging()) return;
  SoundManager& sound = SoundManager::Instance();
  if (eventLinesCrossing.State()) {
    sound.ambientPlay("CrossingLinesAmbient");
    sound.play("CrossingLinesImpulse");
  } else {
    sound.ambientStop("CrossingLinesAmbient");
  }
}

// Colour and width both stop changing at a thickness of 1. The end width is 0.0025 at 0, 0.0375 at
// 0.5 and 0.075 from 1 upwards.
void PuzzleBlackLine::makeThick(float thickness, const Color& lineStartColor) {
  if (!line) return;
  line->endColor() = Color::lerp(Color(0.8f, 0.8f, 0.8f, 0.278f), lineStartColor, mathf::clamp01(thickness));
  line->endWidth() = mathf::clamp(0.3f * thickness, 0.01f, 0.3f) * 0.25f;
}

void PuzzleBlackLine::makeThin() {
  if (line) line->endWidth() = 0.01f;
}

// Restarts the one-second fade of a permanent line from `c`. On a line that is not dropped it does
// nothing.
void PuzzleBlackLine::popup(const Color& c) {
  if (!dropped()) return;
  colorForbidden = c;
  droppedLerp = 1;
}

// ---- PuzzleBlackTutorialLine

void PuzzleBlackTutorialLine::setup(Transform& face, const Vector3& start, const Vector3& end, PuzzleBlackMoon* sMoon,
                                    PuzzleBlackMoon* eMoon) {
  // With the face as parent and no offset or rotation, this object's local space matches the
  // face's, so the points in `trans` can be passed to the renderers unchanged.
  transform().setParent(&face, false);
  transform().setLocalPosition(Vector3::zero());
  transform().setLocalRotation(Quaternion::identity());
  weight = LineWeights();
  trans = LineTransforms();
  trans.setup(face, start, end);
  startMoon = sMoon;
  endMoon = eMoon;
  lineAnimated = createLine("LineAnimated", start, end);
  lineSteady = createLine("LineSteady", start, end);
  const Color gold = SharedLooks::Instance().materialReference.goldColor_Mesh;
  // Two parts gold to one part white: a gold channel of 0.7 becomes 0.8.
  const Color c = (gold * 2 + Color::white()) * (1.0f / 3.0f);
  lineAnimated->setColors(c.withAlpha(0), c.withAlpha(animatedAlpha));
  lineSteady->setColors(c.withAlpha(steadyAlpha), c.withAlpha(steadyAlpha));
  lineAnimated->setPosition(0, trans.startPosition());
  // Both points begin at the start, so the animated stroke has no length until the first update.
  lineAnimated->setPosition(1, trans.startPosition());
  lineSteady->setPosition(0, trans.startPosition());
  lineSteady->setPosition(1, trans.endPosition());
}

// The two positions are unused here; the caller sets the points afterwards. `weight` must already
// be set, as the widths are read from it.
LineRenderer* PuzzleBlackTutorialLine::createLine(const std::string& lineName, const Vector3&, const Vector3&) {
  SceneObject* o = scene().createObject(lineName, &transform());
  o->setLayer("lower");
  o->transform().setLocalPosition(Vector3(0, 0, BlackLooks::LINE_Z));
  o->transform().setLocalRotation(transform().localRotation());
  auto* r = o->addComponent<LineRenderer>();
  r->setPositionCount(2);
  r->useWorldSpace = false;
  r->setWidth(weight.start, weight.end);
  r->setSharedMaterial(BlackLooks::lineMaterial());
  return r;
}

void PuzzleBlackTutorialLine::onUpdate() {
  animCurrent += Time::deltaTime();
  // One sweep takes a second. The excess is discarded, so 1.01 restarts at 0 and not at 0.01.
  if (animCurrent >= 1) animCurrent = 0;
  const Vector3 s = trans.startPosition();
  const Vector3 e = trans.endPosition();
  if (lineAnimated) {
    lineAnimated->setPosition(0, s);
    lineAnimated->setPosition(1, Vector3::lerp(s, e, animCurrent));
  }
  if (lineSteady) {
    lineSteady->setPosition(0, s);
    lineSteady->setPosition(1, e);
  }
}

// Destroying the object leads to `onDestroy`, which removes the two end objects from the face.
void PuzzleBlackTutorialLine::kill() { scene().destroy(&gameObject()); }

void PuzzleBlackTutorialLine::onDestroy() { trans.destroy(); }

// ---- LineUpdater

void LineUpdater::onUpdate() {
  // Nothing is drawn until the renderer and both transforms have been assigned.
  if (!line || !startPosition || !endPosition) return;
  line->setPositionCount(2);
  line->setPosition(0, startPosition->position());
  line->setPosition(1, endPosition->position());
}

}  // namespace qt
